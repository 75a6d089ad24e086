// Curve evaluators: points and derivatives against the analytic values on
// lines, arcs, conics and splines; closest points; kinds and their data;
// the argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "near.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_eval.h"

namespace zyt_eval_test {

namespace {
constexpr double kPi = near::kPi;
const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

class EvalTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        ASSERT_EQ(0, ZY_CSYS_create_matrix(kIdentity, &m_));
    }
    void TearDown() override {
        for (ZY_EVAL_p_t e : evals_) EXPECT_EQ(0, ZY_EVAL_free(e));
        NewPartTest::TearDown();
    }
    ZY_EVAL_p_t eval(zy_tag_t curve) {
        ZY_EVAL_p_t e = nullptr;
        EXPECT_EQ(0, ZY_EVAL_initialize(curve, &e));
        if (e) evals_.push_back(e);
        return e;
    }
    zy_tag_t line(const double s[3], const double e[3]) {
        ZY_CURVE_line_t l = {{s[0], s[1], s[2]}, {e[0], e[1], e[2]}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t arc(double r, double a0, double a1, double cx = 0, double cy = 0) {
        ZY_CURVE_arc_t a = {m_, a0, a1, {cx, cy, 0}, r};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    std::vector<double> eval_at(ZY_EVAL_p_t e, double t, int n) {
        std::vector<double> out(3 * (n + 1));
        EXPECT_EQ(0, ZY_EVAL_evaluate(e, n, t, out.data(), n ? out.data() + 3 : nullptr));
        return out;
    }
    zy_tag_t m_ = NULL_TAG;
    std::vector<ZY_EVAL_p_t> evals_;
};
}  // namespace

TEST_F(EvalTest, PointsAndDerivativesMatchTheAnalyticValues) {
    const double s[3] = {1, 2, 3}, e[3] = {4, 6, 3};
    ZY_EVAL_p_t le = eval(line(s, e));
    near::expect_near({2.5, 4, 3, 0.6, 0.8, 0, 0, 0, 0}, eval_at(le, 2.5, 2), 1e-12);

    const double r = 2, t = 0.7;
    ZY_EVAL_p_t ae = eval(arc(r, 0, kPi, 1, 1));
    near::expect_near({1 + r * std::cos(t), 1 + r * std::sin(t), 0, -r * std::sin(t), r * std::cos(t), 0,
                       -r * std::cos(t), -r * std::sin(t), 0, r * std::sin(t), -r * std::cos(t), 0},
                      eval_at(ae, t, 3), 1e-12);

    ZY_CURVE_conic_t c = {m_, 2, 0, 0, 2 * kPi, {0, 0, 0}, 3, 1};
    zy_tag_t ellipse = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_conic(&c, &ellipse));
    ZY_EVAL_p_t ee = eval(ellipse);
    near::expect_near({3 * std::cos(t), std::sin(t), 0, -3 * std::sin(t), std::cos(t), 0}, eval_at(ee, t, 1), 1e-12);
    // Higher derivatives than the kernel's named ones come from the general form.
    std::vector<double> d5 = eval_at(ae, t, 5);
    near::expect_near({r * std::cos(t), r * std::sin(t), 0}, {d5[12], d5[13], d5[14]}, 1e-9);
    near::expect_near({-r * std::sin(t), r * std::cos(t), 0}, {d5[15], d5[16], d5[17]}, 1e-9);
}

TEST_F(EvalTest, SplineEvaluatesAsItsBezierForm) {
    // A cubic Bezier curve: B(t) = (1-t)^3 P0 + 3(1-t)^2 t P1 + 3(1-t) t^2 P2 + t^3 P3.
    double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    double poles[16] = {0, 0, 0, 1, 1, 2, 0, 1, 3, 2, 0, 1, 4, 0, 0, 1};
    ZY_CURVE_spline_t rec = {4, 4, 0, knots, poles, 0, 1};
    zy_tag_t s = NULL_TAG;
    int n = 0;
    ZY_CURVE_state_t* st = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_spline(&rec, &s, &n, &st));
    ZY_EVAL_p_t e = eval(s);
    const double t = 0.3, u = 1 - t;
    const double x = 3 * u * u * t * 1 + 3 * u * t * t * 3 + t * t * t * 4;
    const double y = 3 * u * u * t * 2 + 3 * u * t * t * 2;
    const double dx = 3 * u * u * 1 + 6 * u * t * 2 + 3 * t * t * 1;
    const double dy = 3 * u * u * 2 + 6 * u * t * 0 - 3 * t * t * 2;
    near::expect_near({x, y, 0, dx, dy, 0}, eval_at(e, t, 1), 1e-12);

    ZY_EVAL_spline_data_t d;
    ASSERT_EQ(0, ZY_EVAL_ask_spline(e, &d));
    EXPECT_EQ(4, d.order);
    EXPECT_EQ(8, d.num_knots);
    EXPECT_EQ(4, d.num_poles);
    EXPECT_EQ(0, d.is_rational);
    int nk = 0, np = 0;
    double *k = nullptr, *p = nullptr;
    ASSERT_EQ(0, ZY_EVAL_ask_spline_knots(e, &nk, &k));
    ASSERT_EQ(0, ZY_EVAL_ask_spline_control_pts(e, &np, &p));
    EXPECT_EQ(8, nk);
    near::expect_near(near::v(knots, 8), near::v(k, nk), 0);
    near::expect_near(near::v(poles, 16), near::v(p, 4 * np), 0);
    ZY_free(k);
    ZY_free(p);
}

