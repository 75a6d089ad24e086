// Joined curves: three lines given out of order and one reversed join
// into one spline of their total length; the joiner's codes as the
// creating exports map them; automatic joining by end points; the
// feature follows an edited line with its tag, survives save and reopen
// and undo, reads its section back, and is rebuilt through the curve-fit
// dispatch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_update.h"
#include "zy_undo.h"

namespace zyt_curve_join_test {

namespace {

class CurveJoinTest : public FeaturePartTest {
protected:
    zy_tag_t segment(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    double length(zy_tag_t c) {
        double l = 0;
        EXPECT_EQ(0, ZY_CURVE_ask_arc_length(c, 0, 1, ZY_CURVE_UNIT_PART, &l));
        return l;
    }
    zy_list_p_t list_of(const std::vector<zy_tag_t>& tags) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        for (zy_tag_t t : tags) EXPECT_EQ(0, ZY_MODL_put_list_item(l, t));
        return l;
    }
    zy_tag_t output_of(zy_tag_t feature) {
        int n = 0;
        zy_tag_t* curves = nullptr;
        EXPECT_EQ(0, ZY_CURVE_ask_feature_curves(feature, &n, &curves));
        const zy_tag_t t = n > 0 ? curves[0] : NULL_TAG;
        ZY_free(curves);
        return t;
    }
};

}  // namespace

// Lines of 3, 4 and 5 (a 3-4-5 zigzag), listed out of order, the middle
// one reversed: one curve of length 12 from (0, 0) to the far end.
TEST_F(CurveJoinTest, ThreeLinesJoinIntoOneOfTheirLength) {
    const zy_tag_t a = segment(0, 0, 3, 0), b = segment(3, 4, 3, 0), c = segment(3, 4, 6, 8);
    zy_list_p_t l = list_of({c, a, b});
    zy_tag_t joined = NULL_TAG;
    int status = 7;
    ASSERT_EQ(0, ZY_CURVE_create_joined_curve(l, 1, &joined, &status));
    EXPECT_EQ(0, status);
    EXPECT_NEAR(12, length(joined), 1e-9);
    double ends[2][3];
    ASSERT_EQ(0, ZY_CURVE_evaluate_curve(joined, 0, 0, ends[0]));
    double range[2];
    int periodic = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_parameterization(joined, range, &periodic));
    ASSERT_EQ(0, ZY_CURVE_evaluate_curve(joined, range[0], 0, ends[0]));
    ASSERT_EQ(0, ZY_CURVE_evaluate_curve(joined, range[1], 0, ends[1]));
    const double far0 = std::hypot(ends[0][0] - 6, ends[0][1] - 8), far1 = std::hypot(ends[1][0] - 6, ends[1][1] - 8);
    EXPECT_NEAR(0, std::min(far0, far1), 1e-9);
    EXPECT_NEAR(0, std::min(std::hypot(ends[0][0], ends[0][1]), std::hypot(ends[1][0], ends[1][1])), 1e-9);
    ZY_MODL_delete_list(&l);
}

// The joiner's codes through the plain curve.
TEST_F(CurveJoinTest, TheJoinersCodes) {
    const zy_tag_t a = segment(0, 0, 3, 0), far = segment(10, 10, 20, 10), b = segment(3, 0, 3, 4),
                   c = segment(3, 0, 6, 0), blk = block("1", "1", "1", 100);
    struct Case {
        const char* what;
        std::vector<zy_tag_t> tags;
        int method;
        int want, status;
    } cases[] = {
        {"a gap", {a, far}, 1, 875153, 1},
        {"a branch", {a, b, c}, 1, 875152, 3},
        {"a feature", {a, blk}, 1, 875033, 8},
        {"method 5", {a, b}, 5, 1105005, 0},
    };
    for (const Case& k : cases) {
        zy_list_p_t l = list_of(k.tags);
        zy_tag_t joined = 77;
        int status = -1;
        EXPECT_EQ(k.want, ZY_CURVE_create_joined_curve(l, k.method, &joined, &status)) << k.what;
        EXPECT_EQ(NULL_TAG, joined) << k.what;
        if (k.want != 1105005) {
            EXPECT_EQ(k.status, status) << k.what;
        }
        ZY_MODL_delete_list(&l);
    }
    zy_list_p_t empty = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&empty));
    zy_tag_t joined = NULL_TAG;
    int status = 0;
    EXPECT_EQ(875005, ZY_CURVE_create_joined_curve(empty, 1, &joined, &status));
    EXPECT_EQ(1105004, ZY_CURVE_create_joined_curve(nullptr, 1, &joined, &status));
    ZY_MODL_delete_list(&empty);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

