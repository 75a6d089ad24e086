// The earliest level lacks the evaluation of a curve structure; its other
// curve inquiries are there.
#include <gtest/gtest.h>

#include "legacy_routines.h"

namespace zyt_curve_levels_test {

TEST(EarliestCurves, LacksTheCurveStructureEvaluation) {
    EXPECT_EQ(nullptr, zytest::legacy_routine("ZY_CURVE_evaluate_curve_structure"));
    EXPECT_EQ(nullptr, zytest::legacy_routine("ZY_EVAL_initialize_2"));
    for (const char* name : {"ZY_CURVE_evaluate_curve", "ZY_CURVE_ask_arc_length", "ZY_CURVE_intersect"})
        EXPECT_NE(nullptr, zytest::legacy_routine(name)) << name;
}
}  // namespace zyt_curve_levels_test
