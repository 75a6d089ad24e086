// The occurrence service's filter of non-geometric components: occurrences
// whose part carries no geometry that the interface's assembly inquiries
// leave out when the host asks for it.
#pragma once
#include "host/om/om.h"

// Removes from `tags[0..*count)` the occurrences classed as non-geometric
// components, keeping the order of the others, and lowers *count.
void OCC_eliminate_ngc(int* count, tag_t* tags);
// Classes an occurrence as a non-geometric component or not.
void OCC__set_ngc(tag_t occurrence, bool ngc);
bool OCC_is_ngc(tag_t occurrence);
