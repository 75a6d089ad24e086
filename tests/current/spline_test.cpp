// Spline data: created from the caller's record and read back equal,
// refused when inconsistent, repaired in place with a report.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/curve/curve.h"
#include "host/kernel/kernel.h"
#include "near.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_curve.h"

namespace zyt_spline_test {

namespace {
// A cubic with five poles, one of them weighted.
struct Data {
    std::vector<double> knots{0, 0, 0, 0, 0.4, 1, 1, 1, 1};
    std::vector<double> poles{0, 0, 0, 1,  2, 2, 0, 2,  3, 0, 0, 1,  4, 1, 0, 1,  5, 0, 1, 1};
    ZY_CURVE_spline_t rec(int order = 4) {
        ZY_CURVE_spline_t r = {static_cast<int>(poles.size() / 4), order, 1, knots.data(), poles.data(), 0, 1};
        return r;
    }
};

class SplineTest : public NewPartTest {
protected:
    zy_tag_t make(const ZY_CURVE_spline_t& r, int code = 0) {
        zy_tag_t s = NULL_TAG;
        int n = -1;
        ZY_CURVE_state_t* st = nullptr;
        EXPECT_EQ(code, ZY_CURVE_create_spline(&r, &s, &n, &st));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, st);
        return s;
    }
};
}  // namespace

TEST_F(SplineTest, ASplineReadsBackEqualToItsInput) {
    Data d;
    zy_tag_t s = make(d.rec());
    ZY_CURVE_spline_t back;
    ASSERT_EQ(0, ZY_CURVE_ask_spline_data(s, &back));
    EXPECT_EQ(5, back.num_poles);
    EXPECT_EQ(4, back.order);
    EXPECT_EQ(1, back.is_rational);
    EXPECT_EQ(0.0, back.start_param);
    EXPECT_EQ(1.0, back.end_param);
    near::expect_near(d.knots, near::v(back.knots, 9), 0);
    near::expect_near(d.poles, near::v(back.poles, 20), 1e-15);
    ZY_free(back.knots);
    ZY_free(back.poles);
    // The weighted pole pulls the curve: the kernel's curve is the rational one.
    double p[3];
    KN::evaluate(CURVE_ask_kernel_curve(s), 0, 0, p);
    near::expect_near({0, 0, 0}, near::v(p, 3), 0);
}

TEST_F(SplineTest, WeightsOfExactlyOneMakeAPolynomialSpline) {
    for (double w : {1.0, 1.0000001}) {
        Data d;
        for (int i = 0; i < 5; ++i) {
            for (int k = 0; k < 3; ++k) d.poles[4 * i + k] /= d.poles[4 * i + 3];
            d.poles[4 * i + 3] = 1;
        }
        d.poles[7] = w;
        zy_tag_t s = make(d.rec());
        ZY_CURVE_spline_t back;
        ASSERT_EQ(0, ZY_CURVE_ask_spline_data(s, &back));
        EXPECT_EQ(w == 1.0 ? 0 : 1, back.is_rational) << w;
        ZY_free(back.knots);
        ZY_free(back.poles);
    }
}

TEST_F(SplineTest, SplinesComeBackAfterReopen) {
    Data d;
    make(d.rec());
    ASSERT_NE(NULL_TAG, reopen());
    auto splines = objects_of_type(ZY_spline_type);
    ASSERT_EQ(1u, splines.size());
    ZY_CURVE_spline_t back;
    ASSERT_EQ(0, ZY_CURVE_ask_spline_data(splines[0], &back));
    near::expect_near(d.knots, near::v(back.knots, 9), 0);
    near::expect_near(d.poles, near::v(back.poles, 20), 1e-15);
    ZY_free(back.knots);
    ZY_free(back.poles);
}

