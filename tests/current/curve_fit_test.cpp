// Splines through points: the fit meets every point, slope and curvature
// at its parameter; the counts and values it refuses; closed definitions
// read back; the defining data saved, reopened and out of step after
// another edit; a figure eight crosses itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "host/undo/undo.h"
#include "near.h"
#include "part_fixture.h"
#include "spline_record.h"
#include "zy_curve.h"
#include "zy_eval.h"

namespace zyt_curve_fit_test {

namespace {
using Pts = std::vector<ZY_CURVE_pt_slope_crvatr_t>;

ZY_CURVE_pt_slope_crvatr_t pt(double x, double y, double z) {
    ZY_CURVE_pt_slope_crvatr_t p = {{x, y, z}, -1, {0, 0, 0}, -1, {0, 0, 0}};
    return p;
}
Pts five() { return {pt(0, 0, 0), pt(1, 2, 0), pt(3, 3, 1), pt(5, 1, 0), pt(7, 2, 2)}; }

struct Derivs {
    double p[3], d1[3], d2[3];
};

class CurveFitTest : public NewPartTest {
protected:
    zy_tag_t fit(int degree, int periodic, const Pts& pts, const double* params = nullptr, int save = 1,
                 int code = 0) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(code, ZY_CURVE_create_spline_thru_pts(degree, periodic, static_cast<int>(pts.size()), pts.data(),
                                                        params, save, &s));
        return s;
    }
    Derivs eval(zy_tag_t s, double t) {
        ZY_EVAL_p_t e = nullptr;
        Derivs d{};
        EXPECT_EQ(0, ZY_EVAL_initialize(s, &e));
        double der[6];
        EXPECT_EQ(0, ZY_EVAL_evaluate(e, 2, t, d.p, der));
        std::copy(der, der + 3, d.d1);
        std::copy(der + 3, der + 6, d.d2);
        ZY_EVAL_free(e);
        return d;
    }
    // The curvature vector of first and second derivatives.
    static std::vector<double> curvature(const Derivs& d) {
        const double* a = d.d1;
        const double* b = d.d2;
        const double s2 = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
        const double ab = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        std::vector<double> k(3);
        for (int i = 0; i < 3; ++i) k[i] = (b[i] - ab / s2 * a[i]) / s2;
        return k;
    }
    // Reads the defining data back.
    void ask(zy_tag_t s, int* degree, int* periodic, Pts* pts, std::vector<double>* params, int code = 0) {
        int n = 0;
        ZY_CURVE_pt_slope_crvatr_t* p = nullptr;
        double* t = nullptr;
        ASSERT_EQ(code, ZY_CURVE_ask_spline_thru_pts(s, degree, periodic, &n, &p, &t));
        if (code) return;
        pts->assign(p, p + n);
        params->assign(t, t + n + *periodic);
        ZY_free(p);
        ZY_free(t);
    }
};
}  // namespace

TEST_F(CurveFitTest, ASplinePassesThroughEachPointAtItsParameter) {
    const Pts pts = five();
    const double params[5] = {0, 0.2, 0.45, 0.7, 1};
    for (int degree : {1, 2, 3, 4}) {
        for (const double* t : {static_cast<const double*>(nullptr), params}) {
            zy_tag_t s = fit(degree, 0, pts, t);
            int d = 0, per = -1;
            Pts back;
            std::vector<double> tb;
            ask(s, &d, &per, &back, &tb);
            EXPECT_EQ(degree, d);
            EXPECT_EQ(0, per);
            ASSERT_EQ(5u, tb.size());
            if (t) near::expect_near(near::v(params, 5), tb, 0);
            EXPECT_EQ(0.0, tb.front());
            EXPECT_EQ(1.0, tb.back());
            for (int i = 0; i < 5; ++i)
                near::expect_near(near::v(pts[i].point, 3), near::v(eval(s, tb[i]).p, 3), 1e-9);
        }
    }
}

