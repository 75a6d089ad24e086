// Conics: the record check and its corrections, the curves where their
// equations put them, the general form, and a reopened part.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/curve/curve.h"
#include "host/kernel/kernel.h"
#include "near.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"

namespace zyt_conic_test {

namespace {
constexpr double kPi = near::kPi;
const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

class ConicTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        ASSERT_EQ(0, ZY_CSYS_create_matrix(kIdentity, &m_));
    }
    ZY_CURVE_conic_t rec(int type, double start, double end, double k1, double k2, double rot = 0) {
        ZY_CURVE_conic_t r = {m_, type, rot, start, end, {1, 2, 3}, k1, k2};
        return r;
    }
    // Points along the kernel curve of a conic, in the conic's own axes.
    std::vector<std::vector<double>> local_points(zy_tag_t conic, double rot, int n = 7) {
        KN::Curve c = CURVE_ask_kernel_curve(conic);
        KN::Range r = KN::ask_range(c);
        std::vector<std::vector<double>> out;
        for (int i = 0; i < n; ++i) {
            double p[3];
            KN::evaluate(c, r.start + (r.end - r.start) * i / (n - 1), 0, p);
            const double x = p[0] - 1, y = p[1] - 2;
            out.push_back({std::cos(rot) * x + std::sin(rot) * y, -std::sin(rot) * x + std::cos(rot) * y, p[2]});
        }
        return out;
    }
    zy_tag_t m_ = NULL_TAG;
};
}  // namespace

TEST_F(ConicTest, RecordChecksAndCorrections) {
    struct Case {
        const char* what;
        ZY_CURVE_conic_t r;
        int code;
    } cases[] = {
        {"ellipse start -5e-12", rec(2, -5e-12, 1, 2, 1), 0},
        {"ellipse start -2e-11", rec(2, -2e-11, 1, 2, 1), ZY_CURVE_err_start_angle},
        {"ellipse span over 2 pi by 5e-12", rec(2, 0, 2 * kPi + 5e-12, 2, 1), 0},
        {"ellipse span over 2 pi by 2e-11", rec(2, 0, 2 * kPi + 2e-11, 2, 1), ZY_CURVE_err_angle_span},
        {"ellipse end below start", rec(2, 1, 0.5, 2, 1), ZY_CURVE_err_angle_order},
        {"ellipse k2 zero", rec(2, 0, 1, 2, 0), ZY_CURVE_err_degenerate_conic},
        {"parabola k1 1e-10", rec(3, -1, 1, 1e-10, 0), ZY_CURVE_err_degenerate_conic},
        {"hyperbola whole range", rec(4, -kPi / 2, kPi / 2, 1, 1), 0},
        {"hyperbola beyond pi/2", rec(4, -kPi / 2, 1.6, 1, 1), ZY_CURVE_err_start_angle},
        {"hyperbola k1 negative", rec(4, -1, 1, -2, 1), 0},
        {"hyperbola k1 zero", rec(4, -1, 1, 0, 1), ZY_CURVE_err_degenerate_conic},
        {"hyperbola reversed", rec(4, 1, -1, 1, 1), ZY_CURVE_err_angle_order},
        {"type 5", rec(5, 0, 1, 1, 1), ZY_CURVE_err_conic_type},
        // Values that are not numbers are refused, not taken for a conic.
        {"ellipse k1 NaN", rec(2, 0, 1, std::nan(""), 1), ZY_CURVE_err_degenerate_conic},
        {"ellipse k2 infinite", rec(2, 0, 1, 2, HUGE_VAL), ZY_CURVE_err_degenerate_conic},
        {"ellipse end NaN", rec(2, 0, std::nan(""), 2, 1), ZY_CURVE_err_start_angle},
        {"parabola k1 NaN", rec(3, -1, 1, std::nan(""), 0), ZY_CURVE_err_degenerate_conic},
        {"parabola start infinite", rec(3, -HUGE_VAL, 1, 1, 0), ZY_CURVE_err_start_angle},
        {"hyperbola k1 NaN", rec(4, -1, 1, std::nan(""), 1), ZY_CURVE_err_degenerate_conic},
        {"hyperbola k2 NaN", rec(4, -1, 1, 1, std::nan("")), ZY_CURVE_err_degenerate_conic},
    };
    for (Case& c : cases) {
        ZY_CURVE_genconic_t g;
        EXPECT_EQ(c.code, ZY_CURVE_convert_conic_to_gen(&c.r, &g)) << c.what;
    }
    EXPECT_EQ(0, cases[0].r.start_param) << "clamped and written back";
    EXPECT_EQ(2 * kPi, cases[2].r.end_param) << "set to start + 2 pi";
}

