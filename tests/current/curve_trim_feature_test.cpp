// Trim curve features: a line trimmed at a crossing line ends at the
// crossing, one reaching short of it is extended to it, one extended by
// "3" grows by 3 and one set to a length has it; a bound that meets an arc
// twice gives 1480017 with both points, and option 8 then takes the
// first; two bounds keep the piece between them; the feature follows its
// bound with its tag, survives save and reopen and undo; the inquiry,
// the conversion's failures, and the record released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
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
#include "zy_modl_law.h"
#include "zy_modl_list.h"
#include "zy_modl_update.h"
#include "zy_so.h"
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
        if (k.type == 4)
            r.data.one_bound.bound_1.object = k.bound;
        else
            std::snprintf(r.data.expression, sizeof r.data.expression, "%s", k.expression);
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
    r.data.two_bounds.option_2 = 8;
    r.data.two_bounds.bound_1.object = at2;
    r.data.two_bounds.bound_2.object = at6;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_trim(&r, nullptr, &f));
    double a[3], b[3];
    ends(output(f), a, b);
    EXPECT_NEAR(2, a[0], 1e-6);
    EXPECT_NEAR(6, b[0], 1e-6);
    EXPECT_NEAR(4, length(output(f)), 1e-6);
}

// The record as a program lays it out from its description: the common
// part, then in one place the layout of one bound, of two bounds (bound_1
// of both at the same place) or the expression.  Each layout written so
// is read as the trim it describes.
struct CurveTrimDocumentedRecord {
    string_list curve_to_trim;
    int spline_extend_opt;
    int trim_type;
    double tolerances[2];
    int option;
    union {
        struct {
            int option_2_place;
            ZY_CURVE_trim_bound_t bound_1;
            unsigned char flag;
            ZY_MODL_vector* direction;
        } one;
        struct {
            int option_2;
            ZY_CURVE_trim_bound_t bound_1;
            ZY_CURVE_trim_bound_t bound_2;
            unsigned char flag;
            ZY_MODL_vector* direction;
        } two;
        char expression[133];
    } by_type;
};

TEST_F(TrimFeatureTest, EachLayoutOfTheRecordIsReadWhereItIsDescribed) {
    zy_tag_t line = segment(0, 0, 10, 0);
    const zy_tag_t at2 = segment(2, -5, 2, 5), at6 = segment(6, -5, 6, 5);
    struct Case {
        const char* what;
        std::function<void(CurveTrimDocumentedRecord*)> fill;
        double x0, x1;
    } cases[] = {
        {"one bound", [&](CurveTrimDocumentedRecord* d) { d->trim_type = 4; d->option = 11; d->by_type.one.bound_1.object = at6; }, 0, 6},
        {"two bounds",
         [&](CurveTrimDocumentedRecord* d) {
             d->trim_type = 5;
             d->option = 10;
             d->by_type.two.option_2 = 8;
             d->by_type.two.bound_1.object = at2;
             d->by_type.two.bound_2.object = at6;
         },
         2, 6},
        {"by a length", [&](CurveTrimDocumentedRecord* d) { d->trim_type = 6; d->option = 11; std::snprintf(d->by_type.expression, sizeof d->by_type.expression, "3"); }, 0, 13},
        {"to a length", [&](CurveTrimDocumentedRecord* d) { d->trim_type = 7; d->option = 11; std::snprintf(d->by_type.expression, sizeof d->by_type.expression, "4"); }, 0, 4},
    };
    EXPECT_EQ(sizeof(CurveTrimDocumentedRecord), sizeof(ZY_CURVE_trim_t));
    EXPECT_EQ(offsetof(ZY_CURVE_trim_t, data.one_bound.bound_1), offsetof(ZY_CURVE_trim_t, data.two_bounds.bound_1));
    EXPECT_EQ(offsetof(ZY_CURVE_trim_t, data.expression), offsetof(ZY_CURVE_trim_t, data.two_bounds.option_2));
    for (const Case& k : cases) {
        const ZY_CURVE_trim_t base = record(&line, 4, 11);
        CurveTrimDocumentedRecord d{};
        d.curve_to_trim = base.curve_to_trim;
        d.tolerances[0] = base.tolerances[0];
        d.tolerances[1] = base.tolerances[1];
        k.fill(&d);
        ZY_CURVE_trim_t r{};
        std::memcpy(static_cast<void*>(&r), &d, std::min(sizeof r, sizeof d));
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_trim(&r, nullptr, &f)) << k.what;
        double a[3], b[3];
        ends(output(f), a, b);
        EXPECT_NEAR(k.x0, a[0], 1e-6) << k.what;
        EXPECT_NEAR(k.x1, b[0], 1e-6) << k.what;
    }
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
    r.data.one_bound.bound_1.object = bound;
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
    r.data.one_bound.bound_1.use_help_point = 1;
    const double near[3] = {3, 4.5, 0};
    std::memcpy(r.data.one_bound.bound_1.help_point, near, sizeof near);
    ASSERT_EQ(0, ZY_CURVE_create_trim(&r, nullptr, &f));
    ends(output(f), s, e);
    EXPECT_NEAR(4, e[1], 1e-6);
}