TEST_F(CurveFitTest, SlopesAndCurvaturesAreMetAtTheirPoints) {
    Pts pts = five();
    // A derivative at the start, a curvature vector in the middle, a second
    // derivative at the end.
    pts[0].slope_type = 0;
    pts[0].slope[0] = 3, pts[0].slope[1] = 0, pts[0].slope[2] = 1;
    pts[2].slope_type = 0;
    pts[2].slope[0] = 8, pts[2].slope[1] = 0, pts[2].slope[2] = 0;
    pts[2].crvatr_type = 2;
    pts[2].crvatr[0] = 0.5, pts[2].crvatr[1] = -0.25, pts[2].crvatr[2] = 0;  // part along the slope ignored
    pts[4].slope_type = 0;
    pts[4].slope[0] = 5, pts[4].slope[1] = 5, pts[4].slope[2] = 0;
    pts[4].crvatr_type = 1;
    pts[4].crvatr[0] = 1, pts[4].crvatr[1] = -2, pts[4].crvatr[2] = 3;
    const double params[5] = {0, 0.25, 0.5, 0.75, 1};
    zy_tag_t s = fit(5, 0, pts, params);
    ASSERT_NE(NULL_TAG, s);
    for (int i = 0; i < 5; ++i) near::expect_near(near::v(pts[i].point, 3), near::v(eval(s, params[i]).p, 3), 1e-9);
    near::expect_near({3, 0, 1}, near::v(eval(s, 0).d1, 3), 1e-8);
    const Derivs mid = eval(s, 0.5);
    near::expect_near({8, 0, 0}, near::v(mid.d1, 3), 1e-8);
    near::expect_near({0, -0.25, 0}, curvature(mid), 1e-9);
    const Derivs end = eval(s, 1);
    near::expect_near({5, 5, 0}, near::v(end.d1, 3), 1e-8);
    near::expect_near({1, -2, 3}, near::v(end.d2, 3), 1e-7);
}

TEST_F(CurveFitTest, DirectionsAndAutomaticSlopesReadBackAsTheSlopesUsed) {
    Pts pts = five();
    pts[0].slope_type = 1;  // a direction: its length is not used
    pts[0].slope[1] = 10;
    pts[3].slope_type = 2;  // automatic
    zy_tag_t s = fit(3, 0, pts);
    int d, per;
    Pts back;
    std::vector<double> t;
    ask(s, &d, &per, &back, &t);
    EXPECT_EQ(1, back[0].slope_type);
    EXPECT_EQ(2, back[3].slope_type);
    EXPECT_EQ(-1, back[1].slope_type);
    EXPECT_EQ(-1, back[1].crvatr_type);
    // The direction at the chord speed: the chords' length over [0, 1].
    double chords = 0;
    for (int i = 1; i < 5; ++i)
        chords += std::sqrt(std::pow(pts[i].point[0] - pts[i - 1].point[0], 2) +
                            std::pow(pts[i].point[1] - pts[i - 1].point[1], 2) +
                            std::pow(pts[i].point[2] - pts[i - 1].point[2], 2));
    near::expect_near({0, chords, 0}, near::v(back[0].slope, 3), 1e-12);
    near::expect_near(near::v(back[0].slope, 3), near::v(eval(s, 0).d1, 3), 1e-8);
    near::expect_near(near::v(back[3].slope, 3), near::v(eval(s, t[3]).d1, 3), 1e-8);
    // Fitting the data read back gives the same curve.
    zy_tag_t again = fit(3, 0, back, t.data());
    for (double u : {0.1, 0.5, 0.9}) near::expect_near(near::v(eval(s, u).p, 3), near::v(eval(again, u).p, 3), 1e-9);
}

