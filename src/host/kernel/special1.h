// Scaling bodies, rough offsets, removing faces and imprinting a plane:
// the kernel side of the scale, rough-offset, simplify and imprint
// features.  Like every operation that changes a body, the scale, the
// removal and the imprint return their result with the history of their
// one input, so the faces and edges they keep keep their names.
#pragma once
#include <string>
#include <vector>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// The body moved by the affine map m (3x4, row-major: the rows of the
// linear part, each followed by its translation), which may scale the
// body by different factors along different directions.  A map that is a
// uniform scale (with or without a rotation) keeps the body's surfaces of
// their kind; any other turns them into B-splines.  KN_ERR_degenerate for
// a linear part that is singular or turns the body inside out (a negative
// determinant); KN_ERR_bad_parameter for values that are not finite.
Result scaled(const Body& body, const double m[12], const Options& options = {});

// The linear parts of the three scales, as maps of scaled():
//   uniform about `centre` by `factor`;
//   `axial` along the line through `point` in `direction`, `radial` across it;
//   `factors[i]` along axis i of the frame whose origin is `origin` and
//   whose axes are the rows of `rows` (X, Y, Z; orthonormal).
void scale_uniform_map(const double centre[3], double factor, double m[12]);
void scale_axial_map(const double point[3], const double direction[3], double axial, double radial, double m[12]);
void scale_frame_map(const double origin[3], const double rows[9], const double factors[3], double m[12]);

// One entity of a rough offset: face `face` of `topology`, or (`face` -1)
// the whole body `body`.
struct RoughOffsetEntity {
    Topology topology;
    int face = -1;
    Body body;
    // The persistent names of its faces (the face's own; a body's, in its
    // topology's order), which label the faces made from them.
    std::vector<std::string> face_names;
};
// The rough offset of the entities by `distance` along their outward
// normals: a face, or a sheet body, by the simple offset of its faces; a
// solid body by the offset of the solid (its faces joined again).  Every
// curved face of the result is then approximated by a B-spline surface
// within `tolerance` (a plane stays a plane).  The pieces are one body
// (a solid when one entity is a solid body, else a sheet); its faces are
// labelled from the offset's history by the face each comes from:
// "offset(<its name>)" (an entity without names: "offset(<k>.<i>)", the
// entity's place in the list and the face's in the entity), a face the
// offset made between others "offset" (told apart as names are).
// Each entity is offset and approximated in the worker (isolated.h).
// KN_ERR_bad_parameter for no entity or a tolerance not above the kernel's;
// KN_ERR_failure when the engine cannot offset an entity (a crash, the time
// limit, no shape), or its piece has no faces or is not valid, or a
// solid's is inside out, did not grow (shrink) with an offset out (in), or
// its box is not around (within) the solid's.
Result rough_offset(const std::vector<RoughOffsetEntity>& entities, double distance, double tolerance);

// The solid with faces `faces` (indices of topology(body)) removed, the
// gaps closed by extending their neighbours (the engine's defeaturing);
// its one input history is the body's.  KN_ERR_bad_parameter for no face,
// an index out of range or a body that is no solid; KN_ERR_failure when
// the engine cannot close the gap.
Result remove_faces(const Body& body, const std::vector<int>& faces);

// The body with the plane through `origin` normal to `normal` imprinted on
// faces `faces` (indices of topology(body)): the curves where it meets
// them become edges that split them.  Its one input history is the body's.
// `new_edges` (may be null) receives the indices of the edges it made in
// topology(result), ascending.  KN_ERR_no_overlap when the plane meets none
// of the faces; KN_ERR_degenerate for a normal of no length;
// KN_ERR_bad_parameter for no face or an index out of range.
Result imprint_plane(const Body& body, const std::vector<int>& faces, const double origin[3], const double normal[3],
                     std::vector<int>* new_edges);

}  // namespace KN
