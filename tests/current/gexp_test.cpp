// Geometric expressions: distances, angles and lengths measured from the
// model, followed through an edit of what they measure within one update
// by the features their expressions drive; round trips of the objects; a
// measure that would drive itself refused; the measured face gone; undo,
// save and reopen; the expression closed to user edits.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "near.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_gexp.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_form.h"
#include "zy_modl_list.h"
#include "zy_modl_suppress.h"
#include "zy_modl_update.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_gexp_test {

namespace {

constexpr double kPi = near::kPi;

char* s(const char* t) { return const_cast<char*>(t); }

// The face of `body` flat at `value` along `axis`.
zy_tag_t flat_face(zy_tag_t body, int axis, double value) {
    for (zy_tag_t f : faces(body)) {
        int type = 0, sense = 0;
        double p[3], d[3], box[6], r = 0, r2 = 0;
        if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense) != 0) continue;
        if (std::fabs(box[axis] - value) < 1e-6 && std::fabs(box[axis + 3] - value) < 1e-6) return f;
    }
    return NULL_TAG;
}

double value_of(zy_tag_t exp) {
    double v = -1;
    EXPECT_EQ(0, ZY_MODL_ask_exp_tag_value(exp, &v));
    return v;
}

double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }

// A block 10 x 20 x 30 (its height "hz"), its top and bottom measured.
class GexpTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        block_ = block("10", "20", "hz=30");
        body_ = body_of(block_);
        top_ = flat_face(body_, 2, 30);
        bottom_ = flat_face(body_, 2, 0);
        ASSERT_NE(NULL_TAG, top_);
        ASSERT_NE(NULL_TAG, bottom_);
    }
    // The distance of the block's top and bottom, its expression named "d".
    void measure_height() {
        ASSERT_EQ(0, ZY_GEXP_create_distance(top_, NULL_TAG, bottom_, NULL_TAG, &gexp_, &exp_));
        char* text = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exp_, &text));
        const std::string name = std::string(text).substr(0, std::string(text).find('='));
        ZY_free(text);
        ASSERT_EQ(0, ZY_MODL_rename_exp(name.c_str(), "d"));
    }
    // A cylinder of diameter 4 and height "d/2" beside the block.
    zy_tag_t cylinder() {
        double origin[3] = {50, 0, 0}, axis[3] = {0, 0, 1};
        zy_tag_t c = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, s("d/2"), s("4"), axis, &c));
        return c;
    }
    zy_tag_t block_ = NULL_TAG, body_ = NULL_TAG, top_ = NULL_TAG, bottom_ = NULL_TAG;
    zy_tag_t gexp_ = NULL_TAG, exp_ = NULL_TAG;
};

}  // namespace