TEST_F(CurveFitTest, RefusedDataLeaveTheModelAsItWas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* what;
        int degree, periodic;
        Pts pts;
        std::vector<double> params;
        int code;
    };
    Pts curv_no_slope = five();
    curv_no_slope[2].crvatr_type = 1;
    Pts coincident = five();
    coincident[2] = coincident[1];
    Pts not_finite = five();
    not_finite[3].point[1] = nan;
    Pts slope_nan = five();
    slope_nan[1].slope_type = 0;
    slope_nan[1].slope[0] = nan;
    Pts bad_slope_type = five();
    bad_slope_type[1].slope_type = 3;
    Pts bad_curv_type = five();
    bad_curv_type[1].slope_type = 0;
    bad_curv_type[1].slope[0] = 1;
    bad_curv_type[1].crvatr_type = 0;
    Pts zero_dir = five();
    zero_dir[1].slope_type = 1;
    Pts slope_degree1 = five();
    slope_degree1[1].slope_type = 0;
    slope_degree1[1].slope[0] = 1;
    Pts curv_degree2 = five();
    curv_degree2[1].slope_type = 0;
    curv_degree2[1].slope[0] = 1;
    curv_degree2[1].crvatr_type = 1;
    const std::vector<Row> rows = {
        {"degree 0", 0, 0, five(), {}, ZY_ERR_ARG_1},
        {"periodicity 2", 3, 2, five(), {}, ZY_ERR_ARG_2},
        {"one point", 1, 0, {pt(0, 0, 0)}, {}, ZY_ERR_ARG_3},
        {"curvature without slope", 3, 0, curv_no_slope, {}, ZY_CURVE_err_fit_no_slope},
        {"degree above the points", 5, 0, five(), {}, ZY_CURVE_err_fit_too_few},
        {"degree 26", 26, 0, five(), {}, ZY_CURVE_err_fit_degree},
        {"coincident points", 3, 0, coincident, {}, ZY_CURVE_err_fit_coincident},
        {"non-finite point", 3, 0, not_finite, {}, ZY_CURVE_err_fit_not_finite},
        {"non-finite slope", 3, 0, slope_nan, {}, ZY_CURVE_err_fit_not_finite},
        {"non-finite parameter", 3, 0, five(), {0, 0.1, nan, 0.8, 1}, ZY_CURVE_err_fit_not_finite},
        {"parameters not increasing", 3, 0, five(), {0, 0.5, 0.4, 0.8, 1}, ZY_CURVE_err_fit_parameters},
        {"unknown slope type", 3, 0, bad_slope_type, {}, 3000004},
        {"unknown curvature type", 3, 0, bad_curv_type, {}, 3000004},
        {"direction of no length", 3, 0, zero_dir, {}, ZY_CURVE_err_fit_slope},
        {"slope with degree 1", 1, 0, slope_degree1, {}, ZY_CURVE_err_fit_slope},
        {"curvature with degree 2", 2, 0, curv_degree2, {}, ZY_CURVE_err_fit_curvature},
    };
    const int marks = UNDO_QV_ask_number_of_marks(2);
    for (const Row& r : rows) {
        zy_tag_t s = 77;
        EXPECT_EQ(r.code, ZY_CURVE_create_spline_thru_pts(r.degree, r.periodic, static_cast<int>(r.pts.size()),
                                                          r.pts.data(), r.params.empty() ? nullptr : r.params.data(),
                                                          1, &s))
            << r.what;
        EXPECT_EQ(77u, s) << r.what;
    }
    EXPECT_TRUE(objects_of_type(ZY_spline_type).empty());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    const Pts pts = five();
    zy_tag_t s = NULL_TAG;
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_CURVE_create_spline_thru_pts(3, 0, 5, nullptr, nullptr, 1, &s));
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_CURVE_create_spline_thru_pts(3, 0, 5, pts.data(), nullptr, 1, nullptr));
    EXPECT_EQ("Too few points and conditions for the degree", fail_text(ZY_CURVE_err_fit_too_few));
}

TEST_F(CurveFitTest, AClosedSplineReadsBackItsPointsAndTheClosingParameter) {
    const Pts four = {pt(0, 0, 0), pt(4, 0, 0), pt(4, 3, 0), pt(0, 3, 1)};
    Pts closed_explicitly = four;
    closed_explicitly.push_back(four[0]);
    for (const Pts& pts : {four, closed_explicitly}) {
        zy_tag_t s = fit(3, 1, pts);
        int d = 0, per = 0;
        Pts back;
        std::vector<double> t;
        ask(s, &d, &per, &back, &t);
        EXPECT_EQ(1, per);
        ASSERT_EQ(4u, back.size());
        ASSERT_EQ(5u, t.size());
        EXPECT_EQ(1.0, t.back());
        for (int i = 0; i < 4; ++i) {
            near::expect_near(near::v(four[i].point, 3), near::v(back[i].point, 3), 0);
            near::expect_near(near::v(four[i].point, 3), near::v(eval(s, t[i]).p, 3), 1e-9);
        }
        // Closed and smooth across its closing point.
        const Derivs a = eval(s, t.front()), b = eval(s, t.back());
        near::expect_near(near::v(a.p, 3), near::v(b.p, 3), 1e-9);
        near::expect_near(near::v(a.d1, 3), near::v(b.d1, 3), 1e-7);
        double range[2];
        int periodicity = -1;
        ASSERT_EQ(0, ZY_CURVE_ask_parameterization(s, range, &periodicity));
        EXPECT_EQ(1, periodicity);
    }
    // Given parameters: the closing point's follows at their speed.
    const double params[4] = {0, 4, 7, 11};
    zy_tag_t s = fit(3, 1, four, params);
    int d, per;
    Pts back;
    std::vector<double> t;
    ask(s, &d, &per, &back, &t);
    near::expect_near({0, 4, 7, 11, 11 + std::sqrt(10.0) * 11 / (7 + std::sqrt(17.0))}, t, 1e-12);
}

