// Tapers of faces (the engine's draft) and the thickening of sheets with a
// report of the faces that cannot be thickened.  Like every operation that
// changes a body they return the result with the history of the one input.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// The code of a taper the engine cannot make (a face that cannot be
// turned about its neutral line by the angle), and of a variable taper of
// a kind the kernel does not build (see taper_variable).
constexpr int KN_ERR_taper = 875480;
constexpr int KN_ERR_taper_variable = 875481;

// One face to taper: its index in topology(body), and a point of the
// neutral plane it turns about (the plane normal to the direction through
// it; NaN coordinates: through the face's lowest vertex along the
// direction).
struct TaperFace {
    int face = -1;
    double point[3] = {0, 0, 0};
};

// Turns each face about the line where its neutral plane meets it, so
// that its normal makes the angle 90 degrees - `angle` (radians) with
// `direction`: a positive angle narrows a solid towards the direction.
// Faces parallel to the direction only.  KN_ERR_bad_parameter for an index
// out of range or a zero direction; KN_ERR_taper when the engine cannot.
Result taper_faces(const Body& body, const std::vector<TaperFace>& faces, const double direction[3], double angle,
                   const Options& options = {});

// The faces that meet edges (indices of topology(body)) and are not
// normal to `direction`, each with a point of its edge (its neutral plane
// passes through the edge): the faces an edge taper turns about its
// parting edges.  A face met by several edges comes once.
std::vector<TaperFace> taper_faces_of_edges(const Body& body, const std::vector<int>& edges, const double direction[3]);

// The distance of `point` from the nearest of `edges`, and that edge and
// the point's parameter on it (the closest-edge search of variable
// tapers).  -1 for no edges.
int closest_edge(const Topology& t, const std::vector<int>& edges, const double point[3], double* parameter,
                 double* distance);

// The faces of a sheet the engine cannot thicken by itself: for each face
// of topology(sheet) thickened alone between `first` and `second`, the
// code of its failure (0 when it thickens).
std::vector<int> thicken_failures(const Body& sheet, double first, double second);

}  // namespace KN