TEST_F(ConicTest, NullMatrixIsReportedBeforeTheRecordsOwnCode) {
    ZY_CURVE_conic_t r = rec(5, 0, 1, 1, 1);
    r.matrix_tag = NULL_TAG;
    zy_tag_t c = 9;
    EXPECT_EQ(ZY_CURVE_err_not_matrix, ZY_CURVE_create_conic(&r, &c));
    EXPECT_EQ(NULL_TAG, c);
    ZY_CURVE_genconic_t g;
    ZY_CURVE_conic_t ok = rec(2, 0, 1, 2, 1);
    ok.matrix_tag = NULL_TAG;
    EXPECT_EQ(0, ZY_CURVE_convert_conic_to_gen(&ok, &g)) << "the conversion takes matrix 0";
    EXPECT_TRUE(objects_of_type(ZY_conic_type).empty());
}

TEST_F(ConicTest, ConicsLieOnTheirEquations) {
    struct Case {
        ZY_CURVE_conic_t r;
    } cases[] = {{rec(2, 0.5, 5, 3, 1.5, 0.3)}, {rec(2, 0, 2 * kPi, 1, 4, -1)}, {rec(3, -2, 3, 0.5, 0, 0.7)},
                 {rec(3, -1, 1, -2, 0, 0)},      {rec(4, -1.2, 1.0, 2, 0.5, 0.4)}, {rec(4, -1, 0.5, -2, 1, 0)}};
    for (Case& c : cases) {
        zy_tag_t conic = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_conic(&c.r, &conic)) << c.r.conic_type;
        const double k1 = c.r.k1, k2 = c.r.k2;
        for (const auto& p : local_points(conic, c.r.rotation_angle)) {
            double f = 0;
            switch (c.r.conic_type) {
                case 2: f = p[0] * p[0] / (k1 * k1) + p[1] * p[1] / (k2 * k2) - 1; break;
                case 3: f = p[1] * p[1] - k1 * p[0]; break;
                case 4: f = p[0] * p[0] / (k1 * k1) - p[1] * p[1] / (k2 * k2) - 1; break;
            }
            EXPECT_NEAR(0, f, 1e-9) << c.r.conic_type << " k1 " << k1;
            EXPECT_NEAR(3, p[2], 1e-12);
            if (c.r.conic_type == 4) {
                EXPECT_GT(p[0] * k1, 0) << "the branch of k1's sign";
            }
        }
        // The ends are where the record's parameters put them.
        ZY_CURVE_genconic_t g;
        ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&c.r, &g));
        KN::Curve kc = CURVE_ask_kernel_curve(conic);
        for (const double* e : {g.start_point, g.end_point}) {
            EXPECT_NEAR(0, KN::closest_point(kc, e).distance, 1e-9);
            const double x = e[0], y = e[1];
            EXPECT_NEAR(0, g.A * x * x + g.B * x * y + g.C * y * y + g.D * x + g.E * y + g.F, 1e-8 * (1 + std::fabs(g.F)));
        }
    }
}

