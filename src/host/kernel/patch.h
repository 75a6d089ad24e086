// A solid patched by a sheet: the part of the solid on one side of the
// sheet kept, closed by the sheet's part inside it (see base.h for the
// areas of the kernel).
#pragma once
#include "host/kernel/bodies.h"

namespace KN {

// Which side of the sheet a patch keeps.
enum PatchSide {
    patch_behind = 0,     // where the sheet's normal points away from: the sheet faces out of the result
    patch_in_front = 1,   // where the sheet's normal points to
    patch_by_point = 2,   // the side that holds `point` (without one: the side of the larger volume)
};

// The solid `target` split by the sheet `sheet`; the pieces on the side
// kept, their faces on the sheet (closing them) labelled "patch <k>" by
// the sheet's face k (from 1) they lie on; the target's history as the
// one input.  KN_ERR_bad_parameter for a target that is no solid or a
// sheet that is no sheet; KN_ERR_failure when the sheet does not cut the
// target across (nothing to replace) or the engine cannot split;
// KN_ERR_degenerate when no piece lies on the side asked for.
Result patch_body(const Body& target, const Body& sheet, PatchSide side, const double* point = nullptr,
                  const Options& options = {});

}  // namespace KN
