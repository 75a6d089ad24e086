// Bodies split by a plane, a face or another body (see base.h for the
// areas of the kernel's interface).
#pragma once
#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// What a body is split by: the infinite plane through `origin` with
// `normal` (kind plane), face `face` of `topology` as bounded (kind face),
// or the solid `body` (kind body: the pieces inside and outside it).
struct SplitTool {
    enum Kind { plane, face, body } kind = plane;
    double origin[3] = {0, 0, 0};
    double normal[3] = {0, 0, 1};
    Topology topology;
    int face_index = -1;
    Body tool;
};

// The solid split by the tool (input: the body): `bodies` holds the pieces
// (one, the body itself, when the tool does not cut it), `body` the whole
// output (the one piece when there is one), `inputs` the body's history.
// KN_ERR_bad_parameter for a body that is not a solid, a zero normal or a
// face out of range; KN_ERR_failure when the engine cannot split.
Result split(const Body& body, const SplitTool& tool, const Options& options = {});

// The solid trimmed by the tool (input: the body): split as `split` does,
// the pieces whose centre of mass lies on the side of the plane through
// tool.origin normal to tool.normal that `keep_along_normal` names (true:
// the side the normal points to) kept, the others dropped.  For a face
// tool the plane is the side's reference (the face's own plane, or its
// tangent plane at a point of it).  The faces the tool cut are new faces
// of the result, labelled "cut"; the body's history is that of the split.
// KN_ERR_bad_parameter as `split`; KN_ERR_degenerate when nothing would be
// left (every piece on the other side).
Result trim(const Body& body, const SplitTool& tool, bool keep_along_normal, const Options& options = {});

}  // namespace KN