TEST_F(TrimFeatureTest, FollowsItsBoundKeepsItsTagAndComesBack) {
    zy_tag_t line = segment(0, 0, 10, 0);
    const zy_tag_t bound = segment(6, -5, 6, 5);
    ZY_CURVE_trim_t r = record(&line, 4, 11);
    r.data.one_bound.bound_1.object = bound;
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
    ASSERT_EQ(1, back.data.one_bound.bound_1.objects.count);
    EXPECT_EQ(bound, back.data.one_bound.bound_1.objects.objects[0]);
    EXPECT_EQ(0, ZY_CURVE_free_trim(&back));

    // The edit to "by a length".
    ZY_CURVE_trim_t by = record(&line, 6, 11);
    std::snprintf(by.data.expression, sizeof by.data.expression, "trim_len=3");
    ASSERT_EQ(0, ZY_CURVE_edit_trim(f, &by));
    EXPECT_EQ(out, output(f));
    EXPECT_NEAR(13, length(out), 1e-6);
    ASSERT_EQ(0, ZY_CURVE_ask_trim(f, &back));
    EXPECT_EQ(6, back.trim_type);
    EXPECT_NE(nullptr, std::strstr(back.data.expression, "trim_len"));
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

// Curve and edge bounds seen along a direction: the line from (0, 0, 0) to
// (10, 0, 0) and a bound from (4, -5, 3) to (8, 5, 3) that passes over it
// (in plan it crosses at x = 6).  In space they do not meet; seen from
// above they meet at x = 6, seen along (1, 0, 1) at x = 3; along the line
// itself the line is a point and meets nothing.
TEST_F(TrimFeatureTest, ABoundSeenAlongADirection) {
    zy_tag_t line = segment(0, 0, 10, 0);
    ZY_CURVE_line_t over = {{4, -5, 3}, {8, 5, 3}};
    zy_tag_t bound = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&over, &bound));
    double down[3] = {0, 0, -1};
    zy_tag_t smart_down = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(part_, 1, down, &smart_down));
    struct Case {
        const char* what;
        int kind;  // -1 none
        double v[3];
        zy_tag_t object;
        int code;
        double x1;
    } cases[] = {
        {"in space", -1, {0, 0, 0}, NULL_TAG, 875148, 0},
        {"from above", 0, {0, 0, 1}, NULL_TAG, 0, 6},
        {"along (1, 0, 1)", 0, {1, 0, 1}, NULL_TAG, 0, 3},
        {"along the line", 0, {1, 0, 0}, NULL_TAG, 875148, 0},
        {"a smart direction down", 1, {0, 0, 0}, smart_down, 0, 6},
        {"kind 4: none", 4, {0, 0, 1}, NULL_TAG, 875148, 0},
    };
    for (const Case& k : cases) {
        ZY_CURVE_trim_t r = record(&line, 4, 11);
        r.data.one_bound.bound_1.object = bound;
        ZY_MODL_vector v{};
        v.type = k.kind;
        if (k.kind == 1) v.defined_by.object = k.object;
        else std::memcpy(v.defined_by.components, k.v, sizeof k.v);
        if (k.kind >= 0) r.data.one_bound.direction = &v;
        zy_tag_t f = 77;
        ASSERT_EQ(k.code, ZY_CURVE_create_trim(&r, nullptr, &f)) << k.what;
        if (k.code) {
            EXPECT_EQ(NULL_TAG, f) << k.what;
            continue;
        }
        double a[3], b[3];
        ends(output(f), a, b);
        EXPECT_NEAR(0, a[0], 1e-6) << k.what;
        EXPECT_NEAR(k.x1, b[0], 1e-6) << k.what;
        EXPECT_NEAR(0, b[2], 1e-9) << k.what << ": the end stays on the line";
        // Read back with its direction.
        ZY_CURVE_trim_t back{};
        ASSERT_EQ(0, ZY_CURVE_ask_trim(f, &back));
        ASSERT_NE(nullptr, back.data.one_bound.direction) << k.what;
        EXPECT_EQ(k.kind, back.data.one_bound.direction->type) << k.what;
        if (k.kind == 1) {
            EXPECT_EQ(k.object, back.data.one_bound.direction->defined_by.object);
        }
        EXPECT_EQ(0, ZY_CURVE_free_trim(&back));
    }

    // Seen along a smart direction of a line: the line tilted from up to
    // (1, 0, 1), the same output's end goes from x = 6 to x = 3.
    ZY_CURVE_line_t upright = {{20, 20, 0}, {20, 20, 5}};
    zy_tag_t sight = NULL_TAG, along_sight = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&upright, &sight));
    ASSERT_EQ(0, ZY_SO_create_dirr_line(part_, ZY_SO_update_within_modeling, sight, false, &along_sight));
    ZY_CURVE_trim_t r = record(&line, 4, 11);
    r.data.one_bound.bound_1.object = bound;
    ZY_MODL_vector v{};
    v.type = 1;
    v.defined_by.object = along_sight;
    r.data.one_bound.direction = &v;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_trim(&r, nullptr, &f));
    const zy_tag_t out = output(f);
    double a[3], b[3];
    ends(out, a, b);
    EXPECT_NEAR(6, b[0], 1e-6);
    ZY_CURVE_line_t tilted = {{20, 20, 0}, {25, 20, 5}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(sight, &tilted));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, output(f));
    ends(out, a, b);
    EXPECT_NEAR(3, b[0], 1e-6);
}

