// Curve evaluation, measures and intersection against analytic values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "near.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"

namespace zyt_curve_measure_test {

namespace {
constexpr double kPi = near::kPi;
const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

class MeasureTest : public NewPartTest {
protected:
    zy_tag_t matrix() {
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_CSYS_create_matrix(kIdentity, &m));
        return m;
    }
    zy_tag_t arc(double r, double a0, double a1, double cx = 0, double cy = 0) {
        ZY_CURVE_arc_t a = {matrix(), a0, a1, {cx, cy, 0}, r};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    zy_tag_t line(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
};
}  // namespace

TEST_F(MeasureTest, QuarterCircleLengthInEachUnit) {
    zy_tag_t a = arc(10, 0, kPi / 2);
    const double quarter = 10 * kPi / 2;
    struct Case {
        int unit;
        double factor;
    } cases[] = {{0, 1}, {1, 1 / 25.4}, {2, 1}, {3, 0.1}, {4, 0.001}};
    for (const Case& c : cases) {
        double l = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_length(a, 0, 1, c.unit, &l)) << c.unit;
        EXPECT_NEAR(quarter * c.factor, l, 1e-9 * quarter) << c.unit;
    }
    double l = -1;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(a, 0.5, 0.5, 2, &l));
    EXPECT_EQ(0, l);
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(a, 0, 0.5, 0, &l));
    EXPECT_NEAR(quarter / 2, l, 1e-9);
    // The unit is compared without sign: every negative one is beyond 4.
    for (int unit : {5, -1, -2, -5, INT_MIN}) EXPECT_EQ(ZY_ERR_ARG_4, ZY_CURVE_ask_arc_length(a, 0, 1, unit, &l)) << unit;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CURVE_ask_arc_length(matrix(), 0, 1, 0, &l));
}

TEST_F(MeasureTest, LengthsOfAnInchPart) {
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &p));
    zy_tag_t l = line(0, 0, 1, 0);  // one inch
    double len = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(l, 0, 1, ZY_CURVE_UNIT_MILLIMETER, &len));
    EXPECT_NEAR(25.4, len, 1e-12);
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(l, 0, 1, ZY_CURVE_UNIT_INCH, &len));
    EXPECT_NEAR(1, len, 1e-12);
}

TEST_F(MeasureTest, EvaluationParametersAndCentroids) {
    zy_tag_t a = arc(2, 0, 2 * kPi, 1, 1);
    zy_tag_t l = line(0, 0, 4, 0);
    double r[9];
    ASSERT_EQ(0, ZY_CURVE_evaluate_curve(a, kPi / 2, 2, r));
    near::expect_near({1, 3, 0, -2, 0, 0, 0, -2, 0}, near::v(r, 9), 1e-12);
    EXPECT_EQ(875120, ZY_CURVE_evaluate_curve(a, 0, 3, r));
    EXPECT_EQ(875033, ZY_CURVE_evaluate_curve(matrix(), 0, 0, r));
    double range[2];
    int per = -1;
    ASSERT_EQ(0, ZY_CURVE_ask_parameterization(a, range, &per));
    EXPECT_EQ(1, per);
    near::expect_near({0, 2 * kPi}, near::v(range, 2), 1e-15);
    ASSERT_EQ(0, ZY_CURVE_ask_parameterization(l, range, &per));
    EXPECT_EQ(0, per);
    double c[3];
    ASSERT_EQ(0, ZY_CURVE_ask_centroid(l, c));
    near::expect_near({2, 0, 0}, near::v(c, 3), 1e-12);
    ASSERT_EQ(0, ZY_CURVE_ask_centroid(a, c));
    near::expect_near({1, 1, 0}, near::v(c, 3), 1e-10);
    // A half circle of radius 2: the centroid lies 2r/pi off the centre.
    ASSERT_EQ(0, ZY_CURVE_ask_centroid(arc(2, 0, kPi), c));
    near::expect_near({0, 4 / kPi, 0}, near::v(c, 3), 1e-10);
}

