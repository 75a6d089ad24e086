// Combined projection curves: a circle swept along its normal and a
// slanted line swept across meet on x^2 + y^2 = r^2, z = x; the feature
// follows an edited line with its tags, survives save and reopen and undo,
// fails with its code when a curve is deleted; the read-back, the
// curve-fit edit, and the codes of bad data with nothing left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_update.h"
#include "zy_modl_list.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_curve_cproj_cmb_test {

namespace {

class CurveCombineTest : public FeaturePartTest {
protected:
    zy_tag_t circle(double r) {
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a = {NULL_TAG, 0, 2 * M_PI, {0, 0, 0}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    std::vector<zy_tag_t> outputs(zy_tag_t feature) {
        zy_tag_t c1 = NULL_TAG, c2 = NULL_TAG;
        ZY_CURVE_combine_direction_t d1{}, d2{};
        char* tol = nullptr;
        zy_list_p_t list = nullptr;
        EXPECT_EQ(0, ZY_CURVE_ask_combine_curves(feature, &c1, &d1, &c2, &d2, &tol, &list));
        ZY_free(tol);
        std::vector<zy_tag_t> out;
        int n = 0;
        EXPECT_EQ(0, ZY_MODL_ask_list_count(list, &n));
        for (int i = 0; i < n; ++i) {
            zy_tag_t t = NULL_TAG;
            EXPECT_EQ(0, ZY_MODL_ask_list_item(list, i, &t));
            out.push_back(t);
        }
        ZY_MODL_delete_list(&list);
        return out;
    }
    // Every sampled point of the outputs lies on x^2 + y^2 = r^2 and on
    // z = slope * x; the number of points checked.
    int check_on(const std::vector<zy_tag_t>& curves, double r, double slope) {
        int checked = 0;
        for (zy_tag_t c : curves) {
            double range[2];
            int periodic = 0;
            EXPECT_EQ(0, ZY_CURVE_ask_parameterization(c, range, &periodic));
            for (int i = 0; i <= 8; ++i) {
                double p[3];
                EXPECT_EQ(0, ZY_CURVE_evaluate_curve(c, range[0] + (range[1] - range[0]) * i / 8, 0, p));
                EXPECT_NEAR(r, std::hypot(p[0], p[1]), 1e-5);
                EXPECT_NEAR(slope * p[0], p[2], 1e-5);
                ++checked;
            }
        }
        return checked;
    }
    ZY_CURVE_combine_direction_t normal_{0, {0, 0, 0}};
    ZY_CURVE_combine_direction_t across_{1, {0, 1, 0}};
};

}  // namespace

TEST_F(CurveCombineTest, ACircleAndASlantedLineMeetOnTheCylinderAndThePlane) {
    const zy_tag_t c = circle(10);
    const zy_tag_t l = segment(-20, 0, -20, 20, 0, 20);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_combine_curves(c, &normal_, l, &across_, "cmb_tol=0.001", &f));
    std::vector<zy_tag_t> out = outputs(f);
    ASSERT_FALSE(out.empty());
    EXPECT_GT(check_on(out, 10, 1), 0);

    // The line turns to z = x / 2: the same outputs, on the new plane.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ZY_CURVE_line_t half = {{-20, 0, -10}, {20, 0, 10}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &half));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, outputs(f));
    EXPECT_GT(check_on(out, 10, 0.5), 0);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_GT(check_on(outputs(f), 10, 1), 0);

    // Read back: the curves, a normal as type 0 (its vector left as it
    // was), a vector as type 1, the tolerance's text.
    zy_tag_t c1 = NULL_TAG, c2 = NULL_TAG;
    ZY_CURVE_combine_direction_t d1{0, {7, 7, 7}}, d2{};
    char* tol = nullptr;
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_CURVE_ask_combine_curves(f, &c1, &d1, &c2, &d2, &tol, &list));
    EXPECT_EQ(c, c1);
    EXPECT_EQ(l, c2);
    EXPECT_EQ(0, d1.dir_type);
    EXPECT_EQ(7, d1.dir_vector[0]);
    EXPECT_EQ(1, d2.dir_type);
    EXPECT_EQ(1, d2.dir_vector[1]);
    ASSERT_NE(nullptr, tol);
    EXPECT_EQ(std::string("cmb_tol=0.001"), std::string(tol).substr(0, 13));
    ZY_free(tol);
    ZY_MODL_delete_list(&list);

    // The curve-fit edit keeps the outputs.
    ASSERT_EQ(0, ZY_CURVE_edit_combine_curves_with_rebuild(f, 2, 5, 3));
    EXPECT_EQ(out, outputs(f));
    EXPECT_EQ(875008, ZY_CURVE_edit_combine_curves_with_rebuild(NULL_TAG, 0, 3, 1));
    EXPECT_EQ(875004, ZY_CURVE_edit_combine_curves_with_rebuild(block("1", "1", "1", 50), 0, 3, 1));