TEST_F(ConicTest, ConicsAreReadEditedAndReopened) {
    ZY_CURVE_conic_t r = rec(2, 0.25, 3, 1.0 / 3, 0.2, 0.1);
    zy_tag_t conic = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_conic(&r, &conic));
    ZY_CURVE_conic_t e = rec(4, -0.5, 0.5, 2, 1);
    ASSERT_EQ(0, ZY_CURVE_edit_conic_data(conic, &e));
    ASSERT_NE(NULL_TAG, reopen());
    auto conics = objects_of_type(ZY_conic_type);
    ASSERT_EQ(1u, conics.size());
    ZY_CURVE_conic_t back;
    ASSERT_EQ(0, ZY_CURVE_ask_conic_data(conics[0], &back));
    EXPECT_EQ(4, back.conic_type);
    EXPECT_EQ(-0.5, back.start_param);
    EXPECT_EQ(2, back.k1);
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    EXPECT_EQ(ZY_CURVE_err_not_conic, ZY_CURVE_ask_conic_data(line, &back));
    EXPECT_EQ(ZY_CURVE_err_not_conic, ZY_CURVE_edit_conic_data(line, &e));
}

TEST_F(ConicTest, GeneralFormRoundTripsToTheSameCurve) {
    ZY_CURVE_conic_t cases[] = {rec(2, 0.5, 4, 3, 1.5, 0.3), rec(3, -2, 3, 0.5, 0, 0.7), rec(4, -1.2, 1.0, 2, 0.5, 0.4),
                                rec(4, -1, 0.5, -2, 1, 0.2), rec(2, 1, 2, 1, 4, -1)};
    for (ZY_CURVE_conic_t& c : cases) {
        ZY_CURVE_genconic_t g;
        ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&c, &g));
        ZY_CURVE_conic_t back;
        unsigned char sense = 9;
        ASSERT_EQ(0, ZY_CURVE_convert_conic_to_std(&g, &back, &sense)) << c.conic_type;
        SCOPED_TRACE(testing::Message() << "type " << c.conic_type << " k1 " << c.k1 << " -> rot " << back.rotation_angle
                                        << " k " << back.k1 << "," << back.k2 << " params " << back.start_param << ","
                                        << back.end_param << " centre " << back.center[0] << "," << back.center[1]);
        EXPECT_EQ(c.conic_type, back.conic_type);
        EXPECT_EQ(c.k1 < 0 ? 0 : 1, sense) << "the left branch runs against the turned axes";
        EXPECT_EQ(3, back.center[2]);
        // The same curve between the same end points.
        zy_tag_t a = NULL_TAG, b = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_conic(&c, &a));
        back.matrix_tag = m_;
        ASSERT_EQ(0, ZY_CURVE_create_conic(&back, &b)) << c.conic_type;
        KN::Curve ka = CURVE_ask_kernel_curve(a), kb = CURVE_ask_kernel_curve(b);
        for (int i = 0; i <= 6; ++i) {
            KN::Range r = KN::ask_range(kb);
            double p[3];
            KN::evaluate(kb, r.start + (r.end - r.start) * i / 6, 0, p);
            EXPECT_NEAR(0, KN::closest_point(ka, p).distance, 1e-8) << c.conic_type << " point " << i;
        }
        EXPECT_NEAR(KN::length(ka, KN::ask_range(ka).start, KN::ask_range(ka).end),
                    KN::length(kb, KN::ask_range(kb).start, KN::ask_range(kb).end), 1e-8) << c.conic_type;
    }
}