TEST_F(MeasureTest, CurveStructureData) {
    ZY_CURVE_struct_s* s = nullptr;
    ASSERT_EQ(0, ZY_CURVE_ask_curve_struct(arc(3, 0.5, 2, 1, 2), &s));
    int kind = 0;
    double* d = nullptr;
    ASSERT_EQ(0, ZY_CURVE_ask_curve_struct_data(s, &kind, &d));
    EXPECT_EQ(ZY_arc_type, kind);
    near::expect_near({0.5, 1.5, 1, 0.5, 2, 3, 1, 2, 0, 1, 0, 0, 0, 1, 0}, near::v(d, 15), 1e-12);
    ZY_free(d);
    double r[6];
    ASSERT_EQ(0, ZY_CURVE_evaluate_curve_structure(s, 0.5, 1, r));
    near::expect_near({1 + 3 * std::cos(0.5), 2 + 3 * std::sin(0.5), 0}, near::v(r, 3), 1e-12);
    EXPECT_EQ(0, ZY_CURVE_free_curve_struct(s));
    EXPECT_EQ(875033, ZY_CURVE_evaluate_curve_structure(nullptr, 0, 0, r));
}

TEST_F(MeasureTest, IntersectionsOfLinesAndCircles) {
    zy_tag_t circle = arc(5, 0, 2 * kPi);
    zy_tag_t l = line(-10, 3, 10, 3);  // meets the circle at (+-4, 3)
    ZY_CURVE_intersect_t x;
    const double right[3] = {9, 3, 0}, left[3] = {-9, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_intersect(l, circle, right, &x));
    EXPECT_EQ(1, x.type_of_intersection);
    near::expect_near({4, 3, 0}, near::v(x.curve_point, 3), 1e-9);
    EXPECT_NEAR(14, x.curve_parm, 1e-9);                       // along the line from its start
    EXPECT_NEAR(std::atan2(3.0, 4.0), x.entity_parms[0], 1e-9);  // the angle on the circle
    ASSERT_EQ(0, ZY_CURVE_intersect(l, circle, left, &x));
    near::expect_near({-4, 3, 0}, near::v(x.curve_point, 3), 1e-9);
    // Tangent, missing and overlapping.
    ASSERT_EQ(0, ZY_CURVE_intersect(line(-10, 5, 10, 5), circle, right, &x));
    EXPECT_EQ(1, x.type_of_intersection);
    near::expect_near({0, 5, 0}, near::v(x.curve_point, 3), 1e-6);
    ASSERT_EQ(0, ZY_CURVE_intersect(line(-10, 6, 10, 6), circle, right, &x));
    EXPECT_EQ(0, x.type_of_intersection);
    ASSERT_EQ(0, ZY_CURVE_intersect(line(0, 3, 20, 3), l, right, &x));
    EXPECT_EQ(2, x.type_of_intersection);
    near::expect_near({10, 3, 0}, near::v(x.curve_point, 3), 1e-9);
    struct Case {
        zy_tag_t c, e;
        const double* ref;
        ZY_CURVE_intersect_t* out;
        int code;
    } cases[] = {{matrix(), circle, right, &x, ZY_ERR_ARG_1},
                 {l, matrix(), right, &x, ZY_ERR_ARG_2},
                 {l, circle, right, nullptr, ZY_ERR_ARG_3},
                 {l, circle, nullptr, &x, ZY_ERR_ARG_3}};
    for (const Case& c : cases) EXPECT_EQ(c.code, ZY_CURVE_intersect(c.c, c.e, c.ref, c.out));
}