// Two bounds on a closed curve leave two pieces: option_2 8 (or 10) the one
// running with the curve from the start bound to the end bound, 9 (or 11)
// the one running against it.  A circle of radius 5 about the origin, its
// bounds rays at 45 and 135 degrees.
TEST_F(TrimFeatureTest, OptionTwoChoosesThePieceOfAClosedCurve) {
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_CURVE_arc_t arc = {NULL_TAG, 0, 2 * M_PI, {0, 0, 0}, 5};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &arc.matrix_tag));
    zy_tag_t circle = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &circle));
    const zy_tag_t at45 = segment(0, 0, 10, 10), at135 = segment(0, 0, -10, 10);
    const double c = 5 / std::sqrt(2.0);
    struct Case {
        int option, option_2;
        double start_x, end_x, length, middle_y;
    } cases[] = {
        {10, 8, c, -c, 2.5 * M_PI, 5},     {10, 10, c, -c, 2.5 * M_PI, 5},
        {10, 9, c, -c, 7.5 * M_PI, -5},    {10, 11, c, -c, 7.5 * M_PI, -5},
        {11, 8, -c, c, 7.5 * M_PI, -5},    {11, 9, -c, c, 2.5 * M_PI, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.option << "/" << k.option_2);
        ZY_CURVE_trim_t r = record(&circle, 5, k.option);
        r.data.two_bounds.option_2 = k.option_2;
        r.data.two_bounds.bound_1.object = at45;
        r.data.two_bounds.bound_2.object = at135;
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_trim(&r, nullptr, &f));
        const zy_tag_t out = output(f);
        double a[3], b[3], m[3];
        ends(out, a, b);
        EXPECT_NEAR(k.start_x, a[0], 1e-6);
        EXPECT_NEAR(c, a[1], 1e-6);
        EXPECT_NEAR(k.end_x, b[0], 1e-6);
        EXPECT_NEAR(k.length, length(out), 1e-6);
        double range[2];
        int periodic = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_parameterization(out, range, &periodic));
        double at_length = 0, low = range[0], high = range[1];
        for (int i = 0; i < 60; ++i) {  // the parameter half way along by length
            const double t = 0.5 * (low + high);
            ASSERT_EQ(0, ZY_CURVE_ask_arc_length(out, 0, (t - range[0]) / (range[1] - range[0]), ZY_CURVE_UNIT_PART,
                                                 &at_length));
            (at_length < 0.5 * k.length ? low : high) = t;
        }
        ASSERT_EQ(0, ZY_CURVE_evaluate_curve(out, low, 0, m));
        EXPECT_NEAR(k.middle_y, m[1], 1e-5);
        // The choice reads back.
        ZY_CURVE_trim_t back{};
        ASSERT_EQ(0, ZY_CURVE_ask_trim(f, &back));
        EXPECT_EQ(5, back.trim_type);
        EXPECT_EQ(k.option, back.option);
        EXPECT_EQ(8 + (k.option_2 == 9 || k.option_2 == 11), back.data.two_bounds.option_2);
        EXPECT_EQ(0, ZY_CURVE_free_trim(&back));
    }
}

