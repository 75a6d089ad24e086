// The earlier levels have the turn angle, the conversions of conics and the
// angle of a point about a centre, and they behave as at the current level.
#include <gtest/gtest.h>

#include <cmath>

#include "legacy_routines.h"
#include "near.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"

namespace zyt_curve_turn_conic_levels_test {

TEST(EarlierCurves, CarryTheTurnAngleAndTheConicConversions) {
    for (const char* name : {"ZY_CURVE_ask_curve_turn_angle", "ZY_CURVE_convert_conic_to_std",
                             "ZY_CURVE_convert_conic_to_gen", "zy0235"})
        EXPECT_NE(nullptr, zytest::legacy_routine(name)) << name;
}

class EarlierCurveTest : public NewPartTest {};

TEST_F(EarlierCurveTest, TurnAngleAndConicSenseAsAtTheCurrentLevel) {
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_CURVE_arc_t a = {NULL_TAG, 0, near::kPi / 2, {0, 0, 0}, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &a.matrix_tag));
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    const double down[3] = {0, 0, -1};
    double angle = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_curve_turn_angle(arc, down, &angle));
    EXPECT_NEAR(-near::kPi / 2, angle, 1e-9);

    // A parabola given against its parameter.
    ZY_CURVE_conic_t p = {a.matrix_tag, 3, 0.7, -2, 3, {1, 2, 3}, 0.5, 0};
    ZY_CURVE_genconic_t g;
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&p, &g));
    for (int i = 0; i < 3; ++i) std::swap(g.start_point[i], g.end_point[i]);
    ZY_CURVE_conic_t out;
    unsigned char sense = 9;
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_std(&g, &out, &sense));
    EXPECT_EQ(0, sense);
    EXPECT_NEAR(-2, out.start_param, 1e-9);
    EXPECT_NEAR(3, out.end_param, 1e-9);
}

TEST(EarlierCurves, AngleOfAPointUnderTheLevelsName) {
    auto zy0235 = ZY_LEGACY_ROUTINE(zy0235);
    ASSERT_NE(nullptr, zy0235);
    const double c[2] = {1, 1}, p[2] = {1, 0};
    double angle = 0;
    zy0235(c, p, &angle);
    EXPECT_NEAR(1.5 * near::kPi, angle, 1e-15);
    // The earliest level's name carries the underscore only.
    EXPECT_NE(zytest::underscored_names(), level_exports("zy0235"));
}
}  // namespace zyt_curve_turn_conic_levels_test