    // Saved and opened again it still follows the line.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t g = NULL_TAG, line = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (r->type == "CPROJ_CMB") g = r->Tag();
    ASSERT_NE(NULL_TAG, g);
    out = outputs(g);
    ASSERT_EQ(0, ZY_CURVE_ask_combine_curves(g, &c1, &d1, &line, &d2, &tol, &list));
    ZY_free(tol);
    ZY_MODL_delete_list(&list);
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(line, &half));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, outputs(g));
    EXPECT_GT(check_on(out, 10, 0.5), 0);

    // The line deleted: failed with its code.
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    ASSERT_EQ(0, ZY_OBJ_delete_object(line));
    EXPECT_NE(0, ZY_MODL_update());
    EXPECT_EQ(TRX::feature_failed, CM_ask_object_of_eid(g)->status);
    EXPECT_EQ(671256, CM_ask_object_of_eid(g)->status_code);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE));
}

// Directions square within rounding are taken; the edit takes new curves.
TEST_F(CurveCombineTest, RoundedPerpendicularDirectionsAndAnEdit) {
    const zy_tag_t c = circle(10);
    const zy_tag_t l = segment(-20, 0, -20, 20, 0, 20);
    // (0.1, 0.2, 0.3) x (0.4, 0.5, 0.6) style rounding: 1e-12 off square.
    ZY_CURVE_combine_direction_t up{1, {0, 0, 1}}, nearly{1, {0, 1, 1e-12}};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_combine_curves(c, &up, l, &nearly, "0", &f));
    EXPECT_GT(check_on(outputs(f), 10, 1), 0);
    const zy_tag_t steeper = segment(-20, 0, -40, 20, 0, 40);
    ASSERT_EQ(0, ZY_CURVE_edit_combine_curves(f, c, &normal_, steeper, &across_, "0"));
    EXPECT_GT(check_on(outputs(f), 10, 2), 0);
}

TEST_F(CurveCombineTest, BadDataGetsItsCodeAndLeavesNothing) {
    const zy_tag_t c = circle(10);
    const zy_tag_t l = segment(-20, 0, -20, 20, 0, 20);
    const zy_tag_t far = segment(100, 100, 0, 110, 100, 0);
    const zy_tag_t blk = block("1", "1", "1", 50);
    const long blocks = HOST_TEST_live_blocks();
    const size_t objects = OM_ask_part_objects(part_).size();
    ZY_CURVE_combine_direction_t two{2, {0, 1, 0}}, zero{1, {0, 0, 0}}, slanted{1, {0, 1, 1}}, tiny{1, {1e-11, 0, 0}};
    struct Case {
        const char* what;
        zy_tag_t a;
        ZY_CURVE_combine_direction_t* da;
        zy_tag_t b;
        ZY_CURVE_combine_direction_t* db;
        const char* tol;
        int want;
    } cases[] = {
        {"option 2", c, &normal_, l, &two, "0", 875193},
        {"no object", NULL_TAG, &normal_, l, &across_, "0", 875027},
        {"a feature", c, &normal_, blk, &across_, "0", 875033},
        {"same curve", c, &normal_, c, &normal_, "0", 875194},
        {"a line's plane", l, &normal_, c, &across_, "0", 875195},
        {"zero vector", c, &normal_, l, &zero, "0", 875053},
        {"below 1e-10", c, &normal_, l, &tiny, "0", 875053},
        {"not square", c, &normal_, l, &slanted, "0", 875197},
        {"bad tolerance", c, &normal_, l, &across_, "1+", 1050001},
        {"do not meet", c, &normal_, far, &across_, "0", 875196},
        {"null tolerance", c, &normal_, l, &across_, nullptr, 1105013},
        {"null direction", c, nullptr, l, &across_, "0", 1105005},
    };
    for (const Case& k : cases) {
        zy_tag_t f = 77;
        EXPECT_EQ(k.want, ZY_CURVE_create_combine_curves(k.a, k.da, k.b, k.db, k.tol, &f)) << k.what;
        EXPECT_EQ(NULL_TAG, f) << k.what;
        EXPECT_EQ(objects, OM_ask_part_objects(part_).size()) << k.what;
    }
    const std::string too_long(1024, '1');
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(1105013, ZY_CURVE_create_combine_curves(c, &normal_, l, &across_, too_long.c_str(), &f));
    EXPECT_EQ(875027, ZY_CURVE_edit_combine_curves(NULL_TAG, c, &normal_, l, &across_, "0"));
    EXPECT_EQ(875004, ZY_CURVE_edit_combine_curves(blk, c, &normal_, l, &across_, "0"));
    zy_tag_t c1, c2;
    ZY_CURVE_combine_direction_t d1, d2;
    char* tol = nullptr;
    zy_list_p_t list = nullptr;
    EXPECT_EQ(875033, ZY_CURVE_ask_combine_curves(blk, &c1, &d1, &c2, &d2, &tol, &list));
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    EXPECT_TRUE(UNDO_ask_marks().empty());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

}  // namespace zyt_curve_cproj_cmb_test