TEST_F(SplineTest, InconsistentRecordsAreRefusedAndNothingIsMade) {
    struct Case {
        const char* what;
        void (*spoil)(Data&, ZY_CURVE_spline_t&);
    } cases[] = {
        {"order 1", [](Data&, ZY_CURVE_spline_t& r) { r.order = 1; }},
        {"more order than poles", [](Data&, ZY_CURVE_spline_t& r) { r.order = 6; }},
        {"negative pole count", [](Data&, ZY_CURVE_spline_t& r) { r.num_poles = -5; }},
        {"knots decrease", [](Data& d, ZY_CURVE_spline_t&) { d.knots[4] = -0.5; }},
        {"zero weight", [](Data& d, ZY_CURVE_spline_t&) { d.poles[7] = 0; }},
        {"no knots", [](Data&, ZY_CURVE_spline_t& r) { r.knots = nullptr; }},
        {"range outside the knots", [](Data&, ZY_CURVE_spline_t& r) { r.end_param = 2; }},
        {"interior knot of full multiplicity", [](Data& d, ZY_CURVE_spline_t&) { d.knots = {0, 0, 0, 0.4, 0.4, 0.4, 0.4, 1, 1}; }},
    };
    for (const Case& c : cases) {
        Data d;
        ZY_CURVE_spline_t r = d.rec();
        c.spoil(d, r);
        r.knots = r.knots ? d.knots.data() : nullptr;
        EXPECT_EQ(NULL_TAG, make(r, ZY_CURVE_err_spline_fix)) << c.what;
    }
    EXPECT_TRUE(objects_of_type(ZY_spline_type).empty());
}

TEST_F(SplineTest, FixReportsARemovedDuplicateKnotAndTheMappedKnots) {
    // A quadratic Bezier curve with the knot 1 inserted twice, on knots 0 to 2.
    std::vector<double> knots{0, 0, 0, 1, 1, 2, 2, 2};
    std::vector<double> poles{0, 0, 0, 1,  0.5, 1, 0, 1,  1, 1, 0, 1,  1.5, 1, 0, 1,  2, 0, 0, 1};
    ZY_CURVE_spline_t r = {5, 3, 0, knots.data(), poles.data(), 0, 2};
    int n = 0;
    ZY_CURVE_state_t* st = nullptr;
    ASSERT_EQ(0, ZY_CURVE_fix_spline_data(&r, 1e-9, &n, &st));
    ASSERT_EQ(2, n);
    EXPECT_EQ(52, st[0].state_code);
    EXPECT_EQ(1, st[0].flag);
    EXPECT_EQ(0.5, st[0].value[0]) << "scale";
    EXPECT_EQ(0.0, st[0].value[1]) << "offset";
    EXPECT_EQ(53, st[1].state_code);
    EXPECT_EQ(0, st[1].flag);
    near::expect_near({0.5, 2, 1}, near::v(st[1].value, 3), 1e-12);
    ZY_free(st);
    EXPECT_EQ(4, r.num_poles);
    EXPECT_EQ(3, r.order);
    EXPECT_EQ(1.0, r.end_param);
    near::expect_near({0, 0, 0, 0.5, 1, 1, 1}, near::v(knots.data(), 7), 1e-12);
    near::expect_near({0, 0, 0, 1, 0.5, 1, 0, 1, 1.5, 1, 0, 1, 2, 0, 0, 1}, near::v(poles.data(), 16), 1e-12);
}

TEST_F(SplineTest, FixWithDefaultToleranceNeedsAPart) {
    ZY_PART_close_all();
    Data d;
    ZY_CURVE_spline_t r = d.rec();
    int n = 5;
    ZY_CURVE_state_t* st = nullptr;
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_CURVE_fix_spline_data(&r, 0.0, &n, &st));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, st);
}

TEST_F(SplineTest, FixRefusesDegeneratePoles) {
    std::vector<double> knots{0, 0, 1, 1};
    std::vector<double> poles{1, 1, 1, 1, 1, 1, 1, 1};
    ZY_CURVE_spline_t r = {2, 2, 0, knots.data(), poles.data(), 0, 1};
    int n = 0;
    ZY_CURVE_state_t* st = nullptr;
    EXPECT_NE(0, ZY_CURVE_fix_spline_data(&r, 1e-6, &n, &st));
    ZY_free(st);
}

