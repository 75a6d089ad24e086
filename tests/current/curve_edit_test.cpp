// Curve edits: points of a spline moved, curves trimmed at a bounding
// object, a spline refitted to a template's knots, lengths set; refused
// edits leave the curve and the undo list as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "host/undo/undo.h"
#include "near.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_csys.h"
#include "zy_eval.h"
#include "zy_obj.h"

namespace zyt_curve_edit_test {

namespace {
using Pts = std::vector<ZY_CURVE_pt_slope_crvatr_t>;

class CurveEditTest : public NewPartTest {
protected:
    zy_tag_t line(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    std::vector<double> line_data(zy_tag_t l) {
        ZY_CURVE_line_t d;
        EXPECT_EQ(0, ZY_CURVE_ask_line_data(l, &d));
        return {d.start_point[0], d.start_point[1], d.start_point[2], d.end_point[0], d.end_point[1], d.end_point[2]};
    }
    zy_tag_t spline(int save = 1) {
        Pts pts;
        const double xy[5][2] = {{0, 0}, {2, 1}, {4, 0}, {6, -1}, {8, 0}};
        for (auto& p : xy) pts.push_back({{p[0], p[1], 0}, -1, {0, 0, 0}, -1, {0, 0, 0}});
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_spline_thru_pts(3, 0, 5, pts.data(), nullptr, save, &s));
        return s;
    }
    double length(zy_tag_t c) {
        double l = -1;
        EXPECT_EQ(0, ZY_CURVE_ask_arc_length(c, 0, 1, ZY_CURVE_UNIT_PART, &l));
        return l;
    }
    std::vector<double> at(zy_tag_t c, double t) {
        double p[3];
        EXPECT_EQ(0, ZY_CURVE_evaluate_curve(c, t, 0, p));
        return near::v(p, 3);
    }
    std::vector<double> knots(zy_tag_t c) {
        ZY_EVAL_p_t e = nullptr;
        EXPECT_EQ(0, ZY_EVAL_initialize(c, &e));
        int n = 0;
        double* k = nullptr;
        EXPECT_EQ(0, ZY_EVAL_ask_spline_knots(e, &n, &k));
        std::vector<double> out(k, k + n);
        ZY_free(k);
        ZY_EVAL_free(e);
        return out;
    }
    std::vector<double> poles(zy_tag_t c) {
        ZY_EVAL_p_t e = nullptr;
        EXPECT_EQ(0, ZY_EVAL_initialize(c, &e));
        int n = 0;
        double* p = nullptr;
        EXPECT_EQ(0, ZY_EVAL_ask_spline_control_pts(e, &n, &p));
        std::vector<double> out(p, p + 4 * n);
        ZY_free(p);
        ZY_EVAL_free(e);
        return out;
    }
    bool in_sync(zy_tag_t s) {
        unsigned char f = 9;
        EXPECT_EQ(0, ZY_CURVE_is_spline_in_sync(s, &f));
        return f == 1;
    }
};
}  // namespace

TEST_F(CurveEditTest, MovedPolesPutTheSplineOutOfStep) {
    zy_tag_t s = spline();
    EXPECT_TRUE(in_sync(s));
    const int index = 2;
    const double to[3] = {4, 5, 1};
    ZY_CURVE_BCMMCP_t move = {1, 0, &index, nullptr, to};
    ASSERT_EQ(0, ZY_CURVE_edit_move_mult_points(s, &move));
    std::vector<double> p = poles(s);
    near::expect_near({4, 5, 1, 1}, std::vector<double>(p.begin() + 8, p.begin() + 12), 0);
    EXPECT_FALSE(in_sync(s));
    // The defining data stay, out of step.
    int d, per, n;
    ZY_CURVE_pt_slope_crvatr_t* pts = nullptr;
    double* t = nullptr;
    ASSERT_EQ(0, ZY_CURVE_ask_spline_thru_pts(s, &d, &per, &n, &pts, &t));
    ZY_free(pts);
    ZY_free(t);
}

TEST_F(CurveEditTest, MovedPointsAreMetAtTheirParameters) {
    zy_tag_t s = spline();
    double range[2];
    int periodicity;
    ASSERT_EQ(0, ZY_CURVE_ask_parameterization(s, range, &periodicity));
    const double params[2] = {0.3, 0.8};
    const double to[6] = {2, 3, 0, 6, -3, 1};
    ZY_CURVE_BCMMCP_t move = {2, 1, nullptr, params, to};
    ASSERT_EQ(0, ZY_CURVE_edit_move_mult_points(s, &move));
    ZY_EVAL_p_t e = nullptr;
    ASSERT_EQ(0, ZY_EVAL_initialize(s, &e));
    for (int i = 0; i < 2; ++i) {
        double p[3];
        ASSERT_EQ(0, ZY_EVAL_evaluate(e, 0, params[i], p, nullptr));
        near::expect_near(near::v(to + 3 * i, 3), near::v(p, 3), 1e-9);
    }
    ZY_EVAL_free(e);
}

TEST_F(CurveEditTest, RefusedPointMovesChangeNothing) {
    zy_tag_t s = spline();
    const std::vector<double> before = poles(s);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int idx[2] = {1, 1};
    const int far_idx = 40;
    const double params[2] = {0.5, 0.5};
    const double out_param = 7;
    const double to[6] = {1, 1, 1, 2, 2, 2};
    const double bad_to[3] = {1, nan, 1};
    struct Row {
        const char* what;
        ZY_CURVE_BCMMCP_t rec;
        int code;
    };
    const Row rows[] = {
        {"no points", {0, 0, idx, nullptr, to}, ZY_ERR_ARG_1},
        {"no indices", {1, 0, nullptr, nullptr, to}, ZY_ERR_ARG_1},
        {"no new points", {1, 1, nullptr, params, nullptr}, ZY_ERR_ARG_1},
        {"pole out of range", {1, 0, &far_idx, nullptr, to}, ZY_CURVE_err_bad_point},
        {"parameter out of range", {1, 1, nullptr, &out_param, to}, ZY_CURVE_err_bad_point},
        {"the same pole twice", {2, 0, idx, nullptr, to}, ZY_CURVE_err_move_failed},
        {"the same parameter twice", {2, 1, nullptr, params, to}, ZY_CURVE_err_move_failed},
        {"a point not finite", {1, 0, idx, nullptr, bad_to}, ZY_CURVE_err_move_failed},
        {"unknown method", {1, 7, idx, params, to}, ZY_CURVE_err_move_failed},
    };
    const int marks = UNDO_QV_ask_number_of_marks(2);
    for (const Row& r : rows) EXPECT_EQ(r.code, ZY_CURVE_edit_move_mult_points(s, &r.rec)) << r.what;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CURVE_edit_move_mult_points(s, nullptr));
    ZY_CURVE_BCMMCP_t ok = {1, 0, idx, nullptr, to};
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_edit_move_mult_points(line(0, 0, 1, 0), &ok));
    EXPECT_EQ(ZY_CURVE_err_no_object, ZY_CURVE_edit_move_mult_points(99999, &ok));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_EQ(before, poles(s));
    EXPECT_TRUE(in_sync(s));
}

