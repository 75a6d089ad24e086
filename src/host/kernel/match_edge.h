// Matched edges: a face's surface deformed so that one of its edges lies
// on target geometry (see base.h for the areas of the kernel).
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// What an edge is matched to: points along target curves (each polyline
// the points of one curve, in order, as `sample` gives them), or a plane
// (`plane` set: its point and normal).
struct MatchTarget {
    std::vector<std::vector<double>> polylines;
    bool plane = false;
    double point[3] = {0, 0, 0};
    double normal[3] = {0, 0, 1};
};
// A face a matched edge should meet tangentially (the check's angle).
struct MatchFace {
    Topology topology;
    int face = -1;
};
// What the continuity check measured along the edge: the largest gap from
// the target and the largest angle (degrees, 0 to 90) between the face's
// normal and the nearest target face's normal (0 without target faces).
struct MatchGaps {
    double gap = 0;
    double angle = 0;
};

// The face of `t` whose edge `edge` can be matched: the edge must lie on a
// side of its face's parameter box, and the face must share none of its
// edges with another face (the face is rebuilt over its whole surface, so
// neighbours could not follow).  -1 when there is no such face.  `side`:
// 0 and 1 the low and high end of u, 2 and 3 of v.
int match_edge_face(const Topology& t, int edge, int* side = nullptr);
// The body with the face of `edge` rebuilt on a B-spline surface whose
// boundary pole row along the edge is moved until the edge's points lie on
// the target; with `tangent` the next row moves with it, so the surface
// keeps its cross tangent along the edge.  The body's history (the face
// modified).  KN_ERR_bad_parameter for an edge without a face that can be
// matched or an empty target; KN_ERR_failure when the engine makes no face.
Result match_edge(const Body& body, int edge, const MatchTarget& target, bool tangent);
// Gaps and angles at `samples` points along the edge (2 to 1000).
MatchGaps match_edge_gaps(const Topology& t, int edge, const MatchTarget& target,
                          const std::vector<MatchFace>& faces, int samples);

}  // namespace KN