TEST_F(GexpTest, HeightDrivesACylinderInTheSameUpdate) {
    measure_height();
    EXPECT_DOUBLE_EQ(30, value_of(exp_));
    const zy_tag_t cyl_feature = cylinder();
    const zy_tag_t cyl = body_of(cyl_feature);
    EXPECT_NEAR(kPi * 4 * 15, volume(cyl), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp(s("hz=40")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_DOUBLE_EQ(40, value_of(exp_));
    EXPECT_NEAR(kPi * 4 * 20, volume(cyl), 1e-6);
    // The measure is a parent of the cylinder, the block of the measure.
    const std::vector<tag_t> of_cylinder = FEAT_ask_parents(*zy_ask_feature_of_eid(cyl_feature));
    EXPECT_EQ(std::vector<tag_t>{gexp_}, of_cylinder);
    EXPECT_EQ(std::vector<tag_t>{block_}, FEAT_ask_parents(*zy_ask_feature_of_eid(gexp_)));
    // The expression is the feature's: a user edit is refused, a rename is not.
    EXPECT_EQ(1050015, ZY_MODL_edit_exp(s("d=5")));
    EXPECT_DOUBLE_EQ(40, value_of(exp_));
}

TEST_F(GexpTest, AnglesAndLengths) {
    const zy_tag_t side = flat_face(body_, 0, 10);
    ZY_CURVE_line_t a = {{0, 0, 0}, {10, 0, 0}}, b = {{0, 0, 0}, {5, 5 * std::sqrt(3.0), 0}};
    zy_tag_t la = NULL_TAG, lb = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&a, &la));
    ASSERT_EQ(0, ZY_CURVE_create_line(&b, &lb));
    zy_tag_t wcs = NULL_TAG, matrix = NULL_TAG;
    double origin[3];
    ASSERT_EQ(0, ZY_CSYS_ask_wcs(&wcs));
    ASSERT_EQ(0, ZY_CSYS_ask_csys_info(wcs, &matrix, origin));
    ZY_CURVE_arc_t arc = {matrix, 0, kPi / 2, {0, 0, 0}, 5};
    zy_tag_t circle = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &circle));
    struct Row {
        const char* what;
        std::function<int(zy_tag_t*, zy_tag_t*)> make;
        double want;
    };
    const Row rows[] = {
        {"two adjacent faces", [&](zy_tag_t* f, zy_tag_t* e) { return ZY_GEXP_create_angle(top_, 0, 0, side, 0, 0, f, e); }, 90},
        {"two lines", [&](zy_tag_t* f, zy_tag_t* e) { return ZY_GEXP_create_angle(la, 0, 0, lb, 0, 0, f, e); }, 60},
        {"one line reversed", [&](zy_tag_t* f, zy_tag_t* e) { return ZY_GEXP_create_angle(la, 1, 0, lb, 0, 0, f, e); }, 120},
        {"both reversed", [&](zy_tag_t* f, zy_tag_t* e) { return ZY_GEXP_create_angle(la, 1, 0, lb, 7, 0, f, e); }, 60},
        {"an arc of radius 5 over 90 degrees", [&](zy_tag_t* f, zy_tag_t* e) { return ZY_GEXP_create_length(circle, 0, f, e); }, 2.5 * kPi},
        {"a line and the top", [&](zy_tag_t* f, zy_tag_t* e) { return ZY_GEXP_create_distance(la, 0, top_, 0, f, e); }, 30},
    };
    for (const Row& r : rows) {
        zy_tag_t f = NULL_TAG, e = NULL_TAG;
        ASSERT_EQ(0, r.make(&f, &e)) << r.what;
        EXPECT_NEAR(r.want, value_of(e), 1e-9) << r.what;
    }
}

TEST_F(GexpTest, ObjectsRoundTrip) {
    const zy_tag_t side = flat_face(body_, 0, 10);
    zy_tag_t f = NULL_TAG, e = NULL_TAG;
    ASSERT_EQ(0, ZY_GEXP_create_angle(top_, 0, 0, side, 0, 0, &f, &e));
    ASSERT_EQ(0, ZY_GEXP_edit_angle(f, side, 1, 0, bottom_, 0, 0));
    zy_tag_t o1 = 9, c1 = 9, o2 = 9, c2 = 9;
    int i1 = 9, i2 = 9;
    ASSERT_EQ(0, ZY_GEXP_ask_angle_parms(f, &o1, &i1, &c1, &o2, &i2, &c2));
    EXPECT_EQ(side, o1);
    EXPECT_EQ(1, i1);
    EXPECT_EQ(NULL_TAG, c1);
    EXPECT_EQ(bottom_, o2);
    EXPECT_EQ(0, i2);
    EXPECT_EQ(NULL_TAG, c2);
    EXPECT_NEAR(90, value_of(e), 1e-9);
    measure_height();
    ASSERT_EQ(0, ZY_GEXP_edit_distance(gexp_, top_, NULL_TAG, flat_face(body_, 1, 0), NULL_TAG));
    ASSERT_EQ(0, ZY_GEXP_ask_distance_parms(gexp_, &o1, &c1, &o2, &c2));
    EXPECT_EQ(top_, o1);
    EXPECT_EQ(flat_face(body_, 1, 0), o2);
    EXPECT_DOUBLE_EQ(0, value_of(exp_));  // they meet at an edge
    // Inquiries of the wrong measure, of nothing and NULL outs.
    EXPECT_EQ(875233, ZY_GEXP_ask_length_parms(gexp_, &o1, &c1));
    EXPECT_EQ(875233, ZY_GEXP_ask_distance_parms(block_, &o1, &c1, &o2, &c2));
    o1 = 7;
    EXPECT_EQ(1105004, ZY_GEXP_ask_length_parms(NULL_TAG, &o1, &c1));
    EXPECT_EQ(7u, o1);
    EXPECT_EQ(1105005, ZY_GEXP_ask_distance_parms(gexp_, nullptr, &c1, &o2, &c2));
}

