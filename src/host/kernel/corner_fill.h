// Filled corners: a sheet that closes the gap bounded by edges of other
// sheets, meeting the faces beside each edge in position, tangent or
// curvature (see base.h for the areas of the kernel).
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// One side of a filled corner: edge `edge` of `topology`, and how the fill
// meets face `face` of that edge (-1: the edge's first face): `order` 0 in
// position only, 1 tangent, 2 with the face's curvature too.
struct CornerSide {
    Topology topology;
    int edge = -1;
    int face = -1;
    int order = 1;
};
// What corner_fill_gaps measured along the sides: the largest distance of
// the edges' points from the fill and the largest angle (degrees, 0 to 90)
// between the fill's normal and the side face's normal there (sides of
// order 0 count for the distance only).
struct CornerGaps {
    double gap = 0;
    double angle = 0;
};

// A sheet of one face bounded by the sides' edges, which must chain end to
// end into one closed loop within `distance_tolerance`: the engine's plate
// filling, each side a boundary constraint of its order, within the two
// tolerances (`angle_tolerance` in degrees).  The face is labelled `label`.
// KN_ERR_bad_parameter for no side, an edge or face out of range, a face
// that does not hold its edge, an order outside 0 to 2 or a tolerance not
// above 0; KN_ERR_failure when the engine makes no face (edges that do not
// close) or one that misses its sides (corner_fill_gaps at 24 points each)
// by more than ten times the distance tolerance or the angle tolerance: a
// plate cannot meet a face that stands square to the loop's mean plane.
Result corner_fill(const std::vector<CornerSide>& sides, double distance_tolerance, double angle_tolerance,
                   const std::string& label);
// Gaps and angles at `samples` points (2 to 1000) along each side's edge
// against the first face of `fill`.
CornerGaps corner_fill_gaps(const Body& fill, const std::vector<CornerSide>& sides, int samples);

}  // namespace KN
