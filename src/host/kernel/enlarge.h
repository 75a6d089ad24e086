// Faces grown (or shrunk) at their four sides (see base.h for the areas of
// the kernel).
#pragma once
#include <string>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {
// True when face `face` covers its surface's whole period in both
// directions (a whole torus): it has no side to grow.
bool face_closed_both_ways(const Topology& t, int face);
// A sheet of one face on the surface of face `face` over its parameter box
// grown at its four sides (u start, u end, v start, v end) by percent[k] of
// the box's extent in that direction (negative shrinks), labelled `label`.
// Analytic surfaces (plane, cylinder, cone, sphere, torus) are taken over
// the larger box, a periodic direction at most one period wide, a sphere's
// latitude within its poles.  Other surfaces, as B-surfaces over the face's
// box, are cut to the box where it shrinks and extended where it grows by
// GeomLib::ExtendSurfByLength by the percentage of the length of the
// box's middle iso-curve across that side, with curvature continuity for
// kind 0 and tangent continuity (a linear extension) for kind 1.
// `tolerance` (positive) is the feature's own; the face's edges are made
// within 1e-7.  KN_ERR_bad_parameter for values that are not finite or a side shrunk past
// its opposite; KN_ERR_failure when no face is made.
Result enlarge_face(const Topology& t, int face, int kind, const double percent[4], double tolerance,
                    const std::string& label);
}  // namespace KN
