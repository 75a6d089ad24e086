// Trim curve features: a line trimmed at a crossing line ends at the
// crossing, one reaching short of it is extended to it, one extended by
// "3" grows by 3 and one set to a length has it; a bound that meets an arc
// twice gives 1480017 with both points, and option 8 then takes the
// first; two bounds keep the piece between them; the feature follows its
// bound with its tag, survives save and reopen and undo; the inquiry,
// the conversion's failures, and the record released.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_update.h"
#include "zy_undo.h"

namespace zyt_curve_trim_feature_test {

namespace {

class TrimFeatureTest : public FeaturePartTest {
protected:
    zy_tag_t segment(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // A record trimming `curve`; the caller sets type, options, bounds.
    ZY_CURVE_trim_t record(zy_tag_t* curve, int type, int option) {
        ZY_CURVE_trim_t r{};
        sizes_[0] = 1;
        dirs_[0] = 1;
        r.curve_to_trim = {1, sizes_, dirs_, curve};
        r.trim_type = type;
        r.option = option;
        r.tolerances[0] = 1e-3;
        r.tolerances[1] = 0.5;
        return r;
    }
    zy_tag_t output(zy_tag_t feature) {
        int n = 0;
        zy_tag_t* c = nullptr;
        EXPECT_EQ(0, ZY_CURVE_ask_feature_curves(feature, &n, &c));
        const zy_tag_t t = n > 0 ? c[0] : NULL_TAG;
        ZY_free(c);
        return t;
    }
    void ends(zy_tag_t c, double a[3], double b[3]) {
        double range[2];
        int periodic = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_parameterization(c, range, &periodic));
        ASSERT_EQ(0, ZY_CURVE_evaluate_curve(c, range[0], 0, a));
        ASSERT_EQ(0, ZY_CURVE_evaluate_curve(c, range[1], 0, b));
    }
    double length(zy_tag_t c) {
        double l = 0;
        EXPECT_EQ(0, ZY_CURVE_ask_arc_length(c, 0, 1, ZY_CURVE_UNIT_PART, &l));
        return l;
    }
    int sizes_[1] = {1}, dirs_[1] = {1};
};

}  // namespace

// The line from (0, 0) to (10, 0) against the crossing x = 6 and x = 14,
// by a length and to a length: where its ends land.
TEST_F(TrimFeatureTest, ALineAtABoundAndByALength) {
    zy_tag_t line = segment(0, 0, 10, 0);
    const zy_tag_t at6 = segment(6, -5, 6, 5), at14 = segment(14, -5, 14, 5);
    struct Case {
        const char* what;
        int type, option;
        zy_tag_t bound;
        const char* expression;
        double x0, x1;
    } cases[] = {
        {"end at a crossing", 4, 11, at6, "", 0, 6},
        {"start at a crossing", 4, 10, at6, "", 6, 10},
        {"end extended to a bound", 4, 11, at14, "", 0, 14},
        {"end extended by 3", 6, 11, NULL_TAG, "3", 0, 13},
        {"start shortened by 2", 6, 10, NULL_TAG, "-2", 2, 10},
        {"to a length of 4 from the start", 7, 11, NULL_TAG, "4", 0, 4},
    };
    for (const Case& k : cases) {
        ZY_CURVE_trim_t r = record(&line, k.type, k.option);
        r.bound_1.object = k.bound;
        std::snprintf(r.expression, sizeof r.expression, "%s", k.expression);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_trim(&r, nullptr, &f)) << k.what;
        double a[3], b[3];
        ends(output(f), a, b);
        EXPECT_NEAR(k.x0, a[0], 1e-6) << k.what;
        EXPECT_NEAR(k.x1, b[0], 1e-6) << k.what;
        EXPECT_NEAR(0, a[1], 1e-9) << k.what;
    }
    // Two bounds: the piece between them.
    const zy_tag_t at2 = segment(2, -5, 2, 5);
    ZY_CURVE_trim_t r = record(&line, 5, 10);
    r.option_2 = 8;
    r.bound_1.object = at2;
    r.bound_2.object = at6;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_trim(&r, nullptr, &f));
    double a[3], b[3];
    ends(output(f), a, b);
    EXPECT_NEAR(2, a[0], 1e-6);
    EXPECT_NEAR(6, b[0], 1e-6);
    EXPECT_NEAR(4, length(output(f)), 1e-6);
}

