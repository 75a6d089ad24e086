// Fillet arcs between two curves, with their trims, and bridge splines
// between two curves: the analytic results, and the calls refused with
// nothing made or changed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/undo/undo.h"
#include "near.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_eval.h"
#include "zy_obj.h"

namespace zyt_curve_fillet_test {

namespace {
class CurveFilletTest : public NewPartTest {
protected:
    zy_tag_t line(double x0, double y0, double x1, double y1, double z1 = 0) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    std::vector<double> line_data(zy_tag_t l) {
        ZY_CURVE_line_t d;
        EXPECT_EQ(0, ZY_CURVE_ask_line_data(l, &d));
        return {d.start_point[0], d.start_point[1], d.start_point[2], d.end_point[0], d.end_point[1], d.end_point[2]};
    }
    zy_tag_t arc(double cx, double cy, double r, double a0, double a1) {
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a = {NULL_TAG, a0, a1, {cx, cy, 0}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    ZY_EVAL_arc_data_t arc_data(zy_tag_t a) {
        ZY_EVAL_p_t e = nullptr;
        ZY_EVAL_arc_data_t d{};
        EXPECT_EQ(0, ZY_EVAL_initialize(a, &e));
        EXPECT_EQ(0, ZY_EVAL_ask_arc(e, &d));
        ZY_EVAL_free(e);
        return d;
    }
    // Point, first and second derivative at a normalised parameter.
    std::vector<double> eval(zy_tag_t c, double s) {
        double range[2];
        int periodic;
        EXPECT_EQ(0, ZY_CURVE_ask_parameterization(c, range, &periodic));
        double r[9];
        EXPECT_EQ(0, ZY_CURVE_evaluate_curve(c, range[0] + s * (range[1] - range[0]), 2, r));
        return near::v(r, 9);
    }
    static std::vector<double> unit(std::vector<double> v) {
        const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return {v[0] / l, v[1] / l, v[2] / l};
    }
    static std::vector<double> curvature(const std::vector<double>& e) {
        const double* d1 = &e[3];
        const double* d2 = &e[6];
        const double s2 = d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2];
        const double along = (d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]) / s2;
        return {(d2[0] - along * d1[0]) / s2, (d2[1] - along * d1[1]) / s2, (d2[2] - along * d1[2]) / s2};
    }
    size_t count(int type) const { return objects_of_type(type).size(); }
};
}  // namespace

TEST_F(CurveFilletTest, AFilletOfPerpendicularLinesIsAnalytic) {
    struct Row {
        double l1[4], l2[4];
        std::vector<double> kept1, kept2;
    };
    const Row rows[] = {
        // An L from the corner; crossing lines: the quadrant of the centre.
        {{0, 0, 10, 0}, {0, 0, 0, 10}, {5, 0, 0, 10, 0, 0}, {0, 5, 0, 0, 10, 0}},
        {{-10, 0, 10, 0}, {0, -10, 0, 10}, {5, 0, 0, 10, 0, 0}, {0, 5, 0, 0, 10, 0}},
        // Lines that stop short of the corner are extended to the arc.
        {{8, 0, 20, 0}, {0, 7, 0, 20}, {5, 0, 0, 20, 0, 0}, {0, 5, 0, 0, 20, 0}},
    };
    for (const Row& r : rows) {
        const zy_tag_t curves[2] = {line(r.l1[0], r.l1[1], r.l1[2], r.l1[3]), line(r.l2[0], r.l2[1], r.l2[2], r.l2[3])};
        const double hint[3] = {4, 4, 0};
        const int trim[2] = {1, 1};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_fillet(0, curves, hint, 5, trim, nullptr, &f));
        const ZY_EVAL_arc_data_t a = arc_data(f);
        EXPECT_NEAR(5.0, a.radius, 1e-12);
        near::expect_near({5, 5, 0}, near::v(a.center, 3), 1e-9);
        EXPECT_NEAR(near::kPi / 2, a.limits[1] - a.limits[0], 1e-9);
        std::vector<double> s = eval(f, 0), e = eval(f, 1);
        const bool forward = std::fabs(s[1]) < 1e-6;  // starts on the X axis
        near::expect_near(forward ? std::vector<double>{5, 0, 0} : std::vector<double>{0, 5, 0},
                          std::vector<double>(s.begin(), s.begin() + 3), 1e-9);
        near::expect_near(forward ? std::vector<double>{0, 5, 0} : std::vector<double>{5, 0, 0},
                          std::vector<double>(e.begin(), e.begin() + 3), 1e-9);
        near::expect_near(r.kept1, line_data(curves[0]), 1e-9);
        near::expect_near(r.kept2, line_data(curves[1]), 1e-9);
    }
}

