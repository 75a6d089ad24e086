// Snips: a face of a sheet cut along curves projected on it (or along
// parameter lines of its surface), one region kept or removed.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"

namespace KN {

// mode 0: the curves, projected on the face's surface and each run on
// along its end tangents past the face's box, cut the face; mode 1: the
// face is cut at the u values range[0] and range[1] (normalised to its
// parameter range, 0 to 1), a B-surface face only.  The region that holds
// `point` (its projection on the face) is kept (`keep`) or removed; in
// mode 1 the region is the one between the two values.  The sheet's
// history.  KN_ERR_bad_parameter for no curves, a face out of range or a
// range out of order; KN_ERR_no_overlap when the curves do not cut the
// face or the point lies in no region.
struct SnipSpec {
    int mode = 0;
    std::vector<Curve> curves;
    double point[3] = {0, 0, 0};
    bool keep = true;
    double range[2] = {0, 1};
};
Result snip_face(const Body& sheet, int face, const SnipSpec& spec);

}  // namespace KN