TEST_F(CurveEditTest, ALineTrimmedAtACrossingLineEndsAtTheCrossing) {
    const double help[3] = {3, 0, 0};
    struct Row {
        double keep[3];
        int option;
        std::vector<double> expected;
    };
    const Row rows[] = {
        {{8, 0, 0}, 0, {3, 0, 0, 10, 0, 0}},
        {{8, 0, 0}, 1, {0, 0, 0, 3, 0, 0}},
        {{1, 0.5, 0}, 0, {0, 0, 0, 3, 0, 0}},
    };
    for (const Row& r : rows) {
        zy_tag_t l = line(0, 0, 10, 0);
        zy_tag_t cross = line(3, -5, 3, 5);
        ASSERT_EQ(0, ZY_CURVE_edit_trim_curve(l, cross, r.keep, help, r.option));
        near::expect_near(r.expected, line_data(l), 1e-12);
    }
    // Bound by a point: the curve's closest point to it.
    zy_tag_t l = line(0, 0, 10, 0);
    const double xyz[3] = {4, 2, 0};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &p));
    const double keep[3] = {1, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_trim_curve(l, p, keep, keep, 0));
    near::expect_near({0, 0, 0, 4, 0, 0}, line_data(l), 1e-12);
    // A spline trimmed by a line through it.
    zy_tag_t s = spline();
    zy_tag_t cut = line(5, -3, 5, 3);
    const double near_cut[3] = {5, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_trim_curve(s, cut, keep, near_cut, 0));
    double range[2];
    int periodicity;
    ASSERT_EQ(0, ZY_CURVE_ask_parameterization(s, range, &periodicity));
    EXPECT_NEAR(5.0, at(s, range[1])[0], 1e-7);
    EXPECT_NEAR(0.0, at(s, range[0])[0], 1e-12);
}