TEST_F(ConicTest, GeneralFormRefusals) {
    ZY_CURVE_conic_t c = rec(4, -1, 1, 2, 1);
    ZY_CURVE_genconic_t g;
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&c, &g));
    ZY_CURVE_conic_t out;
    unsigned char sense = 0;
    ZY_CURVE_genconic_t z = g;
    z.end_point[2] += 2e-10;
    EXPECT_EQ(ZY_CURVE_err_conic_z, ZY_CURVE_convert_conic_to_std(&z, &out, &sense));
    ZY_CURVE_genconic_t two = g;  // the end point on the other branch
    two.end_point[0] = 2 * c.center[0] - g.end_point[0];
    two.end_point[1] = 2 * c.center[1] - g.end_point[1];
    EXPECT_EQ(ZY_CURVE_err_conic_sense, ZY_CURVE_convert_conic_to_std(&two, &out, &sense));
    ZY_CURVE_genconic_t none = {0, 0, 0, 0, 1, 1, 1, {0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(ZY_CURVE_err_degenerate_conic, ZY_CURVE_convert_conic_to_std(&none, &out, &sense));
    ZY_CURVE_genconic_t imaginary = {0, 1, 0, 1, 0, 0, 1, {0, 0, 0}, {1, 0, 0}};  // x^2 + y^2 + 1 = 0
    EXPECT_EQ(ZY_CURVE_err_degenerate_conic, ZY_CURVE_convert_conic_to_std(&imaginary, &out, &sense));
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ZY_CURVE_genconic_t foreign = g;
    foreign.matrix_tag = line;
    EXPECT_EQ(ZY_CURVE_err_not_matrix, ZY_CURVE_convert_conic_to_std(&foreign, &out, &sense));
}

namespace {
// A point of a standard record at parameter t, in the matrix's coordinates.
void point_at(const ZY_CURVE_conic_t& r, double t, double out[3]) {
    ZY_CURVE_conic_t one = r;
    one.start_param = one.end_param = t;
    ZY_CURVE_genconic_t g;
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&one, &g));
    for (int i = 0; i < 3; ++i) out[i] = g.start_point[i];
}
// The point mirrored through the record's centre: on the other branch of a hyperbola.
void mirror(const ZY_CURVE_conic_t& r, double p[3]) {
    p[0] = 2 * r.center[0] - p[0];
    p[1] = 2 * r.center[1] - p[1];
}
}  // namespace

TEST_F(ConicTest, EndPointsChooseBranchAndSense) {
    struct Case {
        const char* what;
        ZY_CURVE_conic_t r;
        // What becomes of the general record's end points.
        enum { same, swapped, mirrored_end, other_branch_end, far_beside_start, slightly_off } ends;
        int code;
        int sense;
    } cases[] = {
        {"ellipse arc", rec(2, 0.5, 4, 3, 1.5, 0.3), Case::same, 0, 1},
        {"ellipse arc swapped: the other arc, counterclockwise", rec(2, 0.5, 4, 3, 1.5, 0.3), Case::swapped, 0, 1},
        {"whole ellipse", rec(2, 0, 2 * kPi, 1, 4, -1), Case::same, 0, 1},
        {"parabola", rec(3, -2, 3, 0.5, 0, 0.7), Case::same, 0, 1},
        {"parabola swapped", rec(3, -2, 3, 0.5, 0, 0.7), Case::swapped, 0, 0},
        {"parabola opening along -X", rec(3, -1, 2, -1.5, 0, 0.2), Case::same, 0, 0},
        {"parabola, end slightly off", rec(3, -2, 3, 0.5, 0, 0.7), Case::slightly_off, 0, 1},
        {"hyperbola", rec(4, -1.2, 1.0, 2, 0.5, 0.4), Case::same, 0, 1},
        {"hyperbola swapped", rec(4, -1.2, 1.0, 2, 0.5, 0.4), Case::swapped, 0, 0},
        {"hyperbola, left branch", rec(4, -1, 0.5, -2, 1, 0.2), Case::same, 0, 0},
        {"hyperbola, end on the other branch", rec(4, -1, 1, 2, 1), Case::other_branch_end, ZY_CURVE_err_conic_sense, 0},
        {"hyperbola, end mirrored through the centre", rec(4, -1, 1, 2, 1), Case::mirrored_end,
         ZY_CURVE_err_conic_sense, 0},
        {"parabola, end far off beside the start", rec(3, -1, 1, 1, 0), Case::far_beside_start,
         ZY_CURVE_err_conic_sense, 0},
        {"parabola too narrow", rec(3, -1, 1, 0.0005, 0), Case::same, ZY_CURVE_err_degenerate_conic, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZY_CURVE_genconic_t g;
        ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&c.r, &g));
        switch (c.ends) {
            case Case::same: break;
            case Case::swapped:
                for (int i = 0; i < 3; ++i) std::swap(g.start_point[i], g.end_point[i]);
                break;
            case Case::mirrored_end: mirror(c.r, g.end_point); break;
            case Case::other_branch_end:
                point_at(c.r, 0.5, g.end_point);
                mirror(c.r, g.end_point);
                break;
            case Case::far_beside_start:
                g.end_point[0] = g.start_point[0] - 10;
                g.end_point[1] = g.start_point[1] + 1e-3;
                break;
            case Case::slightly_off: g.end_point[0] += 1e-7; break;
        }
        ZY_CURVE_conic_t out;
        out.k1 = -99;
        unsigned char sense = 9;
        ASSERT_EQ(c.code, ZY_CURVE_convert_conic_to_std(&g, &out, &sense));
        if (c.code == ZY_CURVE_err_degenerate_conic) {
            EXPECT_EQ(-99, out.k1) << "nothing written";
            continue;
        }
        if (c.code == ZY_CURVE_err_conic_sense) {
            EXPECT_EQ(c.r.conic_type, out.conic_type) << "the record is written all the same";
            EXPECT_GT(out.k1, 0);
            EXPECT_EQ(9, sense);
            continue;
        }
        EXPECT_EQ(c.sense, sense);
        // The result runs between the given end points, in the sense reported.
        ZY_CURVE_genconic_t back;
        ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&out, &back));
        const double* first = sense ? g.start_point : g.end_point;
        const double* last = sense ? g.end_point : g.start_point;
        const double tol = c.ends == Case::slightly_off ? 1e-6 : 1e-9;
        near::expect_near(near::v(first, 3), near::v(back.start_point, 3), tol);
        near::expect_near(near::v(last, 3), near::v(back.end_point, 3), tol);
        EXPECT_GT(out.k1, 0) << "the conic's own axes make k1 positive";
    }
}

