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

}  // namespace KN