TEST_F(GexpTest, RefusalsLeaveTheModelAndTheOutputs) {
    measure_height();
    const zy_tag_t cyl = cylinder();
    const zy_tag_t cyl_body = body_of(cyl);
    const zy_tag_t cyl_top = flat_face(cyl_body, 2, 15), cyl_bottom = flat_face(cyl_body, 2, 0);
    zy_tag_t f = 5, e = 6;
    struct Row {
        const char* what;
        int want;
        std::function<int()> call;
    };
    const std::vector<Row> rows = {
        {"the cylinder it drives measured: a cycle", 671257,
         [&] { return ZY_GEXP_edit_distance(gexp_, cyl_top, NULL_TAG, cyl_bottom, NULL_TAG); }},
        {"a deleted object", 671256, [&] { return ZY_GEXP_create_distance(top_, 0, 0x7ffffff0u, 0, &f, &e); }},
        {"a companion", 875033, [&] { return ZY_GEXP_create_distance(top_, body_, bottom_, 0, &f, &e); }},
        {"a length of a face", 875033, [&] { return ZY_GEXP_create_length(top_, 0, &f, &e); }},
        {"an angle of a body", 875033, [&] { return ZY_GEXP_create_angle(body_, 0, 0, top_, 0, 0, &f, &e); }},
        {"an edit of another measure", 875233, [&] { return ZY_GEXP_edit_length(gexp_, top_, 0); }},
        {"an edit of a block", 875233, [&] { return ZY_GEXP_edit_distance(block_, top_, 0, bottom_, 0); }},
        {"an edit of NULL_TAG", 1105004, [&] { return ZY_GEXP_edit_distance(NULL_TAG, top_, 0, bottom_, 0); }},
        {"a NULL expression out", ZY_ERR_ARG_8, [&] { return ZY_GEXP_create_angle(top_, 0, 0, bottom_, 0, 0, &f, nullptr); }},
    };
    const size_t features = FEAT_ask_features(part_).size();
    for (const Row& r : rows) {
        EXPECT_EQ(r.want, r.call()) << r.what;
        EXPECT_EQ(5u, f) << r.what;
        EXPECT_EQ(6u, e) << r.what;
        EXPECT_EQ(features, FEAT_ask_features(part_).size()) << r.what;
        zy_tag_t o1 = 0, c1 = 0, o2 = 0, c2 = 0;
        ASSERT_EQ(0, ZY_GEXP_ask_distance_parms(gexp_, &o1, &c1, &o2, &c2)) << r.what;
        EXPECT_EQ(top_, o1) << r.what;
        EXPECT_DOUBLE_EQ(30, value_of(exp_)) << r.what;
    }
}