// Two chains by end points: one of two lines, one of one line.
TEST_F(CurveJoinTest, AutomaticJoiningMakesOneCurvePerChain) {
    const zy_tag_t tags[3] = {segment(0, 0, 3, 0), segment(10, 10, 20, 10), segment(3, 0, 3, 4)};
    zy_tag_t out[3] = {NULL_TAG, NULL_TAG, NULL_TAG};
    int n = 0;
    ASSERT_EQ(0, ZY_CURVE_auto_join_curves(tags, 3, 1, out, &n));
    ASSERT_EQ(2, n);
    EXPECT_NEAR(7, length(out[0]), 1e-9);
    EXPECT_NEAR(10, length(out[1]), 1e-9);
    EXPECT_EQ(NULL_TAG, out[2]);
}

TEST_F(CurveJoinTest, TheFeatureFollowsItsLinesAndComesBack) {
    const zy_tag_t a = segment(0, 0, 3, 0), b = segment(3, 0, 3, 4), c = segment(3, 4, 6, 8);
    int sizes[1] = {3}, dirs[1] = {1};
    zy_tag_t objects[3] = {a, b, c};
    string_list section{1, sizes, dirs, objects};
    zy_tag_t f = NULL_TAG;
    int output = 0;
    ASSERT_EQ(0, ZY_CURVE_create_joined_feature(&section, 2, &f, &output));
    EXPECT_EQ(1, output);
    const zy_tag_t out = output_of(f);
    EXPECT_NEAR(12, length(out), 0.2);

    // Read back: the section, the method as created, the tolerances.
    string_list back{};
    int method = 0;
    double tol[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_ask_joined_parms(f, &back, &method, tol));
    EXPECT_EQ(2, method);
    ASSERT_EQ(1, back.count);
    ASSERT_EQ(3, back.sizes[0]);
    EXPECT_EQ(b, back.objects[1]);
    EXPECT_GT(tol[0], 0);
    ZY_MODL_free_string_list(&back);

    // An exact edit, then the last line longer: the same curve, longer.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    double tols[3] = {1e-3, 0.5, 1e-3};
    ASSERT_EQ(0, ZY_CURVE_edit_joined_feature(f, &section, 1, tols));
    EXPECT_EQ(out, output_of(f));
    EXPECT_NEAR(12, length(out), 1e-9);
    ZY_CURVE_line_t longer = {{3, 4, 0}, {9, 12, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(c, &longer));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, output_of(f));
    EXPECT_NEAR(17, length(out), 1e-9);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(12, length(output_of(f)), 0.2);

    // The rebuild through the curve-fit dispatch: fit method 3 only.
    EXPECT_EQ(1105006, ZY_CURVE_edit_by_curve_fit_data(f, 1, 3, 1));
    ASSERT_EQ(0, ZY_CURVE_edit_by_curve_fit_data(f, 3, 3, 6));
    ZY_CURVE_fit_data_t fit{};
    ASSERT_EQ(0, ZY_CURVE_ask_curve_fit_data(f, &fit));
    EXPECT_EQ(3, fit.method);
    EXPECT_EQ(3, fit.degree);
    EXPECT_EQ(6, fit.segments);
    ASSERT_EQ(0, ZY_CURVE_edit_joined_feature(f, &section, 1, tols));
    EXPECT_NEAR(12, length(output_of(f)), 1e-9);

    // Edits refuse method 4 and a torn section.
    EXPECT_EQ(1105006, ZY_CURVE_edit_joined_feature(f, &section, 4, tols));
    int bad = -3;
    string_list torn{1, &bad, dirs, objects};
    EXPECT_EQ(1105005, ZY_CURVE_edit_joined_feature(f, &torn, 1, tols));
    EXPECT_EQ(1105004, ZY_CURVE_edit_joined_feature(block("1", "1", "1", 100), &section, 1, tols));

    // Saved and opened again it still follows its lines.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t g = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (r->type == "CRV_JOIN") g = r->Tag();
    ASSERT_NE(NULL_TAG, g);
    ASSERT_EQ(0, ZY_CURVE_ask_joined_parms(g, &back, &method, tol));
    const zy_tag_t last = back.objects[2];
    ZY_MODL_free_string_list(&back);
    const zy_tag_t kept = output_of(g);
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(last, &longer));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(kept, output_of(g));
    EXPECT_NEAR(17, length(kept), 1e-9);
}

}  // namespace zyt_curve_join_test