TEST_F(SplineTest, SmoothingChecksTakeTheirOrderAndLeaveTheRecord) {
    Data d;
    const std::vector<double> knots = d.knots;
    struct Case {
        double end;
        int continuity;
        int code;
    } cases[] = {{1, 4, ZY_CURVE_err_smooth_continuity}, {1, -1, ZY_CURVE_err_smooth_continuity},
                 {5e-11, 1, ZY_CURVE_err_angle_order}, {5e-11, 4, ZY_CURVE_err_smooth_continuity}};
    for (const Case& c : cases) {
        ZY_CURVE_spline_t r = d.rec();
        r.end_param = c.end;
        int n = 3;
        ZY_CURVE_state_t* st = nullptr;
        EXPECT_EQ(c.code, ZY_CURVE_smooth_spline_data(&r, c.continuity, 1e-6, 0, &n, &st)) << c.continuity;
        EXPECT_EQ(0, n);
        EXPECT_EQ(5, r.num_poles);
    }
    near::expect_near(knots, d.knots, 0);
}

TEST_F(SplineTest, SmoothingRemovesWhatItMayAndReportsTheRest) {
    // A straight polyline: its middle knot goes.
    std::vector<double> k1{0, 0, 0.5, 1, 1};
    std::vector<double> p1{0, 0, 0, 1, 1, 0, 0, 1, 2, 0, 0, 1};
    ZY_CURVE_spline_t straight = {3, 2, 0, k1.data(), p1.data(), 0, 1};
    int n = 0;
    ZY_CURVE_state_t* st = nullptr;
    ASSERT_EQ(0, ZY_CURVE_smooth_spline_data(&straight, 1, 1e-6, 0, &n, &st));
    EXPECT_EQ(0, n);
    EXPECT_EQ(2, straight.num_poles);
    near::expect_near({0, 0, 1, 1}, near::v(k1.data(), 4), 0);
    near::expect_near({0, 0, 0, 1, 2, 0, 0, 1}, near::v(p1.data(), 8), 1e-12);

    // A corner one unit high: kept, and reported with how far smoothing would move it.
    std::vector<double> k2{0, 0, 0.5, 1, 1};
    std::vector<double> p2{0, 0, 0, 1, 1, 1, 0, 1, 2, 0, 0, 1};
    ZY_CURVE_spline_t corner = {3, 2, 0, k2.data(), p2.data(), 0, 1};
    ASSERT_EQ(0, ZY_CURVE_smooth_spline_data(&corner, 1, 0.25, 0, &n, &st));
    ASSERT_EQ(1, n);
    EXPECT_EQ(56, st[0].state_code);
    EXPECT_EQ(0.5, st[0].value[0]);
    EXPECT_GT(st[0].value[1], 0.25) << "a distance, beyond the tolerance";
    EXPECT_LT(st[0].value[1], 1.5);
    ZY_free(st);
    EXPECT_EQ(3, corner.num_poles);

    const double t3[3] = {0.25, 0.25, 0.25};
    ASSERT_EQ(0, ZY_CURVE_smooth_spline_data_st(&corner, 1, t3, 0, &n, &st));
    ASSERT_EQ(1, n);
    EXPECT_GT(st[0].value[1], 1.0) << "in tolerances";
    ZY_free(st);
}
// A cubic Bezier split at its middle (knot 0.5 three times): smoothed to C2
// its middle knot is lowered to one, the curve the same.  With the pole at
// the knot lifted by 3 it is a corner: smoothing to C1 or C2 within 0.01
// keeps the knot (state 56, with the distance the smoothing would move the
// curve) and the curve as it was, wherever the knots run.
TEST_F(SplineTest, SmoothingNeverMovesTheCurveBeyondItsTolerance) {
    const std::vector<double> split{0, 0, 0, 1, 1.5, 2.5, 0, 1, 3.25, 2, 0.25, 1, 5, 1.25, 0.375, 1,
                                    6.75, 0.5, 0.5, 1, 8.5, -0.5, 0.5, 1, 10, 1, 0, 1};
    struct Case {
        double a, b;    // the knots' range
        double lift;    // of the pole at the knot, in y
        int continuity;
        bool kept;
    } cases[] = {{0, 1, 0, 2, false}, {10, 20, 0, 2, false}, {0, 1, 3, 2, true}, {10, 20, 3, 2, true},
                 {0, 2, 3, 2, true},  {0, 1, 3, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << "] lift " << c.lift << " C" << c.continuity);
        const double u[11] = {0, 0, 0, 0, .5, .5, .5, 1, 1, 1, 1};
        std::vector<double> knots(11), poles = split;
        for (int i = 0; i < 11; ++i) knots[i] = c.a + (c.b - c.a) * u[i];
        poles[4 * 3 + 1] += c.lift;
        ZY_CURVE_spline_t r = {7, 4, 0, knots.data(), poles.data(), c.a, c.b};
        const zy_tag_t before = make(r);
        int n = 0;
        ZY_CURVE_state_t* st = nullptr;
        ASSERT_EQ(0, ZY_CURVE_smooth_spline_data(&r, c.continuity, 0.01, 0, &n, &st));
        const ZY_CURVE_state_t* kept = nullptr;
        for (int i = 0; i < n; ++i)
            if (st[i].state_code == 56) kept = &st[i];
        EXPECT_EQ(c.kept, kept != nullptr);
        if (kept) {
            EXPECT_EQ(0.5, kept->value[0]);
            EXPECT_GT(kept->value[1], 1.0) << "the distance, far beyond the tolerance";
        }
        EXPECT_EQ(c.kept ? 7 : 5, r.num_poles);
        // The smoothed curve against the given one, at the same fractions
        // of their ranges.
        const zy_tag_t after = make(r);
        for (int k = 0; k <= 40; ++k) {
            double p[3], q[3];
            KN::evaluate(CURVE_ask_kernel_curve(before), c.a + (c.b - c.a) * k / 40, 0, p);
            KN::evaluate(CURVE_ask_kernel_curve(after), r.start_param + (r.end_param - r.start_param) * k / 40, 0, q);
            near::expect_near(near::v(p, 3), near::v(q, 3), c.kept ? 1e-12 : 1e-9);
        }
        ZY_free(st);
    }
}

