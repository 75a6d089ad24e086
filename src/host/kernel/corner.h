// Spherical corners: the sphere of a radius tangent to three sheets, and
// the spherical triangle between its three points of contact.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"

namespace KN {

// The sphere of radius `radius` tangent to the three sheets on the side of
// each that its first face's normal points to (`reverse[i]`: the other
// side): for planar sheets the one solution of three plane equations,
// else Newton steps on the distances to the sheets from that of their
// tangent planes.  Its centre, and a sheet of one face: the spherical
// triangle whose corners are the three points of contact and whose edges
// are great-circle arcs (label "corner").  KN_ERR_degenerate for sheets
// whose planes meet in no point or a radius not above the tolerance;
// KN_ERR_failure when the steps do not settle.
Result spherical_corner(const Body sheets[3], const bool reverse[3], double radius, double centre[3]);

}  // namespace KN