// A size edited to rest on the measure of its own body (the block's height
// read from the distance of its top and bottom) closes a cycle through the
// geometry: refused as the measure's own edit is, directly, through another
// expression and from a file, with the expressions, the body and the next
// updates as they were.
TEST_F(GexpTest, ASizeThatWouldRestOnItsOwnMeasureIsRefused) {
    measure_height();
    const zy_tag_t cyl = cylinder();
    ASSERT_EQ(0, ZY_MODL_create_exp(s("via=1")));
    const std::string file = path("cycle.exp");
    struct Row {
        const char* what;
        int want;
        std::function<int()> call;
    };
    auto import = [&](const char* text) {
        std::ofstream(file, std::ios::trunc) << text;
        return ZY_MODL_import_exp(file.c_str(), ZY_MODL_EXP_IMPORT_REPLACE);
    };
    const std::vector<Row> rows = {
        {"hz=d+10", 671257, [&] { return ZY_MODL_edit_exp(s("hz=d+10")); }},
        {"hz=d", 671257, [&] { return ZY_MODL_edit_exp(s("hz=d")); }},
        {"hz=via after via=d/2", 671257,
         [&] {
             EXPECT_EQ(0, ZY_MODL_edit_exp(s("via=d/2")));
             const int rc = ZY_MODL_edit_exp(s("hz=via"));
             EXPECT_EQ(0, ZY_MODL_edit_exp(s("via=1")));
             return rc;
         }},
        {"a file with hz=d+10", 875018, [&] { return import("hz=d+10\n"); }},
        {"a file with a new name between", 875018, [&] { return import("hz=2*half\nhalf=d/2\n"); }},
    };
    const double block_volume = volume(body_), cyl_volume = volume(body_of(cyl));
    const size_t exps = [&] {
        int n = 0;
        zy_tag_t* all = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_exps_of_part(part_, &n, &all));
        ZY_free(all);
        return static_cast<size_t>(n);
    }();
    for (const Row& r : rows) {
        EXPECT_EQ(r.want, r.call()) << r.what;
        double hz = 0;
        ASSERT_EQ(0, ZY_MODL_eval_exp("hz", &hz)) << r.what;
        EXPECT_DOUBLE_EQ(30, hz) << r.what;
        EXPECT_DOUBLE_EQ(30, value_of(exp_)) << r.what;
        int n = 0;
        zy_tag_t* all = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_exps_of_part(part_, &n, &all));
        ZY_free(all);
        EXPECT_EQ(exps, static_cast<size_t>(n)) << r.what << ": no expression made";
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(0, ZY_MODL_update()) << r.what;
            EXPECT_NEAR(block_volume, volume(body_), 1e-6) << r.what;
            EXPECT_NEAR(cyl_volume, volume(body_of(cyl)), 1e-6) << r.what;
        }
    }
    // What rests on the measure without closing a cycle is still taken.
    ASSERT_EQ(0, ZY_MODL_edit_exp(s("via=d+1")));
    ASSERT_EQ(0, import("via=d+2\n"));
    double via = 0;
    ASSERT_EQ(0, ZY_MODL_eval_exp("via", &via));
    EXPECT_DOUBLE_EQ(32, via);
}

TEST_F(GexpTest, TheMeasuredFaceGoneFailsTheMeasureAndLeavesItsReadersOut) {
    // A boss on the top; its top measured against the block's bottom.
    double at[3] = {5, 10, 30}, up[3] = {0, 0, 1};
    zy_tag_t boss = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_boss(at, up, s("4"), s("15"), s("0"), top_, &boss));
    const zy_tag_t boss_top = flat_face(body_, 2, 45);
    ASSERT_NE(NULL_TAG, boss_top);
    ASSERT_EQ(0, ZY_GEXP_create_distance(boss_top, NULL_TAG, bottom_, NULL_TAG, &gexp_, &exp_));
    EXPECT_DOUBLE_EQ(45, value_of(exp_));
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exp_, &text));
    const std::string height = std::string(text).substr(0, std::string(text).find('=')) + "/2";
    ZY_free(text);
    double origin[3] = {50, 0, 0}, axis[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, s(height.c_str()), s("4"), axis, &cyl));
    // The boss suppressed: its face goes, the measure fails, the cylinder is left out.
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    zy_list_p_t list = nullptr;
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, boss);
    ZY_MODL_suppress_feature(list);
    ZY_MODL_delete_list(&list);
    const FEAT_record& measure = *zy_ask_feature_of_eid(gexp_);
    EXPECT_EQ(TRX::feature_failed, measure.status);
    const std::vector<FEAT_record*> failed = FEAT_ask_update_failures(part_);
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(gexp_, failed[0]->Tag());
    EXPECT_EQ(TRX::feature_inactive, zy_ask_feature_of_eid(cyl)->status);
    ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE);
}

TEST_F(GexpTest, UndoSaveAndReopen) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    measure_height();
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(1u, FEAT_ask_features(part_).size());
    measure_height();
    cylinder();
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<FEAT_record*> feats = FEAT_ask_features(part_);
    ASSERT_EQ(3u, feats.size());
    EXPECT_EQ("GEXP_DISTANCE", feats[1]->type);
    ASSERT_EQ(0, ZY_MODL_edit_exp(s("hz=50")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPi * 4 * 25, volume(feats[2]->body), 1e-6);
    EXPECT_EQ(1050015, ZY_MODL_edit_exp(s("d=5")));
}

