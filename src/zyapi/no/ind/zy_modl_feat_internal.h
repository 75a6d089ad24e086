// The feature check the modelling exports share.
#pragma once
#include "zy_types.h"

namespace zy {
// True when the object type is 205 (features); a null or dead tag fails it
// too.  Exports answer 875233 when it fails.
bool is_feature(zy_tag_t tag);
}  // namespace zy
