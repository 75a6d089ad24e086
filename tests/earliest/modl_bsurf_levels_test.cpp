// The B-surface knot display pair is absent from the earliest level.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_bsurf_earliest_test {

TEST(BsurfEarliest, TheKnotDisplayPairIsAbsent) {
    for (const char* name : {"ZY_MODL_ask_bsurf_knot_display", "ZY_MODL_set_bsurf_knot_display"})
        EXPECT_FALSE(level_exports(name)) << name;
}
}  // namespace zyt_modl_bsurf_earliest_test