// A closed fit starts and ends (its seam) at its first point, at parameter
// 0, whatever its degree and the spacing of its points; its record is the
// same curve clamped at that seam, which makes the curve again.
TEST_F(CurveFitTest, AClosedFitStartsAtItsFirstPointAndItsRecordMakesItAgain) {
    const Pts six = {pt(10, 0, 0), pt(6, 7, 0), pt(-3, 9, 0), pt(-9, 1, 0), pt(-4, -8, 0), pt(5, -6, 0)};
    const Pts circle = {pt(10, 0, 0), pt(0, 10, 0), pt(-10, 0, 0), pt(0, -10, 0)};
    for (const Pts* pts : {&six, &circle})
        for (int degree = 2; degree <= 3; ++degree) {
            SCOPED_TRACE(testing::Message() << pts->size() << " points, degree " << degree);
            const std::vector<double> first = near::v((*pts)[0].point, 3);
            zy_tag_t s = fit(degree, 1, *pts);
            ZY_EVAL_p_t e = nullptr;
            double limits[2] = {-1, -1};
            ASSERT_EQ(0, ZY_EVAL_initialize(s, &e));
            ASSERT_EQ(0, ZY_EVAL_ask_limits(e, limits));
            ZY_EVAL_free(e);
            EXPECT_EQ(0.0, limits[0]);
            EXPECT_NEAR(1.0, limits[1], 1e-14);
            near::expect_near(first, near::v(eval(s, limits[0]).p, 3), 1e-12);
            near::expect_near(first, near::v(eval(s, limits[1]).p, 3), 1e-9);
            const zy_tag_t copy = spline_from_its_record(s, [&](const ZY_CURVE_spline_t& r) {
                EXPECT_EQ(0.0, r.start_param);
                EXPECT_EQ(1.0, r.end_param);
                for (int i = 0; i < r.order; ++i) {
                    EXPECT_EQ(0.0, r.knots[i]) << i;
                    EXPECT_EQ(1.0, r.knots[r.num_poles + i]) << i;
                }
                near::expect_near(first, near::v(r.poles, 3), 1e-9);
                near::expect_near(first, near::v(r.poles + 4 * (r.num_poles - 1), 3), 1e-9);
            });
            ASSERT_NE(NULL_TAG, copy);
            for (int k = 0; k <= 20; ++k)
                near::expect_near(near::v(eval(s, k / 20.0).p, 3), near::v(eval(copy, k / 20.0).p, 3), 1e-9);
        }
}

TEST_F(CurveFitTest, DefiningDataAreKeptOnlyWhenAsked) {
    zy_tag_t s = fit(3, 0, five(), nullptr, 0);
    int d, per;
    Pts back;
    std::vector<double> t;
    ask(s, &d, &per, &back, &t, ZY_CURVE_err_no_defining_data);
    unsigned char in_sync = 9;
    EXPECT_EQ(0, ZY_CURVE_is_spline_in_sync(s, &in_sync));
    EXPECT_EQ(1, in_sync);
    // Inquiries of other objects.
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ask(line, &d, &per, &back, &t, ZY_CURVE_err_wrong_kind);
    in_sync = 9;
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_is_spline_in_sync(line, &in_sync));
    EXPECT_EQ(1, in_sync);
    unsigned char self = 9;
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_is_spline_self_int(line, &self));
    EXPECT_EQ(ZY_CURVE_err_wrong_kind, ZY_CURVE_is_spline_in_sync(12345, &in_sync));
    ask(12345, &d, &per, &back, &t, ZY_CURVE_err_no_object);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_CURVE_is_spline_in_sync(s, nullptr));
}

