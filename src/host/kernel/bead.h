// Beads' combination with their target (see base.h for the areas of the
// kernel): a rib's tube taken into a body and its inner tube taken the
// other way, as one operation with one history.
#pragma once
#include "host/kernel/bodies.h"

namespace KN {
// The target united with `outer` (`rise`) or with `outer` subtracted, then,
// when `inner` is not null, `inner` subtracted (a rise) or united: one
// result whose histories (inputs: the target, `outer`, then `inner`) run
// through both steps.  KN_ERR_failure when the engine cannot combine them;
// KN_ERR_degenerate when nothing of the target is left.
Result bead_combine(const Body& target, const Body& outer, const Body* inner, bool rise,
                    const Options& options = {});
}  // namespace KN
