// Shared implementations of the legacy routines in zw5818.cpp.
#pragma once

namespace zy {
// The ray fire of zy6545 after its initialisation test: the status it ends
// with (a host failure goes on to the caller's frame).
int zw5818_fire_rays(const int* bodies, const int* count, const double matrix[9], const double translation[3],
                     const int* capacity, const double origin[3], const double direction[3], int* hit_count,
                     double hit_points[], double hit_normals[], int hit_bodies[]);
}  // namespace zy