TEST_F(CurveFitTest, AnEditRefitsTheSplineAndKeepsItsTag) {
    zy_tag_t s = fit(3, 0, five());
    Pts moved = five();
    moved[2].point[2] = 4;
    ASSERT_EQ(0, ZY_CURVE_edit_spline_thru_pts(s, 3, 0, 5, moved.data(), nullptr, 1));
    int d, per;
    Pts back;
    std::vector<double> t;
    ask(s, &d, &per, &back, &t);
    EXPECT_EQ(4.0, back[2].point[2]);
    near::expect_near(near::v(moved[2].point, 3), near::v(eval(s, t[2]).p, 3), 1e-9);
    // Refused edits change nothing, and leave no mark.
    const int marks = UNDO_QV_ask_number_of_marks(2);
    EXPECT_EQ(ZY_CURVE_err_no_point_data, ZY_CURVE_edit_spline_thru_pts(s, 3, 0, 5, nullptr, nullptr, 1));
    EXPECT_EQ(ZY_CURVE_err_fit_degree, ZY_CURVE_edit_spline_thru_pts(s, 0, 0, 5, moved.data(), nullptr, 1));
    EXPECT_EQ(ZY_CURVE_err_fit_too_few, ZY_CURVE_edit_spline_thru_pts(s, 3, 0, 1, moved.data(), nullptr, 1));
    EXPECT_EQ(ZY_CURVE_err_fit_too_few, ZY_CURVE_edit_spline_thru_pts(s, 3, 0, -4, moved.data(), nullptr, 1));
    EXPECT_EQ(ZY_CURVE_err_fit_periodicity, ZY_CURVE_edit_spline_thru_pts(s, 3, 7, 5, moved.data(), nullptr, 1));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    ask(s, &d, &per, &back, &t);
    EXPECT_EQ(4.0, back[2].point[2]);
    // Without keeping the data, a spline in step drops them.
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before", &error);
    ASSERT_EQ(0, ZY_CURVE_edit_spline_thru_pts(s, 3, 0, 5, five().data(), nullptr, 0));
    ask(s, &d, &per, &back, &t, ZY_CURVE_err_no_defining_data);
    // An undo brings them back.
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, UNDO_QV_delete_mark(mark, nullptr));
    ask(s, &d, &per, &back, &t);
    EXPECT_EQ(4.0, back[2].point[2]);
}

TEST_F(CurveFitTest, DefiningDataComeBackAfterReopen) {
    Pts pts = five();
    pts[1].slope_type = 0;
    pts[1].slope[0] = 2;
    pts[1].crvatr_type = 2;
    pts[1].crvatr[1] = 0.1;
    zy_tag_t s = fit(3, 0, pts);
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> splines = objects_of_type(ZY_spline_type);
    ASSERT_EQ(1u, splines.size());
    int d, per;
    Pts back;
    std::vector<double> t;
    ask(splines[0], &d, &per, &back, &t);
    EXPECT_EQ(3, d);
    ASSERT_EQ(5u, back.size());
    EXPECT_EQ(0, back[1].slope_type);
    EXPECT_EQ(2, back[1].crvatr_type);
    near::expect_near({0, 0.1, 0}, near::v(back[1].crvatr, 3), 0);
    (void)s;
}

TEST_F(CurveFitTest, AFigureEightCrossesItself) {
    const Pts eight = {pt(0, 0, 0), pt(2, 1, 0), pt(4, 0, 0), pt(2, -1, 0), pt(0, 0, 0) /* closing */};
    // A figure eight through its crossing: around one loop, through the
    // middle, around the other.
    const Pts figure = {pt(0, 0, 0), pt(-2, 1, 0), pt(-4, 0, 0), pt(-2, -1, 0), pt(0, 0, 0),
                        pt(2, 1, 0),  pt(4, 0, 0),  pt(2, -1, 0)};
    zy_tag_t loop = fit(3, 1, eight);
    zy_tag_t f8 = fit(3, 1, figure);
    zy_tag_t open = fit(3, 0, five());
    unsigned char self = 9;
    ASSERT_EQ(0, ZY_CURVE_is_spline_self_int(f8, &self));
    EXPECT_EQ(1, self);
    ASSERT_EQ(0, ZY_CURVE_is_spline_self_int(loop, &self));
    EXPECT_EQ(0, self);
    ASSERT_EQ(0, ZY_CURVE_is_spline_self_int(open, &self));
    EXPECT_EQ(0, self);
}

}  // namespace zyt_curve_fit_test
