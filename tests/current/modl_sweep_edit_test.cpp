// Sweep edits: an extrusion's square profile swapped for a circle gives
// pi r^2 h after the update (and replaced back, the square again); the
// strings of a tube; the axis asked and turned; the tolerance bound; and
// the refusals, each leaving the model and the marks as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "host/feat/feat.h"
#include "near.h"
#include "sweep_fixture.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"

namespace zyt_modl_sweep_edit_test {

namespace {

class SweepEditTest : public SweepPlateTest {
protected:
    // The profile extruded from 0 to `end` along `dir`, a body of its own
    // unless a sign and trim are given.
    zy_tag_t extrude(std::vector<zy_tag_t> profile, const char* end, double dz = 1,
                     ZY_FEATURE_SIGNS sign = ZY_SIGN_NONE, ZY_MODL_SWEEP_trim_data_p_t trim = nullptr) {
        char* limits[2] = {s("0"), s(end)};
        double region[3] = {0, 0, 0}, dir[3] = {0, 0, dz};
        zy_tag_t* features = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_MODL_create_extrusion(profile.data(), int(profile.size()), trim, s("0"), limits, nullptr,
                                              region, false, true, dir, sign, &features, &n));
        const zy_tag_t f = n == 1 ? features[0] : NULL_TAG;
        ZY_free(features);
        return f;
    }
    // A full circle of radius r about (cx, cy) at height 0.
    zy_tag_t circle(double cx, double cy, double r) {
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a = {NULL_TAG, 0, 2 * near::kPi, {cx, cy, 0}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    struct Strings {
        std::vector<zy_tag_t> sections, guides;
    };
    Strings strings(zy_tag_t f) {
        int ns = -1, ng = -1;
        zy_tag_t *a = nullptr, *b = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_sweep_curves(f, &ns, &a, &ng, &b));
        Strings out{std::vector<zy_tag_t>(a, a + std::max(ns, 0)), std::vector<zy_tag_t>(b, b + std::max(ng, 0))};
        ZY_free(a);
        ZY_free(b);
        return out;
    }
};

TEST_F(SweepEditTest, ASquareProfileSwappedForACircleAtTheUpdate) {
    std::vector<zy_tag_t> square = rect(200, 0, 0, 10, 10);
    const zy_tag_t f = extrude(square, "5");
    ASSERT_NE(NULL_TAG, f);
    const zy_tag_t body = body_of(f);
    EXPECT_NEAR(500, volume(body), 1e-6);
    Strings before = strings(f);
    EXPECT_EQ(square.size(), before.sections.size());
    EXPECT_TRUE(before.guides.empty());
    zy_tag_t round = circle(205, 5, 3);
    ASSERT_EQ(0, ZY_MODL_edit_sweep_curves(f, 1, &round, 0, nullptr, 4, square.data(), 0, nullptr));
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    EXPECT_NEAR(500, volume(body), 1e-6);  // the edit waits for the update
    EXPECT_EQ(std::vector<zy_tag_t>{round}, strings(f).sections);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(near::kPi * 9 * 5, volume(body), 1e-6 * 45 * near::kPi);
    // Replaced wholesale, the square again; the guide string stays empty.
    ASSERT_EQ(0, ZY_MODL_replace_sweep_strings(f, 2, square.data(), 0, nullptr, 2, square.data() + 2, 0, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(500, volume(body), 1e-6);
    EXPECT_EQ(square, strings(f).sections);
}

TEST_F(SweepEditTest, TheGuideOfATube) {
    zy_tag_t a = line(300, 0, 0, 300, 0, 10), b = line(300, 0, 10, 300, 0, 30);
    char* limits[2] = {s("4"), s("0")};
    zy_tag_t* features = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_trimmed_tube(&a, 1, nullptr, limits, ZY_SIGN_NONE, &features, &n));
    const zy_tag_t tube = features[0];
    ZY_free(features);
    Strings st = strings(tube);
    EXPECT_TRUE(st.sections.empty());
    EXPECT_EQ(std::vector<zy_tag_t>{a}, st.guides);
    // A guide added: the rod grows to 30.
    ASSERT_EQ(0, ZY_MODL_edit_sweep_curves(tube, 0, nullptr, 1, &b, 0, nullptr, 0, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(near::kPi * 4 * 30, volume(body_of(tube)), 1e-4);
    // Taking every guide out leaves none: refused.
    zy_tag_t both[2] = {a, b};
    EXPECT_EQ(671380, ZY_MODL_edit_sweep_curves(tube, 0, nullptr, 0, nullptr, 0, nullptr, 2, both));
    EXPECT_EQ(670357, ZY_MODL_edit_sweep_curves(tube, 1, &a, 0, nullptr, 0, nullptr, 0, nullptr));
    EXPECT_EQ(670357, ZY_MODL_ask_sweep_direction(tube, std::vector<double>(3).data(), std::vector<double>(3).data()));
    EXPECT_EQ(2u, strings(tube).guides.size());
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

TEST_F(SweepEditTest, TheAxisAskedAndTurned) {
    // Through all (107) has no axis of its own.
    ZY_MODL_SWEEP_trim_data_t through{nullptr, 0, 3, nullptr, 0};
    const zy_tag_t cut = extrude(rect(20, 20, 30, 10, 10), "1", -1, ZY_SIGN_SUBTRACT, &through);
    ASSERT_NE(NULL_TAG, cut);
    const double v = volume(body_);
    const zy_tag_t f = extrude(rect(200, 0, 0, 10, 10), "5");
    double p[3] = {9, 9, 9}, d[3] = {9, 9, 9};
    ASSERT_EQ(0, ZY_MODL_ask_sweep_direction(f, p, d));
    EXPECT_NEAR(1, d[2], 1e-12);
    double turned[3] = {0, 1, 1};
    ASSERT_EQ(0, ZY_MODL_set_sweep_axis(f, turned));
    ASSERT_EQ(0, ZY_MODL_ask_sweep_direction(f, p, d));
    EXPECT_NEAR(d[1], d[2], 1e-12);
    ASSERT_EQ(0, ZY_MODL_update());
    // 5 along the slant: the height is 5 cos 45.
    EXPECT_NEAR(100 * 5 / std::sqrt(2.0), volume(body_of(f)), 1e-6);
    EXPECT_EQ(690000, ZY_MODL_ask_sweep_direction(cut, p, d));
    expect_failures_change_nothing({
        {"axis of through all", 690000, [&] { return ZY_MODL_set_sweep_axis(cut, turned); }},
        {"axis of a block", 670357, [&] { return ZY_MODL_set_sweep_axis(plate_, turned); }},
        {"axis of no length", 875136,
         [&] {
             double zero[3] = {0, 0, 0};
             return ZY_MODL_set_sweep_axis(f, zero);
         }},
        {"no direction", 1105005, [&] { return ZY_MODL_set_sweep_axis(f, nullptr); }},
    });
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v, volume(body_), 1e-6 * v);
}

struct ToleranceRow {
    double distance, angle;
    int want;
};

TEST_F(SweepEditTest, TheToleranceBound) {
    const zy_tag_t f = extrude(rect(200, 0, 0, 10, 10), "5");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ToleranceRow rows[] = {{1e-10, 0.5, 670403}, {0.01, 1e-10, 670403}, {-0.01, 0.5, 670403},
                                 {0, 0.5, 670403},     {nan, 0.5, 670403},    {2e-10, 2e-10, 0}};
    for (const ToleranceRow& r : rows) {
        double t[2] = {r.distance, r.angle};
        EXPECT_EQ(r.want, ZY_MODL_set_sweep_tolerances(f, t)) << r.distance << " " << r.angle;
    }
    bool has = false;
    double tol = 0;
    ASSERT_EQ(0, ZY_MODL_ask_feat_tolerance(f, &has, &tol));
    EXPECT_TRUE(has);
    EXPECT_EQ(2e-10, tol);
    double t[2] = {0.02, 0.5};
    EXPECT_EQ(670357, ZY_MODL_set_sweep_tolerances(plate_, t));
    EXPECT_EQ(1105005, ZY_MODL_set_sweep_tolerances(f, nullptr));
    ASSERT_EQ(0, ZY_MODL_set_sweep_tolerances(f, t));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(500, volume(body_of(f)), 1e-6);
}

TEST_F(SweepEditTest, StringRefusalsChangeNothing) {
    std::vector<zy_tag_t> square = rect(200, 0, 0, 10, 10);
    const zy_tag_t f = extrude(square, "5");
    const double p[3] = {1, 2, 3};
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(p, &point));
    zy_tag_t line0 = square[0];
    expect_failures_change_nothing({
        {"a point in a section", 670049,
         [&] { return ZY_MODL_edit_sweep_curves(f, 1, &point, 0, nullptr, 0, nullptr, 0, nullptr); }},
        {"a point in the last group", 670049,
         [&] { return ZY_MODL_edit_sweep_curves(f, 0, nullptr, 0, nullptr, 0, nullptr, 1, &point); }},
        {"no section left", 671379,
         [&] { return ZY_MODL_edit_sweep_curves(f, 0, nullptr, 0, nullptr, 4, square.data(), 0, nullptr); }},
        {"a guide of an extrusion", 670357,
         [&] { return ZY_MODL_edit_sweep_curves(f, 0, nullptr, 1, &line0, 0, nullptr, 0, nullptr); }},
        {"edit of a block", 670357,
         [&] { return ZY_MODL_edit_sweep_curves(plate_, 1, &line0, 0, nullptr, 0, nullptr, 0, nullptr); }},
        {"a negative count", ZY_ERR_ARG_6,
         [&] { return ZY_MODL_edit_sweep_curves(f, 0, nullptr, 0, nullptr, -1, nullptr, 0, nullptr); }},
        {"a count without its array", ZY_ERR_ARG_8,
         [&] { return ZY_MODL_edit_sweep_curves(f, 0, nullptr, 0, nullptr, 0, nullptr, 1, nullptr); }},
        {"replace with a point", 670049,
         [&] { return ZY_MODL_replace_sweep_strings(f, 1, &point, 0, nullptr, 0, nullptr, 0, nullptr); }},
        {"replace of a block", 670357,
         [&] { return ZY_MODL_replace_sweep_strings(plate_, 1, &line0, 0, nullptr, 0, nullptr, 0, nullptr); }},
    });
    // All four counts 0: nothing to edit, the sweep as it was.
    ASSERT_EQ(0, ZY_MODL_edit_sweep_curves(f, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr));
    EXPECT_EQ(square, strings(f).sections);
    int ns = 0, ng = 0;
    zy_tag_t *a = nullptr, *b = nullptr;
    EXPECT_EQ(670357, ZY_MODL_ask_sweep_curves(plate_, &ns, &a, &ng, &b));
    EXPECT_EQ(nullptr, a);
    EXPECT_EQ(1105005, ZY_MODL_ask_sweep_curves(f, nullptr, &a, &ng, &b));
}

TEST_F(SweepEditTest, TheSweepOfAUserDefinedFeature) {
    zy_tag_t out = 7;
    EXPECT_EQ(1105004, ZY_MODL_ask_sweep_of_udf(NULL_TAG, &out));
    EXPECT_EQ(1105005, ZY_MODL_ask_sweep_of_udf(plate_, nullptr));
    EXPECT_EQ(670357, ZY_MODL_ask_sweep_of_udf(plate_, &out));
    EXPECT_EQ(NULL_TAG, out);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

}  // namespace

}  // namespace zyt_modl_sweep_edit_test
