// Bodies that are placements of one engine shape: how a part file stores a
// solid placed many times (a transmit file's placements, a moved copy) once.
#pragma once

#include "host/kernel/bodies.h"

namespace KN {

// `key` names the shape a body places (equal keys, the same geometry),
// `placement` (3 x 4, by rows) and `orientation` (0 forward, 1 reversed)
// place it.  False when the body's placement scales or mirrors (then it
// is stored whole).
bool body_placement(const Body& body, const void** key, double placement[12], int* orientation);
// The shape of `shared` placed as body_placement gave it; KN_ERR_bad_data
// for a placement that is not a finite rigid motion.
Body placed_like(const Body& shared, const double placement[12], int orientation);

}  // namespace KN