// Deleting the measure keeps its expression as a plain value and every
// feature that reads it: the cylinder stands, follows an edit of the value
// now open to the user, and comes back under the measure with an undo; the
// deletion survives a save and reopen.
TEST_F(GexpTest, DeletingTheMeasureLeavesItsReadersOnAPlainValue) {
    measure_height();
    const zy_tag_t cyl = cylinder();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before delete", &mark));
    auto delete_measure = [&] {
        zy_list_p_t list = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&list));
        ASSERT_EQ(0, ZY_MODL_put_list_item(list, gexp_));
        ASSERT_EQ(0, ZY_MODL_delete_feature(list));
        ZY_MODL_delete_list(&list);
        ASSERT_EQ(0, ZY_MODL_update());
    };
    auto geometric = [&] {
        bool g = true;
        EXPECT_EQ(0, ZY_MODL_is_geometric_expression(exp_, &g));
        return g;
    };
    delete_measure();
    EXPECT_EQ(0, ZY_OBJ_ask_status(gexp_));
    ASSERT_NE(0, ZY_OBJ_ask_status(cyl));
    ASSERT_EQ(2u, FEAT_ask_features(part_).size());
    EXPECT_NEAR(kPi * 4 * 15, volume(body_of(cyl)), 1e-6);
    EXPECT_DOUBLE_EQ(30, value_of(exp_));
    EXPECT_FALSE(geometric());
    ASSERT_EQ(0, ZY_MODL_edit_exp(s("d=10")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPi * 4 * 5, volume(body_of(cyl)), 1e-6);

    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(3u, FEAT_ask_features(part_).size());
    EXPECT_TRUE(geometric());
    EXPECT_DOUBLE_EQ(30, value_of(exp_));
    EXPECT_NEAR(kPi * 4 * 15, volume(body_of(cyl)), 1e-6);
    EXPECT_EQ(1050015, ZY_MODL_edit_exp(s("d=5")));
    ASSERT_EQ(0, ZY_MODL_edit_exp(s("hz=40")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPi * 4 * 20, volume(body_of(cyl)), 1e-6);

    delete_measure();
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<FEAT_record*> feats = FEAT_ask_features(part_);
    ASSERT_EQ(2u, feats.size());
    EXPECT_EQ("CYLINDER", feats[1]->type);
    EXPECT_NEAR(kPi * 4 * 20, volume(feats[1]->body), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp(s("d=10")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPi * 4 * 5, volume(feats[1]->body), 1e-6);
}

// An expression file is held to the edit's rule: a line that gives the
// measured expression another formula refuses the whole file, in the modes
// that change existing names; the measure's own formula, or a mode that
// keeps existing names, passes.
TEST_F(GexpTest, AnExpressionFileCannotChangeAMeasuredValue) {
    measure_height();
    const zy_tag_t cyl = cylinder();
    const std::string file = path("values.exp");
    struct Row {
        const char* what;
        const char* text;
        int mode;
        int want;
        double hz;
    };
    const Row rows[] = {
        {"replace: a new formula for the measure", "hz=50\nd=99\n", ZY_MODL_EXP_IMPORT_REPLACE, 875018, 30},
        {"update: a new formula for the measure", "d=99\nhz=50\n", ZY_MODL_EXP_IMPORT_UPDATE, 875018, 30},
        {"replace: the measure's own formula", "hz=50\nd=30\n", ZY_MODL_EXP_IMPORT_REPLACE, 0, 50},
        {"keep: existing names are passed over", "hz=60\nd=99\n", ZY_MODL_EXP_IMPORT_KEEP, 0, 50},
    };
    for (const Row& r : rows) {
        std::ofstream(file, std::ios::trunc) << r.text;
        EXPECT_EQ(r.want, ZY_MODL_import_exp(file.c_str(), r.mode)) << r.what;
        double hz = 0;
        ASSERT_EQ(0, ZY_MODL_eval_exp("hz", &hz)) << r.what;
        EXPECT_DOUBLE_EQ(r.hz, hz) << r.what;
        EXPECT_DOUBLE_EQ(30, value_of(exp_)) << r.what;
    }
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_DOUBLE_EQ(50, value_of(exp_));
    EXPECT_NEAR(kPi * 4 * 25, volume(body_of(cyl)), 1e-6);
}

}  // namespace zyt_gexp_test
