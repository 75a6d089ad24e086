// Shared implementations of the legacy routines in zw5818.cpp.
#pragma once
#include <cstdint>
#include <cstring>

namespace zy {
// The ray fire of zy6545 after its initialisation test: the status it ends
// with (a host failure goes on to the caller's frame).
int zw5818_fire_rays(const int* bodies, const int* count, const double matrix[9], const double translation[3],
                     const int* capacity, const double origin[3], const double direction[3], int* hit_count,
                     double hit_points[], double hit_normals[], int hit_bodies[]);
// The where-used report of a part (counted names: the part and a second
// name, the folder the report looks in): the first entry's code, or 0 when
// nothing uses it.  A host failure goes on to the caller's frame; what the
// report allocated is released either way.
int zw5818_where_used(const int32_t* part_name, const int32_t* second_name);
}  // namespace zy
