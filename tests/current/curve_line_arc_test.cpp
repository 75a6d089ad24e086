// The equality tests of lines and arcs: equal within their tolerances,
// different beyond them, and a code for curves of another kind.
#include <gtest/gtest.h>

#include "near.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"

namespace zyt_curve_line_arc_test {

namespace {
class CurveLineArcTest : public NewPartTest {
protected:
    zy_tag_t line(double x1) {
        ZY_CURVE_line_t l = {{0, 0, 0}, {x1, 2, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t arc(double r, double end, double cx = 1) {
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a = {NULL_TAG, 0.5, end, {cx, 2, 0}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
};
}  // namespace

TEST_F(CurveLineArcTest, EqualWithinTheTolerancesAndDifferentBeyond) {
    const zy_tag_t l = line(3);
    EXPECT_EQ(0, ZY_CURVE_LINE_ARC__is_line_equal(l, line(3)));
    EXPECT_EQ(0, ZY_CURVE_LINE_ARC__is_line_equal(l, line(3 + 1e-12)));
    EXPECT_EQ(1, ZY_CURVE_LINE_ARC__is_line_equal(l, line(3 + 1e-9)));
    const zy_tag_t a = arc(2, 1.5);
    EXPECT_EQ(0, ZY_CURVE_LINE_ARC__is_arc_equal(a, arc(2, 1.5)));
    EXPECT_EQ(0, ZY_CURVE_LINE_ARC__is_arc_equal(a, arc(2 + 1e-11, 1.5)));
    EXPECT_EQ(1, ZY_CURVE_LINE_ARC__is_arc_equal(a, arc(2 + 1e-9, 1.5)));
    EXPECT_EQ(1, ZY_CURVE_LINE_ARC__is_arc_equal(a, arc(2, 1.5 + 1e-9)));
    EXPECT_EQ(1, ZY_CURVE_LINE_ARC__is_arc_equal(a, arc(2, 1.5, 1 + 1e-9)));
    // Curves of another kind, and tags of no curve, give a code.
    EXPECT_EQ(875144, ZY_CURVE_LINE_ARC__is_line_equal(l, a));
    EXPECT_EQ(875144, ZY_CURVE_LINE_ARC__is_arc_equal(a, l));
    EXPECT_EQ(875145, ZY_CURVE_LINE_ARC__is_line_equal(l, NULL_TAG));
    EXPECT_EQ(875145, ZY_CURVE_LINE_ARC__is_arc_equal(part_, a));
}

}  // namespace zyt_curve_line_arc_test