TEST_F(CurveFilletTest, AFilletFromAPointTrimsOnlyTheLine) {
    const double xyz[3] = {3, 4, 0};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &p));
    const zy_tag_t curves[2] = {p, line(0, 0, 10, 0)};
    const double hint[3] = {8, 5, 0};
    const int trim[2] = {1, 1};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_fillet(0, curves, hint, 5, trim, nullptr, &f));
    const double cx = 3 + std::sqrt(24.0);
    near::expect_near({cx, 5, 0}, near::v(arc_data(f).center, 3), 1e-9);
    near::expect_near({cx, 0, 0, 10, 0, 0}, line_data(curves[1]), 1e-9);
    double back[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(p, back));
    near::expect_near({3, 4, 0}, near::v(back, 3), 0);
    // Without trims nothing but the arc changes.
    const zy_tag_t untrimmed[2] = {line(0, 0, 10, 0), line(0, 0, 0, 10)};
    const int none[2] = {0, 0};
    ASSERT_EQ(0, ZY_CURVE_create_fillet(0, untrimmed, hint, 2, none, nullptr, &f));
    near::expect_near({0, 0, 0, 10, 0, 0}, line_data(untrimmed[0]), 0);
    near::expect_near({2, 2, 0}, near::v(arc_data(f).center, 3), 1e-9);
}

TEST_F(CurveFilletTest, RefusedFilletsMakeAndChangeNothing) {
    const zy_tag_t lines[2] = {line(0, 0, 10, 0), line(0, 0, 0, 10)};
    const zy_tag_t skew[2] = {line(0, 0, 10, 0), line(0, 5, 0, 10, 10)};
    const zy_tag_t parallel[2] = {line(0, 0, 10, 0), line(0, 20, 10, 20)};
    zy_tag_t deleted = line(3, 3, 4, 4);
    ASSERT_EQ(0, ZY_OBJ_delete_object(deleted));
    zy_tag_t matrix = NULL_TAG;
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &matrix));
    ZY_CURVE_conic_t c = {matrix, 2, 0, 0, 1.5, {0, 0, 0}, 3, 2};
    zy_tag_t ellipse = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_conic(&c, &ellipse));
    const zy_tag_t with_conic[2] = {ellipse, line(-10, 5, 10, 5)};
    const zy_tag_t with_deleted[2] = {lines[0], deleted};
    const zy_tag_t with_matrix[2] = {matrix, lines[1]};
    const double hint[3] = {4, 4, 0};
    const int trim[2] = {1, 1};
    const int bad_trim[2] = {1, 2};
    struct Row {
        const char* what;
        int type;
        const zy_tag_t* curves;
        double radius;
        const int* trim;
        int code;
    };
    const Row rows[] = {
        {"fillet type 1", 1, lines, 5, trim, ZY_ERR_ARG_1},
        {"trim option 2", 0, lines, 5, bad_trim, ZY_ERR_ARG_7},
        {"no trim options", 0, lines, 5, nullptr, ZY_ERR_ARG_7},
        {"a deleted curve", 0, with_deleted, 5, trim, ZY_ERR_ARG_2},
        {"a matrix as curve", 0, with_matrix, 5, trim, ZY_ERR_ARG_2},
        {"no curves", 0, nullptr, 5, trim, ZY_ERR_ARG_2},
        {"radius 0", 0, lines, 0, trim, ZY_CURVE_err_fillet_radius},
        {"radius not finite", 0, lines, NAN, trim, ZY_CURVE_err_fillet_radius},
        {"skew lines", 0, skew, 5, trim, ZY_CURVE_err_fillet_plane},
        {"parallel lines too far apart", 0, parallel, 5, trim, ZY_CURVE_err_fillet_none},
        {"a conic cannot be trimmed", 0, with_conic, 2, trim, ZY_CURVE_err_trim_failed},
    };
    const size_t arcs = count(ZY_arc_type), matrices = count(ZY_matrix_type);
    const int marks = UNDO_QV_ask_number_of_marks(2);
    for (const Row& r : rows) {
        zy_tag_t f = 77;
        EXPECT_EQ(r.code, ZY_CURVE_create_fillet(r.type, r.curves, hint, r.radius, r.trim, nullptr, &f)) << r.what;
        EXPECT_EQ(NULL_TAG, f) << r.what;
    }
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_CURVE_create_fillet(0, lines, nullptr, 5, trim, nullptr, nullptr));
    EXPECT_EQ(arcs, count(ZY_arc_type));
    EXPECT_EQ(matrices, count(ZY_matrix_type));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    near::expect_near({-10, 5, 0, 10, 5, 0}, line_data(with_conic[1]), 0);
    near::expect_near({0, 0, 0, 10, 0, 0}, line_data(lines[0]), 0);
}

