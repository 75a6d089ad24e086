// The kernel's clearance of two placed bodies (see base.h for the areas of
// the kernel): whether they interfere, touch, come within a clearance zone
// or stay clear, with the closest points.
//
// The measure is the engine's minimum distance between the two solids (a
// solid inside another is at distance 0); at distance 0 the volume they
// share decides between interfering (some volume) and touching (none).
#pragma once
#include "host/kernel/topology.h"

namespace KN {

enum ClearanceKind {
    clearance_clear = 0,     // farther apart than the zone
    clearance_soft = 1,      // apart, but within the zone
    clearance_touching = 2,  // in contact, sharing no volume
    clearance_hard = 3,      // sharing volume (one inside the other too)
};

struct Clearance {
    ClearanceKind kind = clearance_clear;
    double distance = 0;  // 0 for touching and hard
    double point1[3] = {0, 0, 0};  // on the first body
    double point2[3] = {0, 0, 0};  // on the second
};

// The clearance of two placed bodies (entity_body) for a zone (a distance
// of at most `zone` is soft; a zone of 0 or less has no soft band).
Clearance clearance(const Entity& a, const Entity& b, double zone);

}  // namespace KN