namespace {
// Curves for the turn angle: each with its analytic turning about an axis.
class TurnAngleTest : public MeasureTest {
protected:
    zy_tag_t tilted_arc(double a0, double a1) {  // radius 2 in a plane turned 30 degrees about X
        const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
        const double m[9] = {1, 0, 0, 0, c, s, 0, -s, c};
        ZY_CURVE_arc_t a = {NULL_TAG, a0, a1, {1, 1, 1}, 2};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(m, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    zy_tag_t conic(int type, double start, double end, double k1, double k2) {
        ZY_CURVE_conic_t r = {matrix(), type, 0, start, end, {0, 0, 0}, k1, k2};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_conic(&r, &t));
        return t;
    }
    // A polynomial Bezier spline in the XY plane through `poles` (x, y pairs).
    zy_tag_t bezier(std::vector<double> xy) {
        const int n = int(xy.size() / 2);
        std::vector<double> knots(n, 0.0), poles;
        knots.insert(knots.end(), n, 1.0);
        for (int i = 0; i < n; ++i) poles.insert(poles.end(), {xy[2 * i], xy[2 * i + 1], 0, 1});
        ZY_CURVE_spline_t d = {n, n, 0, knots.data(), poles.data(), 0, 1};
        zy_tag_t t = NULL_TAG;
        int count = 0;
        ZY_CURVE_state_t* states = nullptr;
        EXPECT_EQ(0, ZY_CURVE_create_spline(&d, &t, &count, &states));
        ZY_free(states);
        return t;
    }
};
}  // namespace

TEST_F(TurnAngleTest, AnalyticTurnings) {
    const double c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);
    struct Case {
        const char* what;
        zy_tag_t curve;
        double axis[3];
        double angle;
    } cases[] = {
        {"line", line(0, 0, 3, 4), {0, 0, 1}, 0},
        {"line along the axis", line(0, 0, 3, 4), {3, 4, 0}, 0},
        {"quarter arc", arc(1, 0, kPi / 2), {0, 0, 1}, kPi / 2},
        {"quarter arc, axis of any length", arc(1, 0, kPi / 2), {0, 0, 1e-3}, kPi / 2},
        {"quarter arc, opposite normal", arc(1, 0, kPi / 2), {0, 0, -5}, -kPi / 2},
        {"three quarters, not wrapped", arc(3, 1, 1 + 1.5 * kPi), {0, 0, 1}, 1.5 * kPi},
        {"full circle", arc(2, 0, 2 * kPi), {0, 0, 1}, 2 * kPi},
        {"full circle seen obliquely", arc(2, 0, 2 * kPi), {1, 0, 1}, 2 * kPi},
        {"quarter arc seen edge on", arc(1, 0, kPi / 2), {1, 0, 0}, 0},
        {"full circle seen edge on", arc(1, 0, 2 * kPi), {0, 1, 0}, 0},
        {"arc in a tilted plane, its normal", tilted_arc(0.5, 2.5), {0, -s30, c30}, 2},
        {"ellipse quarter", conic(2, 0, kPi / 2, 3, 1), {0, 0, 1}, kPi / 2},
        // Y^2 = X from y -1 to 1: the tangent (2y, 1) turns clockwise.
        {"parabola", conic(3, -1, 1, 1, 0), {0, 0, 1}, -2 * std::atan(2.0)},
        // X = 2 sec t, Y = tan t: the tangent along (2 sin t, 1).
        {"hyperbola", conic(4, -1, 1, 2, 1), {0, 0, 1}, -2 * std::atan(2 * std::sin(1.0))},
        {"quadratic bezier", bezier({0, 0, 1, 0, 1, 1}), {0, 0, 1}, kPi / 2},
        {"S-shaped cubic", bezier({0, 0, 1, 0, 0, 1, 1, 1}), {0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        double angle = 99;
        ASSERT_EQ(0, ZY_CURVE_ask_curve_turn_angle(c.curve, c.axis, &angle)) << c.what;
        EXPECT_NEAR(c.angle, angle, 1e-9) << c.what;
    }
}

TEST_F(TurnAngleTest, ObjectsAndArgumentsRefused) {
    const double z[3] = {0, 0, 1};
    zy_tag_t a = arc(1, 0, kPi);
    zy_tag_t p = NULL_TAG;
    const double origin[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_create_point(origin, &p));
    double angle = 7;
    struct Case {
        const char* what;
        zy_tag_t curve;
        const double* axis;
        double* angle;
        int code;
    } cases[] = {
        {"a point", p, z, &angle, 875033},
        {"a matrix", matrix(), z, &angle, 875033},
        {"no object", NULL_TAG, z, &angle, 875033},
        {"null orientation", a, nullptr, &angle, ZY_ERR_ARG_2},
        {"null angle", a, z, nullptr, ZY_ERR_ARG_3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, ZY_CURVE_ask_curve_turn_angle(c.curve, c.axis, c.angle)) << c.what;
    const double bad[][3] = {{0, 0, 0}, {NAN, 0, 1}, {0, INFINITY, 0}};
    for (const double* b : bad) EXPECT_EQ(ZY_ERR_ARG_2, ZY_CURVE_ask_curve_turn_angle(a, b, &angle));
    EXPECT_EQ(7, angle) << "a refused call writes nothing";
    // A vanishingly short orientation is still a direction.
    const double tiny[3] = {0, 0, 1e-300};
    ASSERT_EQ(0, ZY_CURVE_ask_curve_turn_angle(a, tiny, &angle));
    EXPECT_NEAR(kPi, angle, 1e-9);
}
}  // namespace zyt_curve_measure_test