// The record of a spline whose knots run from 10 to 20 reads back on 0 to
// 1, its range, and makes the same curve again.
TEST_F(SplineTest, ARecordReadsBackOnItsRangeAndMakesTheCurveAgain) {
    Data d;
    for (double& k : d.knots) k = 10 + 10 * k;
    ZY_CURVE_spline_t in = d.rec();
    in.start_param = 10;
    in.end_param = 20;
    const zy_tag_t s = make(in);
    ZY_CURVE_spline_t back;
    ASSERT_EQ(0, ZY_CURVE_ask_spline_data(s, &back));
    near::expect_near({0, 0, 0, 0, 0.4, 1, 1, 1, 1}, near::v(back.knots, 9), 1e-15);
    near::expect_near(d.poles, near::v(back.poles, 20), 1e-15);
    const zy_tag_t again = make(back);
    ZY_free(back.knots);
    ZY_free(back.poles);
    for (int k = 0; k <= 10; ++k) {
        double p[3], q[3];
        KN::evaluate(CURVE_ask_kernel_curve(s), 10 + k, 0, p);
        KN::evaluate(CURVE_ask_kernel_curve(again), k / 10.0, 0, q);
        near::expect_near(near::v(p, 3), near::v(q, 3), 1e-12);
    }
}
}  // namespace zyt_spline_test