// An arc of a circle of radius 5 about the origin from -90 to 90 degrees,
// its end trimmed at x = 3, which it crosses twice: 1480017 with both
// points (y = -4 and y = 4), then option 8 with the record handed back
// takes the first; a help point takes the one nearest it.
TEST_F(TrimFeatureTest, TwoCrossingsNeedAChoice) {
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_CURVE_arc_t arc = {NULL_TAG, -M_PI / 2, M_PI / 2, {0, 0, 0}, 5};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &arc.matrix_tag));
    zy_tag_t a = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &a));
    const zy_tag_t bound = segment(3, -10, 3, 10);
    ZY_CURVE_trim_t r = record(&a, 4, 11);
    r.bound_1.object = bound;
    ZY_CURVE_trim_mults_t mults{};
    zy_tag_t f = 77;
    ASSERT_EQ(1480017, ZY_CURVE_create_trim(&r, &mults, &f));
    EXPECT_EQ(NULL_TAG, f);
    ASSERT_EQ(2, mults.num_bound_1);
    EXPECT_EQ(0, mults.num_bound_2);
    const double y0 = mults.bound_1_points[1], y1 = mults.bound_1_points[4];
    EXPECT_NEAR(3, mults.bound_1_points[0], 1e-6);
    EXPECT_NEAR(4, std::fabs(y0), 1e-6);
    EXPECT_NEAR(-y0, y1, 1e-6);
    r.option = 9;  // the end, with the first candidate
    ASSERT_EQ(0, ZY_CURVE_create_trim(&r, &mults, &f));
    EXPECT_EQ(nullptr, mults.bound_1_points);
    double s[3], e[3];
    ends(output(f), s, e);
    EXPECT_NEAR(3, e[0], 1e-6);
    EXPECT_NEAR(y0, e[1], 1e-6);
    // A help point near (3, 4) takes that one.
    r.option = 11;
    r.bound_1.use_help_point = 1;
    const double near[3] = {3, 4.5, 0};
    std::memcpy(r.bound_1.help_point, near, sizeof near);
    ASSERT_EQ(0, ZY_CURVE_create_trim(&r, nullptr, &f));
    ends(output(f), s, e);
    EXPECT_NEAR(4, e[1], 1e-6);
}