TEST_F(CurveEditTest, RefusedTrimsChangeNothing) {
    zy_tag_t l = line(0, 0, 10, 0);
    zy_tag_t cross = line(3, -5, 3, 5);
    zy_tag_t apart = line(0, 5, 10, 5);
    zy_tag_t deleted = line(1, 1, 2, 2);
    ASSERT_EQ(0, ZY_OBJ_delete_object(deleted));
    const double keep[3] = {8, 0, 0};
    const double nan_pt[3] = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
    const int marks = UNDO_QV_ask_number_of_marks(2);
    EXPECT_EQ(ZY_CURVE_err_trim_failed, ZY_CURVE_edit_trim_curve(l, cross, keep, keep, 2));
    EXPECT_EQ(ZY_CURVE_err_trim_failed, ZY_CURVE_edit_trim_curve(l, apart, keep, keep, 0));
    const double at_start[3] = {0, 0, 0};
    zy_tag_t through_start = line(0, -1, 0, 1);
    EXPECT_EQ(ZY_CURVE_err_trim_failed, ZY_CURVE_edit_trim_curve(l, through_start, keep, at_start, 1));
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_edit_trim_curve(deleted, cross, keep, keep, 0));
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_edit_trim_curve(l, deleted, keep, keep, 0));
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_edit_trim_curve(l, l, keep, keep, 0));
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_edit_trim_curve(part_, cross, keep, keep, 0));
    EXPECT_EQ(ZY_CURVE_err_bad_point, ZY_CURVE_edit_trim_curve(l, cross, nan_pt, keep, 0));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_CURVE_edit_trim_curve(l, cross, nullptr, keep, 0));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_CURVE_edit_trim_curve(l, cross, keep, nullptr, 0));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    near::expect_near({0, 0, 0, 10, 0, 0}, line_data(l), 0);
}

TEST_F(CurveEditTest, ATemplateFitTakesTheTemplatesKnots) {
    zy_tag_t s = spline();
    std::vector<double> k = {0, 0, 0, 0, 0.2, 0.45, 0.7, 1, 1, 1, 1};
    std::vector<double> p;
    for (int i = 0; i < 7; ++i) p.insert(p.end(), {double(i), double(i % 2), 0, 1});
    ZY_CURVE_spline_t rec = {7, 4, 0, k.data(), p.data(), 0, 1};
    zy_tag_t templ = NULL_TAG;
    int ns = 0;
    ZY_CURVE_state_t* st = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_spline(&rec, &templ, &ns, &st));
    ZY_free(st);
    const std::vector<double> start = at(s, 0), end = at(s, 1);
    ZY_CURVE_template_fit_t r = {9, 9, 9, 9};
    ASSERT_EQ(0, ZY_CURVE_edit_with_template(s, templ, &r));
    EXPECT_EQ(0, r.failed);
    EXPECT_EQ(7, r.num_poles);
    EXPECT_LT(r.max_deviation, 0.05);
    EXPECT_LE(r.mean_deviation, r.max_deviation);
    EXPECT_GT(r.max_deviation, 0.0);
    near::expect_near(k, knots(s), 0);
    near::expect_near(start, at(s, 0), 1e-12);
    near::expect_near(end, at(s, 1), 1e-12);
    EXPECT_FALSE(in_sync(s));
}

