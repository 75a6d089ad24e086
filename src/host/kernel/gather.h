// Bodies gathered into one, for features whose tool is made of several
// solids (a mirror set of several features).
#pragma once
#include <vector>

#include "host/kernel/bodies.h"

namespace KN {
// The bodies gathered into one (a compound of them when several), each
// entity its own self in the result (inputs: each body, in order).
// KN_ERR_bad_parameter for no bodies.
Result gathered(const std::vector<Body>& bodies);
}  // namespace KN
