// Sheets sewn into one body (see base.h for the areas of the kernel's
// interface).
#pragma once
#include <vector>

#include "host/kernel/bodies.h"

namespace KN {

// The sheets sewn along the edges they share, within the kernel's
// distance tolerance, into one new body (inputs: each sheet): a sheet, or a
// solid when the sewn faces close a shell (turned so that its material is
// inside).  KN_ERR_bad_parameter for fewer than two bodies or a body that
// is not a sheet; KN_ERR_failure when the sheets share no edge (they would
// not make one body).  The engine's sewing gives no history: each sheet's
// faces are found in the result by their geometry (surface kind, area and
// centre), which is the history the result reports for its inputs.
Result sew(const std::vector<Body>& sheets, const Options& options = {});
// The same within `tolerance` (`sew` is 1e-4): edges whose gap is wider do
// not meet, so sheets apart by more than it fail with KN_ERR_failure.
// KN_ERR_bad_parameter for a tolerance not above 0 or not finite.
Result sew_within(const std::vector<Body>& sheets, double tolerance, const Options& options = {});

}  // namespace KN
