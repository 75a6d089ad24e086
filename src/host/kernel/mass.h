// Mass properties with the inertia tensor about the centre of mass.
#pragma once

#include "host/kernel/topology.h"

// Mass properties that cannot be brought within the relative error asked.
constexpr int KN_ERR_mass_accuracy = 820085;

namespace KN {

// The relative error the accuracy 1.0 (the default) stands for, where the
// engine's fixed rule is not exact.
constexpr double kMassDefaultRelativeError = 1e-9;

// mass_props at `accuracy` (as there), and the inertia tensor about the
// centre of mass as the engine computed it (row-major 3x3, of volume), for
// values about the centre: far from the origin, moving `inertia` (about the
// origin) back to the centre leaves but a few digits.  The engine
// integrates about the middle of the body's box, so both keep theirs.
MassProps mass_props_central(const Body& body, double accuracy, double central[9]);
// The same of a body's area (area_props, surface_props.h).
MassProps area_props_central(const Body& body, double accuracy, double central[9]);

}  // namespace KN
