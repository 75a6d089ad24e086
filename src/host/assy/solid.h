// The solid the assembly's measures take for a body or a body occurrence,
// with what names it (see ASSY_ask_occurrence_solid, assy.h).
#pragma once
#include <cstdint>

#include "host/kernel/topology.h"
#include "host/om/om.h"

// What names the solid ASSY_ask_occurrence_solid measures, for the caches
// and change tests of the services that measure it: the kernel id of the
// body it is built on (an occurrence's own solid when it has one: a cut or
// a deformation; else the body or its prototype) and the placement that
// puts that body where it is measured (the identity for a body of the part
// and for an own solid, already in the assembly's coordinates).  Kernel ids
// are never reused, so a changed solid never answers to an old key.
struct ASSY_solid_key {
    uint64_t id = 0;
    double placement[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
};
KN::Entity ASSY_ask_occurrence_solid(tag_t occ, ASSY_solid_key* key);