// A chain of curves, given out of order and one of them reversed, is
// trimmed as one curve; the square's closed chain has two pieces between
// its bounds, which option_2 chooses; the feature follows its curves and
// fails with 875153 when they no longer meet; refused chains leave nothing.
TEST_F(TrimFeatureTest, AChainIsTrimmedAsOneCurve) {
    const zy_tag_t c1 = segment(0, 0, 4, 0), c2 = segment(8, 0, 4, 0), c3 = segment(8, 0, 12, 0);
    zy_tag_t chain[3] = {c3, c1, c2};
    const zy_tag_t at2 = segment(2, -5, 2, 5), at10 = segment(10, -5, 10, 5);
    ZY_CURVE_trim_t r = record(chain, 5, 10);
    sizes_[0] = 3;
    r.data.two_bounds.option_2 = 8;
    r.data.two_bounds.bound_1.object = at2;
    r.data.two_bounds.bound_2.object = at10;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_trim(&r, nullptr, &f));
    const zy_tag_t out = output(f);
    double a[3], b[3];
    ends(out, a, b);
    EXPECT_NEAR(2, a[0], 1e-6);
    EXPECT_NEAR(10, b[0], 1e-6);
    EXPECT_NEAR(8, length(out), 1e-6);
    // Read back as one string of the three curves in the order given.
    ZY_CURVE_trim_t back{};
    ASSERT_EQ(0, ZY_CURVE_ask_trim(f, &back));
    ASSERT_EQ(1, back.curve_to_trim.count);
    ASSERT_EQ(3, back.curve_to_trim.sizes[0]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chain[i], back.curve_to_trim.objects[i]);
    EXPECT_EQ(0, ZY_CURVE_free_trim(&back));

    // The second bound moved: the same output follows; the middle curve
    // torn from the chain: failed with 875153, and undo brings the piece
    // back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ZY_CURVE_line_t moved = {{9, -5, 0}, {9, 5, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(at10, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, output(f));
    EXPECT_NEAR(7, length(out), 1e-6);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    ZY_CURVE_line_t torn = {{8, 0, 0}, {5, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(c2, &torn));
    ZY_MODL_update();
    EXPECT_EQ(TRX::feature_failed, CM_ask_object_of_eid(f)->status);
    EXPECT_EQ(875153, CM_ask_object_of_eid(f)->status_code);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(8, length(output(f)), 1e-6);

    // Saved and opened again: still three curves.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t g = NULL_TAG;
    for (FEAT_record* rec : FEAT_ask_features(part_))
        if (rec->type == "TRCRV") g = rec->Tag();
    ASSERT_NE(NULL_TAG, g);
    ASSERT_EQ(0, ZY_CURVE_ask_trim(g, &back));
    EXPECT_EQ(3, back.curve_to_trim.sizes[0]);
    EXPECT_EQ(0, ZY_CURVE_free_trim(&back));
    EXPECT_NEAR(8, length(output(g)), 1e-6);

    // The square (0, 0) to (10, 10) as a closed chain, bounds across its
    // bottom at x = 5 and its right side at y = 5: the two pieces are 10
    // and 30 long, both from (5, 0) to (10, 5).
    zy_tag_t square[4] = {segment(0, 0, 10, 0), segment(10, 10, 0, 10), segment(10, 0, 10, 10), segment(0, 10, 0, 0)};
    const zy_tag_t bottom = segment(5, -5, 5, 5), right = segment(5, 5, 15, 5);
    std::vector<double> lengths;
    for (int option_2 : {8, 9}) {
        ZY_CURVE_trim_t q = record(square, 5, 10);
        sizes_[0] = 4;
        q.data.two_bounds.option_2 = option_2;
        q.data.two_bounds.bound_1.object = bottom;
        q.data.two_bounds.bound_2.object = right;
        ASSERT_EQ(0, ZY_CURVE_create_trim(&q, nullptr, &f)) << option_2;
        ends(output(f), a, b);
        EXPECT_NEAR(5, a[0], 1e-6);
        EXPECT_NEAR(0, a[1], 1e-6);
        EXPECT_NEAR(10, b[0], 1e-6);
        EXPECT_NEAR(5, b[1], 1e-6);
        lengths.push_back(length(output(f)));
    }
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NEAR(10, lengths[0], 1e-6);
    EXPECT_NEAR(30, lengths[1], 1e-6);

    // Refused chains (of curves made after the reopening): a gap, a branch,
    // a curve given twice.
    const zy_tag_t d1 = segment(0, 0, 4, 0), d2 = segment(4, 0, 8, 0), stop = segment(10, -5, 10, 5);
    const long blocks = HOST_TEST_live_blocks();
    struct Refused {
        const char* what;
        std::vector<zy_tag_t> curves;
        int code;
    } refused[] = {
        {"a gap", {d1, segment(5, 0, 9, 0)}, 875153},
        {"a branch", {d1, d2, segment(4, 0, 4, 6)}, 875030},
        {"twice", {d1, d1}, 1105004},
    };
    const size_t with_made = OM_ask_part_objects(part_).size();
    for (Refused& k : refused) {
        ZY_CURVE_trim_t q = record(k.curves.data(), 4, 11);
        sizes_[0] = static_cast<int>(k.curves.size());
        q.data.one_bound.bound_1.object = stop;
        zy_tag_t none = 77;
        EXPECT_EQ(k.code, ZY_CURVE_create_trim(&q, nullptr, &none)) << k.what;
        EXPECT_EQ(NULL_TAG, none) << k.what;
    }
    EXPECT_EQ(with_made, OM_ask_part_objects(part_).size());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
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
    ok.data.one_bound.bound_1.object = bound;
    zy_tag_t f = NULL_TAG;
    for (const Case& k : cases) {
        ZY_CURVE_trim_t r = record(&line, k.type, k.option);
        r.spline_extend_opt = k.extend;
        r.data.two_bounds.option_2 = k.option_2;
        r.data.two_bounds.bound_1.object = bound;
        r.data.two_bounds.bound_2.object = bound;
        zy_tag_t g = 77;
        EXPECT_EQ(k.create, ZY_CURVE_create_trim(&r, nullptr, &g)) << k.what;
        EXPECT_EQ(NULL_TAG, g) << k.what;
    }
    ZY_CURVE_trim_t miss = record(&line, 4, 11);
    miss.data.one_bound.bound_1.object = parallel;
    EXPECT_EQ(875148, ZY_CURVE_create_trim(&miss, nullptr, &f));
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    EXPECT_TRUE(UNDO_ask_marks().empty());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    ASSERT_EQ(0, ZY_CURVE_create_trim(&ok, nullptr, &f));
    for (const Case& k : cases) {
        ZY_CURVE_trim_t r = record(&line, k.type, k.option);
        r.spline_extend_opt = k.extend;
        r.data.two_bounds.option_2 = k.option_2;
        r.data.two_bounds.bound_1.object = bound;
        r.data.two_bounds.bound_2.object = bound;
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