TEST_F(EvalTest, ClosestPointsAndUnitVectors) {
    ZY_EVAL_p_t ae = eval(arc(2, 0, kPi));
    const double far[3] = {10, 10, 5};
    double t = 0, q[3];
    ASSERT_EQ(0, ZY_EVAL_evaluate_closest_point(ae, far, &t, q));
    EXPECT_NEAR(kPi / 4, t, 1e-9);
    near::expect_near({std::sqrt(2.0), std::sqrt(2.0), 0}, near::v(q, 3), 1e-9);
    const double below[3] = {3, -5, 0};  // nearest to the arc's start
    ASSERT_EQ(0, ZY_EVAL_evaluate_closest_point(ae, below, &t, q));
    EXPECT_NEAR(0, t, 1e-12);
    // A point not finite has no closest point.
    for (double bad : {std::nan(""), HUGE_VAL}) {
        const double nowhere[3] = {1, bad, 0};
        EXPECT_EQ(ZY_ERR_ARG_2, ZY_EVAL_evaluate_closest_point(ae, nowhere, &t, q)) << bad;
    }

    double p[3], tan[3], nor[3], bin[3];
    ASSERT_EQ(0, ZY_EVAL_evaluate_unit_vectors(ae, kPi / 2, p, tan, nor, bin));
    near::expect_near({-1, 0, 0}, near::v(tan, 3), 1e-12);
    near::expect_near({0, -1, 0}, near::v(nor, 3), 1e-12);
    near::expect_near({0, 0, 1}, near::v(bin, 3), 1e-12);
    const double s[3] = {0, 0, 0}, e[3] = {0, 0, 5};
    ASSERT_EQ(0, ZY_EVAL_evaluate_unit_vectors(eval(line(s, e)), 1, p, tan, nor, bin));
    EXPECT_NEAR(0, tan[0] * nor[0] + tan[1] * nor[1] + tan[2] * nor[2], 1e-12) << "a perpendicular on a line";
    EXPECT_NEAR(1, std::hypot(nor[0], nor[1], nor[2]), 1e-12);
}

TEST_F(EvalTest, KindsAndTheirData) {
    const double s[3] = {0, 0, 0}, e[3] = {3, 4, 0};
    ZY_EVAL_p_t le = eval(line(s, e));
    ZY_EVAL_p_t ae = eval(arc(1, 0, 2 * kPi));
    zy_bool8_t f = 9;
    ASSERT_EQ(0, ZY_EVAL_is_arc(le, &f));
    EXPECT_EQ(0, f);
    ASSERT_EQ(0, ZY_EVAL_is_line(le, &f));
    EXPECT_EQ(1, f);
    ZY_EVAL_arc_data_t ad;
    ad.radius = -7;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_EVAL_ask_arc(le, &ad));
    EXPECT_EQ(-7, ad.radius) << "untouched";
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_EVAL_ask_arc(le, nullptr));
    ZY_EVAL_line_data_t ld;
    ASSERT_EQ(0, ZY_EVAL_ask_line(le, &ld));
    EXPECT_NEAR(5, ld.length, 1e-12);
    near::expect_near({0.6, 0.8, 0}, near::v(ld.unit_dir, 3), 1e-12);
    ASSERT_EQ(0, ZY_EVAL_ask_arc(ae, &ad));
    EXPECT_EQ(1, ad.is_periodic);
    EXPECT_EQ(1, ad.radius);
    double lim[2];
    ASSERT_EQ(0, ZY_EVAL_ask_limits(le, lim));
    near::expect_near({0, 5}, near::v(lim, 2), 1e-12);

    ZY_EVAL_p_t copy = nullptr;
    ASSERT_EQ(0, ZY_EVAL_copy(ae, &copy));
    evals_.push_back(copy);
    ASSERT_EQ(0, ZY_EVAL_is_equal(ae, copy, &f));
    EXPECT_EQ(1, f);
    ASSERT_EQ(0, ZY_EVAL_is_equal(ae, le, &f));
    EXPECT_EQ(0, f);
}

TEST_F(EvalTest, ArgumentChecks) {
    const double s[3] = {0, 0, 0}, e[3] = {1, 0, 0};
    zy_tag_t l = line(s, e);
    ZY_EVAL_p_t le = eval(l);
    double p[3], d[3];
    struct Case {
        const char* what;
        int got;
        int want;
    } cases[] = {
        {"tag 0 and null out", ZY_EVAL_initialize(NULL_TAG, nullptr), ZY_ERR_ARG_1},
        {"null out", ZY_EVAL_initialize(l, nullptr), ZY_ERR_ARG_2},
        {"negative derivative count", ZY_EVAL_evaluate(le, -1, 0, p, d), ZY_ERR_ARG_2},
        {"null point", ZY_EVAL_evaluate(le, 1, 0, nullptr, d), ZY_ERR_ARG_4},
        {"null derivatives", ZY_EVAL_evaluate(le, 1, 0, p, nullptr), ZY_ERR_ARG_5},
        {"no derivatives, none asked", ZY_EVAL_evaluate(le, 0, 0.5, p, nullptr), 0},
        {"null handle", ZY_EVAL_evaluate(nullptr, 0, 0, p, nullptr), ZY_ERR_ARG_1},
        {"free null", ZY_EVAL_free(nullptr), ZY_ERR_ARG_1},
        {"knots of a line", ZY_EVAL_ask_spline_knots(le, nullptr, nullptr), ZY_ERR_ARG_2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, c.got) << c.what;
    ZY_EVAL_p_t none = nullptr;
    EXPECT_NE(0, ZY_EVAL_initialize(m_, &none)) << "a matrix has no curve";
    EXPECT_EQ(nullptr, none);
}
}  // namespace zyt_eval_test
