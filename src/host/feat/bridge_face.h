// Bridge faces ("BRIDGE_FACE"): a sheet of its own (face label "surface")
// spanning the gap between an edge of each of two faces (KN::bridge_face),
// tangent to both (continuity 1) or curvature continuous with both (2).
// The faces and edges are typed inputs by name, so the bridge follows them
// through the update; so are the side faces and side edges and the drag
// strings' curves, which are checked and kept with the feature but do not
// shape the bridge (the sides run straight between the edges' ends).
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/freeform_record.h"

constexpr const char* BRIDGE_FACE_feature_type = "BRIDGE_FACE";

constexpr int BRIDGESRF_ERR_not_of_face = 671121;  // an edge that is no edge of its face
constexpr int BRIDGESRF_ERR_degenerate = 671123;   // the edges touch: no gap to bridge
constexpr int BRIDGESRF_ERR_gone = 875288;         // a face or edge the feature names is gone

// The host's bridge record: the two faces, their edges and senses (1 along
// the edge, -1 against it), the continuity of each boundary, the side
// faces and edges (0 where none), the drag strings and the tolerances.
struct BRIDGESRF_data_s {
    tag_t faces[2] = {0, 0};
    tag_t edges[2] = {0, 0};
    int senses[2] = {1, 1};
    int continuity[2] = {1, 1};
    tag_t side_faces[2] = {0, 0};
    tag_t side_edges[2] = {0, 0};
    std::vector<FREEFORM_string> drags[2];
    double tolerances[2] = {0, 0};
};

// A new bridge face in the work part: 0 and the feature, or the code of a
// failure with nothing made (BRIDGESRF_ERR_not_of_face,
// BRIDGESRF_ERR_degenerate, the kernel's); raises an injected failure.
int BRIDGESRF_pi_method(const BRIDGESRF_data_s& data, tag_t* feature);
