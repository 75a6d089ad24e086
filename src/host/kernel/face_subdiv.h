// Faces of different bodies that touch, and their subdivision into
// matching pieces (see base.h for the areas of the kernel's interface).
#pragma once
#include <utility>
#include <vector>

#include "host/kernel/curves.h"

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// The area that face `face_1` of `t1` and face `face_2` of `t2` share when
// they lie within `tolerance` of each other (the engine's fuzzy common of
// the two faces); 0 when they are apart or meet only along edges or at
// points.  KN_ERR_bad_parameter for a face out of range or a tolerance
// that is not finite or not above 0.
double common_face_area(const Topology& t1, int face_1, const Topology& t2, int face_2, double tolerance);

// The solid `body` with its faces split by the `tools` (sheets lying on or
// within `tolerance` of its boundary: BRepAlgoAPI_Splitter, fuzzy by the
// tolerance), one solid still; the history's one input is the body.
// KN_ERR_bad_parameter for a body that is no solid or no tools;
// KN_ERR_failure when the engine cannot split or the tools cut the solid
// apart.
Result split_faces_by(const Body& body, const std::vector<Body>& tools, double tolerance);

// The body with faces split along curves that lie on them (`cuts`: a face
// of the body by index and a curve on that face): BRepAlgoAPI_Splitter with
// the curves' edges as tools, fuzzy by `tolerance`; the history's one input
// is the body.  Curves along which nothing splits leave the faces whole.
// KN_ERR_bad_parameter for a face out of range or a tolerance that is not
// finite or not above 0; KN_ERR_failure when the engine cannot split or
// the body falls apart.
Result split_faces_along(const Body& body, const std::vector<std::pair<int, Curve>>& cuts, double tolerance);

}  // namespace KN