TEST_F(CurveEditTest, ATemplateOfTooManyPolesIsRefused) {
    zy_tag_t s = spline();
    const std::vector<double> before = poles(s);
    std::vector<double> k(101 + 4), p;
    for (size_t i = 0; i < k.size(); ++i) k[i] = std::min(1.0, std::max(0.0, (double(i) - 3) / 98));
    for (int i = 0; i < 101; ++i) p.insert(p.end(), {double(i), 0, 0, 1});
    ZY_CURVE_spline_t rec = {101, 4, 0, k.data(), p.data(), 0, 1};
    zy_tag_t templ = NULL_TAG;
    int ns = 0;
    ZY_CURVE_state_t* st = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_spline(&rec, &templ, &ns, &st));
    ZY_free(st);
    ZY_CURVE_template_fit_t r = {9, 9, 9, 9};
    const int marks = UNDO_QV_ask_number_of_marks(2);
    EXPECT_EQ(ZY_CURVE_err_template, ZY_CURVE_edit_with_template(s, templ, &r));
    EXPECT_EQ(0.0, r.max_deviation);
    EXPECT_EQ(0.0, r.mean_deviation);
    EXPECT_EQ(0, r.num_poles);
    EXPECT_EQ(0, r.failed);
    EXPECT_EQ(before, poles(s));
    EXPECT_EQ(ZY_CURVE_err_template, ZY_CURVE_edit_with_template(s, line(0, 0, 1, 1), &r));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CURVE_edit_with_template(NULL_TAG, templ, &r));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_CURVE_edit_with_template(s, NULL_TAG, &r));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_CURVE_edit_with_template(s, templ, nullptr));
}

TEST_F(CurveEditTest, LengthsAreSetToFullPrecision) {
    const double target = 12.3456789012;
    // Mode 7 acts as 1 (total); ends 2: the end moves.
    zy_tag_t l = line(1, 1, 4, 5);
    ASSERT_EQ(0, ZY_CURVE_edit_length(l, 7, target, 2, 0));
    EXPECT_NEAR(target, length(l), 1e-12);
    std::vector<double> d = line_data(l);
    near::expect_near({1, 1, 0}, std::vector<double>(d.begin(), d.begin() + 3), 0);
    near::expect_near({1 + 0.6 * target, 1 + 0.8 * target, 0}, std::vector<double>(d.begin() + 3, d.end()), 1e-12);
    // Incremental, both ends: the middle stays.
    ASSERT_EQ(0, ZY_CURVE_edit_length(l, 2, -2, 0, 0));
    EXPECT_NEAR(target - 2, length(l), 1e-12);
    // An arc: radius times its span.
    zy_tag_t wcs_arc = NULL_TAG;
    ZY_CURVE_arc_t a = {NULL_TAG, 0, 1, {0, 0, 0}, 3};
    zy_tag_t m = NULL_TAG;
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &m));
    a.matrix_tag = m;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &wcs_arc));
    ASSERT_EQ(0, ZY_CURVE_edit_length(wcs_arc, 1, target, 1, 0));
    EXPECT_NEAR(target, length(wcs_arc), 1e-12);
    ZY_CURVE_arc_t back;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(wcs_arc, &back));
    EXPECT_NEAR(1.0, back.end_angle, 1e-15);
    // Splines grow and shrink, at either end.
    for (int ends : {0, 1, 2}) {
        for (double want : {target, 20.0, 5.0}) {
            zy_tag_t s = spline();
            ASSERT_EQ(0, ZY_CURVE_edit_length(s, 1, want, ends, 0)) << ends << " " << want;
            EXPECT_NEAR(want, length(s), 1e-9) << ends << " " << want;
        }
    }
}

TEST_F(CurveEditTest, RefusedLengthsChangeNothing) {
    zy_tag_t l = line(0, 0, 10, 0);
    ZY_CURVE_arc_t a = {NULL_TAG, 0, 1, {0, 0, 0}, 3};
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    ZY_CURVE_conic_t c = {a.matrix_tag, 2, 0, 0, 1, {0, 0, 0}, 3, 2};
    zy_tag_t conic = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_conic(&c, &conic));
    const int marks = UNDO_QV_ask_number_of_marks(2);
    EXPECT_EQ(ZY_CURVE_err_degenerate, ZY_CURVE_edit_length(l, 1, 0, 2, 0));
    EXPECT_EQ(ZY_CURVE_err_degenerate, ZY_CURVE_edit_length(l, 2, -10, 2, 0));
    EXPECT_EQ(ZY_CURVE_err_degenerate, ZY_CURVE_edit_length(arc, 1, 3 * 7, 2, 0));
    EXPECT_NE(0, ZY_CURVE_edit_length(l, 1, std::numeric_limits<double>::infinity(), 2, 0));
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_edit_length(conic, 1, 5, 2, 0));
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_edit_length(part_, 1, 5, 2, 0));
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_edit_length(NULL_TAG, 1, 5, 2, 0));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_NEAR(10.0, length(l), 1e-12);
    EXPECT_NEAR(3.0, length(arc), 1e-12);
}

}  // namespace zyt_curve_edit_test
