// Styled sweeps: sections swept along a spine, steered by a guide.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"

namespace KN {

// The sheet that the sections (each a chain of curves) sweep out along
// the spine (a chain of curves).  A guide, when given (types 0 and 1),
// scales the first section along the spine linearly from 1 to the ratio
// of the guide's distances from the spine at their ends (exact for
// straight spines and guides: a section corner on a diverging straight
// guide stays on it); type 2 takes no guide.  Without a guide an orientation chain (the sections keep their
// angle to it) or a fixed binormal direction steer them, else the
// spine's corrected Frenet frame.  Labels from the sweep's history: "sweep
// <k>" for the face the k-th curve of the first section made (".<m>" for
// each spine curve along a spine of several), "sweep" for any other.
// KN_ERR_bad_parameter for no sections or spine; KN_ERR_failure when the
// engine cannot sweep.
struct StyledSweep {
    std::vector<std::vector<Curve>> sections;
    std::vector<Curve> spine;
    std::vector<Curve> guide;
    std::vector<Curve> orientation;
    bool has_binormal = false;
    double binormal[3] = {0, 0, 1};
    int type = 2;
};
Result styled_sweep(const StyledSweep& s);

}  // namespace KN