TEST_F(CurveFilletTest, BridgeEndsMatchPointsTangentsAndCurvatures) {
    const zy_tag_t lines[2] = {line(0, 0, 10, 0), line(20, 5, 30, 5)};
    const double parms[2] = {1, 0};
    for (int reverse : {0, 1}) {
        const int flags[2] = {0, reverse};
        zy_tag_t b = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_bridge_curve(0, lines, parms, flags, &b));
        const std::vector<double> s = eval(b, 0), e = eval(b, 1);
        near::expect_near({10, 0, 0}, std::vector<double>(s.begin(), s.begin() + 3), 1e-12);
        near::expect_near({20, 5, 0}, std::vector<double>(e.begin(), e.begin() + 3), 1e-12);
        near::expect_near({1, 0, 0}, unit({s[3], s[4], s[5]}), 1e-12);
        near::expect_near({reverse ? -1.0 : 1.0, 0, 0}, unit({e[3], e[4], e[5]}), 1e-12);
    }
    // Curvature continuity (continuity 2 acts as 1): the arcs' curvatures.
    const zy_tag_t arcs[2] = {arc(0, 0, 4, 0, near::kPi / 2), arc(20, 0, 2, near::kPi / 2, near::kPi)};
    for (int continuity : {1, 2}) {
        const int flags[2] = {0, 0};
        const double at[2] = {0.5, 0.25};
        zy_tag_t b = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_bridge_curve(continuity, arcs, at, flags, &b));
        const std::vector<double> s = eval(b, 0), e = eval(b, 1);
        const std::vector<double> a0 = eval(arcs[0], 0.5), a1 = eval(arcs[1], 0.25);
        near::expect_near(std::vector<double>(a0.begin(), a0.begin() + 3), std::vector<double>(s.begin(), s.begin() + 3),
                          1e-12);
        near::expect_near(std::vector<double>(a1.begin(), a1.begin() + 3), std::vector<double>(e.begin(), e.begin() + 3),
                          1e-12);
        near::expect_near(unit({a0[3], a0[4], a0[5]}), unit({s[3], s[4], s[5]}), 1e-12);
        near::expect_near(curvature(a0), curvature(s), 1e-9);
        near::expect_near(curvature(a1), curvature(e), 1e-9);
    }
}

TEST_F(CurveFilletTest, RefusedBridgesMakeNothing) {
    const double xyz[3] = {1, 1, 0};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &p));
    zy_tag_t l = line(0, 0, 10, 0);
    const zy_tag_t with_point[2] = {l, p};
    const zy_tag_t point_first[2] = {p, l};
    const zy_tag_t same[2] = {l, l};
    const double parms[2] = {1, 0};
    const double same_end[2] = {1, 1};
    const int flags[2] = {0, 0};
    const size_t splines = count(ZY_spline_type);
    const int marks = UNDO_QV_ask_number_of_marks(2);
    zy_tag_t b = 77;
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_CURVE_create_bridge_curve(0, with_point, parms, flags, &b));
    EXPECT_EQ(NULL_TAG, b);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CURVE_create_bridge_curve(0, point_first, parms, flags, &b));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CURVE_create_bridge_curve(0, nullptr, parms, flags, &b));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_CURVE_create_bridge_curve(0, same, nullptr, flags, &b));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_CURVE_create_bridge_curve(0, same, parms, nullptr, &b));
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_CURVE_create_bridge_curve(0, same, parms, flags, nullptr));
    EXPECT_EQ(ZY_CURVE_err_degenerate, ZY_CURVE_create_bridge_curve(0, same, same_end, flags, &b));
    EXPECT_EQ(splines, count(ZY_spline_type));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
}

}  // namespace zyt_curve_fillet_test