TEST_F(ConicTest, StandardFormValuesOfChosenCandidates) {
    ZY_CURVE_conic_t out;
    unsigned char sense = 9;
    ZY_CURVE_genconic_t g;
    // The other arc of an ellipse when its end points are given the other way round.
    ZY_CURVE_conic_t e = rec(2, 0.5, 4, 3, 1.5, 0.3);
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&e, &g));
    for (int i = 0; i < 3; ++i) std::swap(g.start_point[i], g.end_point[i]);
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_std(&g, &out, &sense));
    EXPECT_NEAR(2 * kPi - 3.5, out.end_param - out.start_param, 1e-9);
    EXPECT_GE(out.start_param, 0);
    EXPECT_LT(out.start_param, 2 * kPi);
    // A whole ellipse: the same point twice.
    ZY_CURVE_conic_t whole = rec(2, 0, 2 * kPi, 1, 4, -1);
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&whole, &g));
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_std(&g, &out, &sense));
    EXPECT_NEAR(2 * kPi, out.end_param - out.start_param, 1e-12);
    // A parabola opening along -X is turned half round; its parameters are Y in the turned axes.
    ZY_CURVE_conic_t p = rec(3, -1, 2, -1.5, 0, 0.2);
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&p, &g));
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_std(&g, &out, &sense));
    EXPECT_NEAR(0.2 - kPi, out.rotation_angle, 1e-9);
    EXPECT_NEAR(1.5, out.k1, 1e-9);
    EXPECT_NEAR(-2, out.start_param, 1e-9);
    EXPECT_NEAR(1, out.end_param, 1e-9);
    near::expect_near({1, 2, 3}, near::v(out.center, 3), 1e-9);
    // A hyperbola's left branch is the other candidate: its axes turned half round.
    ZY_CURVE_conic_t h = rec(4, -1, 0.5, -2, 1, 0.2);
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_gen(&h, &g));
    ASSERT_EQ(0, ZY_CURVE_convert_conic_to_std(&g, &out, &sense));
    EXPECT_NEAR(0.2 - kPi, out.rotation_angle, 1e-9);
    EXPECT_NEAR(2, out.k1, 1e-9);
    EXPECT_NEAR(1, out.k2, 1e-9);
    EXPECT_NEAR(-0.5, out.start_param, 1e-9);
    EXPECT_NEAR(1, out.end_param, 1e-9);
}
}  // namespace zyt_conic_test
