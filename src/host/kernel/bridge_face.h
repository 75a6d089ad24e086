// A face bridging the gap between two faces (see base.h for the areas of
// the kernel).
#pragma once
#include <string>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// One side of a bridge: face `face` of topology `t` and its edge `edge`
// (an edge of that face, in the same topology), run forwards (sense 1) or
// backwards (-1).
struct BridgeSide {
    Topology t;
    int face = -1;
    int edge = -1;
    int sense = 1;
};

// A sheet of one face (labelled `label`) that spans from side 0's edge to
// side 1's edge.  Along the edges the parameter u runs from 0 to 1 (each
// edge by its own parameter, as its sense says); across, v runs from 0 at
// side 0 to 1 at side 1 by a Hermite polynomial of the two edges' points,
// the faces' cross-boundary directions (square to the edge in the face's
// tangent plane, leaving the face) scaled by the chord |P1 - P0|, and for
// continuity 2 their normal curvatures along those directions too:
// continuity 1 a cubic (tangent to both faces), 2 a quintic (curvature
// continuous with both).  41 x 11 points at uniform parameters are
// fitted within 1e-6.
// KN_ERR_bad_parameter for an edge that is no edge of its face;
// KN_ERR_degenerate when the edges touch (a chord of zero length);
// KN_ERR_failure when no face is made.
Result bridge_face(const BridgeSide& side0, const BridgeSide& side1, int continuity, const std::string& label);

}  // namespace KN