TEST_F(TrimFeatureTest, FollowsItsBoundKeepsItsTagAndComesBack) {
    zy_tag_t line = segment(0, 0, 10, 0);
    const zy_tag_t bound = segment(6, -5, 6, 5);
    ZY_CURVE_trim_t r = record(&line, 4, 11);
    r.bound_1.object = bound;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_trim(&r, nullptr, &f));
    const zy_tag_t out = output(f);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ZY_CURVE_line_t moved = {{8, -5, 0}, {8, 5, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(bound, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, output(f));
    EXPECT_NEAR(8, length(out), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(6, length(output(f)), 1e-6);

    // The inquiry: a curve bound comes back as a section of itself.
    ZY_CURVE_trim_t back{};
    ASSERT_EQ(0, ZY_CURVE_ask_trim(f, &back));
    EXPECT_EQ(4, back.trim_type);
    EXPECT_EQ(11, back.option);
    ASSERT_EQ(1, back.curve_to_trim.count);
    EXPECT_EQ(line, back.curve_to_trim.objects[0]);
    ASSERT_EQ(1, back.bound_1.objects.count);
    EXPECT_EQ(bound, back.bound_1.objects.objects[0]);
    EXPECT_EQ(0, ZY_CURVE_free_trim(&back));

    // The edit to "by a length".
    ZY_CURVE_trim_t by = record(&line, 6, 11);
    std::snprintf(by.expression, sizeof by.expression, "trim_len=3");
    ASSERT_EQ(0, ZY_CURVE_edit_trim(f, &by));
    EXPECT_EQ(out, output(f));
    EXPECT_NEAR(13, length(out), 1e-6);
    ASSERT_EQ(0, ZY_CURVE_ask_trim(f, &back));
    EXPECT_EQ(6, back.trim_type);
    EXPECT_NE(nullptr, std::strstr(back.expression, "trim_len"));
    ZY_CURVE_free_trim(&back);

    // Saved and opened again it follows its expression.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t g = NULL_TAG;
    for (FEAT_record* rec : FEAT_ask_features(part_))
        if (rec->type == "TRCRV") g = rec->Tag();
    ASSERT_NE(NULL_TAG, g);
    const zy_tag_t kept = output(g);
    ASSERT_EQ(0, ZY_MODL_edit_exp("trim_len=5"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(kept, output(g));
    EXPECT_NEAR(15, length(kept), 1e-6);
}

// The conversion's failures: 1105004 from the creation, their number from
// the edit; a bound that misses: 875148; nothing left behind.
TEST_F(TrimFeatureTest, RefusedRecords) {
    zy_tag_t line = segment(0, 0, 10, 0);
    const zy_tag_t bound = segment(6, -5, 6, 5), parallel = segment(0, 5, 10, 5);
    const size_t objects = OM_ask_part_objects(part_).size();
    const long blocks = HOST_TEST_live_blocks();
    struct Case {
        const char* what;
        int extend, type, option, option_2, create, edit;
    } cases[] = {
        {"extension 4", 4, 4, 11, 0, 1105004, 1},
        {"type 8", 0, 8, 11, 0, 1105004, 2},
        {"type 5 option 8", 0, 5, 8, 8, 1105004, 3},
        {"type 4 option 7", 0, 4, 7, 0, 1105004, 3},
    };
    ZY_CURVE_trim_t ok = record(&line, 4, 11);
    ok.bound_1.object = bound;
    zy_tag_t f = NULL_TAG;
    for (const Case& k : cases) {
        ZY_CURVE_trim_t r = record(&line, k.type, k.option);
        r.spline_extend_opt = k.extend;
        r.option_2 = k.option_2;
        r.bound_1.object = bound;
        r.bound_2.object = bound;
        zy_tag_t g = 77;
        EXPECT_EQ(k.create, ZY_CURVE_create_trim(&r, nullptr, &g)) << k.what;
        EXPECT_EQ(NULL_TAG, g) << k.what;
    }
    ZY_CURVE_trim_t miss = record(&line, 4, 11);
    miss.bound_1.object = parallel;
    EXPECT_EQ(875148, ZY_CURVE_create_trim(&miss, nullptr, &f));
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    EXPECT_TRUE(UNDO_ask_marks().empty());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    ASSERT_EQ(0, ZY_CURVE_create_trim(&ok, nullptr, &f));
    for (const Case& k : cases) {
        ZY_CURVE_trim_t r = record(&line, k.type, k.option);
        r.spline_extend_opt = k.extend;
        r.option_2 = k.option_2;
        r.bound_1.object = bound;
        r.bound_2.object = bound;
        EXPECT_EQ(k.edit, ZY_CURVE_edit_trim(f, &r)) << k.what;
    }
    EXPECT_EQ(875008, ZY_CURVE_edit_trim(NULL_TAG, &ok));
    EXPECT_EQ(875004, ZY_CURVE_edit_trim(block("1", "1", "1", 100), &ok));
    ZY_CURVE_trim_t back{};
    EXPECT_EQ(875004, ZY_CURVE_ask_trim(block("1", "1", "1", 200), &back));
    EXPECT_EQ(6, back.trim_type);
    EXPECT_EQ(nullptr, back.curve_to_trim.objects);
}

}  // namespace zyt_curve_trim_feature_test
