// The B-surface knot display pair is at the previous level.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_bsurf_previous_test {

TEST(BsurfPrevious, TheKnotDisplayPairIsPresent) {
    for (const char* name : {"ZY_MODL_ask_bsurf_knot_display", "ZY_MODL_set_bsurf_knot_display"})
        EXPECT_TRUE(level_exports(name)) << name;
}
}  // namespace zyt_modl_bsurf_previous_test
