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
