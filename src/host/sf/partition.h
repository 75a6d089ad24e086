// Partition of a body of the idealized part by cutting bodies: the body
// goes and its pieces take its place, each a body of the part with a root
// feature of its own.  See docs/host/sf.md, "Partition and mesh
// validation".
#pragma once
#include <vector>

#include "host/om/om.h"

// Splits `body` (a body of the work part) by each of `objects` in turn
// (bodies: a solid cuts into the pieces inside and outside it, a sheet
// body by each of its faces); the pieces of the partition (the body itself
// when nothing cuts it) in `results`, the tools in `tools`.  The option is
// kept for the host's kinds of partition (this host has one).  Raises
// 1105006 for a body of another part, KN_ERR_* when the kernel cannot cut.
int SF_MP_wrap_partition(int option, const tag_t* objects, int n_objects, tag_t body, std::vector<tag_t>* results,
                         std::vector<tag_t>* tools);
