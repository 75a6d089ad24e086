// Curves from modelling: a spline from homogeneous poles (a rational
// quarter circle lies at radius 1; the data the creator refuses), and the
// isocline of a sphere (the circle of radius R sin a at height R cos a).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/curve/curve.h"
#include "host/kernel/curves.h"
#include "near.h"
#include "zy_modl.h"
#include "zy_modl_geo.h"

namespace zyt_modl_c_curves_test {

namespace {

class CCurvesTest : public FeaturePartTest {};

const double kHalfRoot2 = std::sqrt(0.5);

}  // namespace

TEST_F(CCurvesTest, RationalQuarterCircleLiesAtRadiusOne) {
    double knots[6] = {0, 0, 0, 1, 1, 1};
    double poles[12] = {1, 0, 0, 1, kHalfRoot2, kHalfRoot2, 0, kHalfRoot2, 0, 1, 0, 1};
    zy_tag_t spline = 7;
    int r1 = 5, r2 = 5;
    ASSERT_EQ(0, ZY_MODL_create_spline(3, 3, knots, poles, &spline, &r1, &r2));
    ASSERT_NE(NULL_TAG, spline);
    EXPECT_EQ(0, r1);
    const KN::Curve c = CURVE_ask_kernel_curve(spline);
    const KN::Range range = KN::ask_range(c);
    for (int i = 0; i <= 8; ++i) {
        double p[3];
        KN::evaluate(c, range.start + (range.end - range.start) * i / 8, 0, p);
        EXPECT_NEAR(1, std::hypot(p[0], p[1]), 1e-9) << i;
        EXPECT_NEAR(0, p[2], 1e-12) << i;
    }
    struct Row {
        const char* what;
        int poles, order;
        std::vector<double> knots, homogeneous;
    };
    const std::vector<double> line_poles = {0, 0, 0, 1, 1, 0, 0, 1};
    const Row rows[] = {
        {"order 26", 2, 26, std::vector<double>(28, 0), line_poles},
        {"order 1", 2, 1, {0, 1, 2}, line_poles},
        {"fewer poles than the order", 2, 3, {0, 0, 0, 1, 1}, line_poles},
        {"a falling knot", 2, 2, {0, 1, 0.5, 1}, line_poles},
        {"a weight of 0", 2, 2, {0, 0, 1, 1}, {0, 0, 0, 1, 1, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        std::vector<double> k = r.knots, p = r.homogeneous;
        spline = 7;
        EXPECT_EQ(875135, ZY_MODL_create_spline(r.poles, r.order, k.data(), p.data(), &spline, &r1, &r2)) << r.what;
        EXPECT_EQ(NULL_TAG, spline) << r.what;
    }
    EXPECT_EQ(875135, ZY_MODL_create_spline(3, 3, nullptr, poles, &spline, &r1, &r2));
}

TEST_F(CCurvesTest, IsoclineOfASphereIsACircle) {
    double centre[3] = {0, 0, 0};
    zy_tag_t sphere = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, centre, const_cast<char*>("20"), &sphere));
    const zy_tag_t face = faces(body_of(sphere)).front();
    double up[3] = {0, 0, 1};
    zy_tag_t* curves = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_isocline_curves(face, up, 30, 0.001, &curves, &n));
    ASSERT_EQ(1, n);
    const KN::ConicData circle = KN::ask_conic(CURVE_ask_kernel_curve(curves[0]));
    EXPECT_EQ(KN::curve_circle, circle.kind);
    EXPECT_NEAR(5, circle.r1, 1e-6);
    EXPECT_NEAR(10 * std::cos(near::kPi / 6), circle.frame.origin[2], 1e-6);
    ZY_free(curves);
    // Refusals: the outputs cleared.
    curves = reinterpret_cast<zy_tag_t*>(this);
    EXPECT_EQ(875036, ZY_MODL_create_isocline_curves(face, up, 30, 0, &curves, &n));
    EXPECT_EQ(nullptr, curves);
    EXPECT_EQ(0, n);
    EXPECT_EQ(875028, ZY_MODL_create_isocline_curves(sphere, up, 30, 0.001, &curves, &n));
    EXPECT_EQ(875027, ZY_MODL_create_isocline_curves(0x7ffffff0u, up, 30, 0.001, &curves, &n));
    double none[3] = {0, 0, 0};
    EXPECT_EQ(875198, ZY_MODL_create_isocline_curves(face, none, 30, 0.001, &curves, &n));
    EXPECT_EQ(1105005, ZY_MODL_create_isocline_curves(face, nullptr, 30, 0.001, &curves, &n));
}

}  // namespace zyt_modl_c_curves_test
