// Suppression of features and their suppression expressions, reorder with
// its refusals, and the parent curves of an extrusion hidden and shown:
// volumes against the analytic ones, undo, save and reopen, and refusals
// that leave the model, the features and the undo marks as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/disp/disp.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "near.h"
#include "sweep_fixture.h"
#include "temp_dir.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"

namespace zyt_modl_suppress_test {

namespace {
constexpr double kPi = near::kPi;
constexpr double kHole = kPi * 5 * 5 * 10;  // a hole of diameter 10 and depth 10

class SuppressTest : public SweepPlateTest {
protected:
    // A flat hole of diameter 10 and depth 10 at (x, y) on the plate's top.
    zy_tag_t hole(double x, double y, const char* diameter = "10") {
        double loc[3] = {x, y, 20};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s(diameter), s("10"), s("0"), top(), NULL_TAG, &f));
        return f;
    }
    zy_tag_t top() {
        for (zy_tag_t f : faces(body_)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == 22 &&
                d[2] * norm > 0.5 && std::fabs(box[2] - 20) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    static zy_list_p_t list_of(const std::vector<zy_tag_t>& tags) {
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        for (zy_tag_t t : tags) ZY_MODL_put_list_item(l, t);
        return l;
    }
    int suppress(const std::vector<zy_tag_t>& tags) {
        zy_list_p_t l = list_of(tags);
        const int rc = ZY_MODL_suppress_feature(l);
        ZY_MODL_delete_list(&l);
        return rc;
    }
    int unsuppress(const std::vector<zy_tag_t>& tags) {
        zy_list_p_t l = list_of(tags);
        const int rc = ZY_MODL_unsuppress_feature(l);
        ZY_MODL_delete_list(&l);
        return rc;
    }
    int reorder(zy_tag_t reference, const std::vector<zy_tag_t>& tags, int method) {
        zy_list_p_t l = list_of(tags);
        const int rc = ZY_MODL_reorder_feature(reference, l, method);
        ZY_MODL_delete_list(&l);
        return rc;
    }
    int suppressed(zy_tag_t f) {
        int flag = -1;
        EXPECT_EQ(0, ZY_MODL_ask_suppress_feature(f, &flag));
        return flag;
    }
    std::vector<zy_tag_t> order() {
        std::vector<zy_tag_t> out;
        for (FEAT_record* f : FEAT_ask_features(part_)) out.push_back(f->Tag());
        return out;
    }
    zy_tag_t exp(const char* text) {
        zy_tag_t e = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_exp_tag(text, &e));
        return e;
    }
};

// --- Suppression -------------------------------------------------------------------

TEST_F(SuppressTest, SuppressingTheHoleRestoresThePlateAndUndoTakesItBack) {
    const zy_tag_t h = hole(30, 30);
    ASSERT_NEAR(kPlate - kHole, volume(body_), 1e-6 * kPlate);
    // A tag that is no feature is left out; the hole named twice goes once.
    ASSERT_EQ(0, suppress({h, body_, h}));
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(1, suppressed(h));
    EXPECT_EQ(0, suppressed(plate_));
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_suppress_list(&list));
    EXPECT_EQ(std::vector<zy_tag_t>{h}, take_list(list));
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));

    ASSERT_EQ(0, unsuppress({h}));
    EXPECT_NEAR(kPlate - kHole, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(0, suppressed(h));

    // Undo to a mark before a suppression gives the hole back.
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before", &error);
    ASSERT_EQ(0, suppress({h}));
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    UNDO_QV_delete_mark(mark, nullptr);
    EXPECT_EQ(0, suppressed(h));
    EXPECT_NEAR(kPlate - kHole, volume(body_), 1e-6 * kPlate);
}

TEST_F(SuppressTest, SuppressingThePlateLeavesTheHoleInactiveNotFailed) {
    const zy_tag_t h = hole(30, 30);
    ASSERT_EQ(0, suppress({plate_}));
    EXPECT_EQ(0u, ES_solid_ask_brakken_tag(body_));
    ASSERT_EQ(0, unsuppress({plate_}));
    EXPECT_NEAR(kPlate - kHole, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(0, suppressed(h));
}

// --- Suppression expressions ---------------------------------------------------------

TEST_F(SuppressTest, ExpressionSetToZeroSuppressesAtTheNextUpdateAndSurvivesReopen) {
    const zy_tag_t h = hole(30, 30);
    const zy_tag_t e = exp("keep_hole=1");
    ASSERT_EQ(0, ZY_MODL_set_suppress_exp_tag(h, e));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_suppress_exp_tag(h, &got));
    EXPECT_EQ(e, got);

    ASSERT_EQ(0, ZY_MODL_edit_exp("keep_hole=0"));
    EXPECT_NEAR(kPlate - kHole, volume(body_), 1e-6 * kPlate);  // nothing before the update
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(1, suppressed(h));

    // Stored with the feature: after a reopen the expression still rules.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<FEAT_record*> all = FEAT_ask_features(part_);
    ASSERT_EQ(2u, all.size());
    const zy_tag_t h2 = all[1]->Tag();
    body_ = all[0]->body;
    zy_tag_t e2 = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_suppress_exp_tag(h2, &e2));
    ASSERT_NE(NULL_TAG, e2);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(e2, &text));
    EXPECT_STREQ("keep_hole=0", text);
    ZY_free(text);
    ASSERT_EQ(0, ZY_MODL_edit_exp("keep_hole=1"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(0, suppressed(h2));
    EXPECT_NEAR(kPlate - kHole, volume(body_), 1e-6 * kPlate);

    // Removed: the expression no longer rules.
    ASSERT_EQ(0, ZY_MODL_unset_suppress_exp_tag(h2));
    ASSERT_EQ(0, ZY_MODL_ask_suppress_exp_tag(h2, &e2));
    EXPECT_EQ(NULL_TAG, e2);
    ASSERT_EQ(0, ZY_MODL_edit_exp("keep_hole=0"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(0, suppressed(h2));
}

TEST_F(SuppressTest, ExpressionRefusalsChangeNothing) {
    const zy_tag_t h = hole(30, 30), h2 = hole(70, 30);
    const zy_tag_t one = exp("one=1"), zero = exp("zero=0"), mine = exp("mine=1");
    ASSERT_EQ(0, ZY_MODL_set_suppress_exp_tag(h2, mine));
    zy_tag_t size = NULL_TAG;  // an expression the plate uses as a size
    {
        zy_tag_t* exps = nullptr;
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(plate_, &n, &exps));
        ASSERT_GT(n, 0);
        size = exps[0];
        ZY_free(exps);
    }
    expect_failures_change_nothing({
        {"not a feature", 875233, [&] { return ZY_MODL_set_suppress_exp_tag(body_, one); }},
        {"no expression", 875013, [&] { return ZY_MODL_set_suppress_exp_tag(h, NULL_TAG); }},
        {"0 on an unsuppressed feature", 875013, [&] { return ZY_MODL_set_suppress_exp_tag(h, zero); }},
        {"has one already", 875017, [&] { return ZY_MODL_set_suppress_exp_tag(h2, one); }},
        {"a size of the plate", 875017, [&] { return ZY_MODL_set_suppress_exp_tag(h, size); }},
        {"ask of no feature", 875233, [&] {
             zy_tag_t t = 7;
             return ZY_MODL_ask_suppress_exp_tag(body_, &t);
         }},
        {"unset of no feature", 875233, [&] { return ZY_MODL_unset_suppress_exp_tag(NULL_TAG); }},
        {"suppressed of no feature", 875233, [&] {
             int flag = 0;
             return ZY_MODL_ask_suppress_feature(body_, &flag);
         }},
    });
    zy_tag_t got = 7;
    ASSERT_EQ(0, ZY_MODL_ask_suppress_exp_tag(h, &got));
    EXPECT_EQ(NULL_TAG, got);
    // Two features may share one suppression expression.
    ASSERT_EQ(0, ZY_MODL_set_suppress_exp_tag(h, mine));
    ASSERT_EQ(0, ZY_MODL_ask_suppress_exp_tag(h, &got));
    EXPECT_EQ(mine, got);
    ASSERT_EQ(0, ZY_MODL_unset_suppress_exp_tag(h));
    // 1 on a suppressed feature disagrees too.
    ASSERT_EQ(0, suppress({h}));
    EXPECT_EQ(875013, ZY_MODL_set_suppress_exp_tag(h, one));
    EXPECT_EQ(0, ZY_MODL_set_suppress_exp_tag(h, zero));
}

// --- Reorder -----------------------------------------------------------------------

TEST_F(SuppressTest, ReorderMovesFeaturesAndRefusesAHoleBeforeItsPlate) {
    const zy_tag_t a = hole(30, 30), b = hole(70, 30, "8");
    const double v = volume(body_);
    ASSERT_EQ(0, reorder(a, {b}, ZY_MODL_REORDER_BEFORE));
    EXPECT_EQ((std::vector<zy_tag_t>{plate_, b, a}), order());
    EXPECT_NEAR(v, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    const std::vector<zy_tag_t> before = order();
    expect_failures_change_nothing({
        {"hole before its plate", ZY_MODL_ERR_REORDER, [&] { return reorder(plate_, {a}, ZY_MODL_REORDER_BEFORE); }},
        {"plate after its hole", ZY_MODL_ERR_REORDER, [&] { return reorder(a, {plate_}, ZY_MODL_REORDER_AFTER); }},
        {"reference no feature", 875233, [&] { return reorder(body_, {a}, ZY_MODL_REORDER_AFTER); }},
        {"reference dead", 875233, [&] { return reorder(0x7ffffff0, {a}, ZY_MODL_REORDER_AFTER); }},
        {"a body in the list", 875233, [&] { return reorder(a, {body_}, ZY_MODL_REORDER_AFTER); }},
        {"method 3", 1105005, [&] { return reorder(a, {b}, 3); }},
    });
    EXPECT_EQ(before, order());
}

TEST_F(SuppressTest, ReorderWhoseUpdateFailsIsTakenBack) {
    const zy_tag_t a = hole(30, 30);
    const zy_tag_t b = hole(70, 30);
    const std::vector<zy_tag_t> before = order();
    HOST_TEST_fail_service("feature build", 671255, 1);
    EXPECT_EQ(671255, reorder(a, {b}, ZY_MODL_REORDER_BEFORE));
    HOST_TEST_fail_service("feature build", 0, 0);
    EXPECT_EQ(before, order());
    EXPECT_NEAR(kPlate - 2 * kHole, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

// --- Parent curves -------------------------------------------------------------------

class ParentCurveTest : public SuppressTest {
protected:
    void SetUp() override {
        SuppressTest::SetUp();
        curves_ = rect(20, 20, 20, 30, 20);
        char* limits[2] = {s("0"), s("5")};
        char* offsets[2] = {nullptr, nullptr};
        double region[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        zy_tag_t* made = nullptr;
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_create_extrusion(curves_.data(), 4, nullptr, s("0"), limits, offsets, region, false,
                                              true, dir, ZY_SIGN_UNITE, &made, &n));
        ASSERT_EQ(1, n);
        extrusion_ = made[0];
        ZY_free(made);
    }
    int blanked() {
        int n = 0;
        for (zy_tag_t c : curves_) n += ES_is_blanked(c) ? 1 : 0;
        return n;
    }
    static ZY_MODL_parent_disp_info_t* host_records(int n) {
        int rc = 0;
        auto* p = static_cast<ZY_MODL_parent_disp_info_t*>(
            ZY_allocate_memory(static_cast<unsigned>(n) * sizeof(ZY_MODL_parent_disp_info_t), &rc));
        for (int i = 0; i < n; ++i) p[i] = ZY_MODL_parent_disp_info_t{NULL_TAG, -7, -7, {0, 0, 0, 0}};
        return p;
    }
    int unblank_all() {
        for (zy_tag_t c : curves_) ES_write_blank_status(c, 0);
        return 0;
    }
    std::vector<zy_tag_t> curves_;
    zy_tag_t extrusion_ = NULL_TAG;
};

TEST_F(ParentCurveTest, HideWritesAtMostTheCallersCount) {
    // Two records for four curves hidden: two written, the sentinel after
    // them untouched.
    ZY_MODL_parent_disp_info_t states[3] = {{NULL_TAG, -7, -7, {0, 0, 0, 0}},
                                            {NULL_TAG, -7, -7, {0, 0, 0, 0}},
                                            {12345, -9, -9, {0, 0, 0, 0}}};
    ZY_MODL_parent_disp_info_t* p = states;
    ASSERT_EQ(0, ZY_MODL_hide_parent_curves(extrusion_, 0, nullptr, 2, &p));
    EXPECT_EQ(4, blanked());
    EXPECT_EQ(curves_[0], states[0].curve);
    EXPECT_EQ(0, states[0].value_1);  // it was shown
    EXPECT_EQ(curves_[1], states[1].curve);
    EXPECT_EQ(12345u, states[2].curve);
    EXPECT_EQ(-9, states[2].value_1);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));

    // Named curves only; no display array.
    ASSERT_EQ(0, unblank_all());
    ZY_MODL_parent_disp_info_t one = {curves_[2], 0, 0, {0, 0, 0, 0}};
    ASSERT_EQ(0, ZY_MODL_hide_parent_curves(extrusion_, 1, &one, 0, nullptr));
    EXPECT_EQ(1, blanked());
    EXPECT_TRUE(ES_is_blanked(curves_[2]));
}

TEST_F(ParentCurveTest, ShowMergesIntoTheCallersArraysWithoutDuplicates) {
    ZY_MODL_parent_disp_info_t* none = nullptr;
    ASSERT_EQ(0, ZY_MODL_hide_parent_curves(extrusion_, 0, nullptr, 0, &none));
    int na = 1, nb = 0;
    ZY_MODL_parent_disp_info_t* a = host_records(1);
    a[0].curve = curves_[1];  // an entry of its own for one curve
    ZY_MODL_parent_disp_info_t* b = nullptr;
    ASSERT_EQ(0, ZY_MODL_show_parent_curves(extrusion_, true, &na, &a, &nb, &b));
    EXPECT_EQ(0, blanked());
    ASSERT_EQ(4, na);
    EXPECT_EQ(curves_[1], a[0].curve);
    EXPECT_EQ(1, a[0].value_1);  // it was blanked
    EXPECT_EQ(0, nb);            // no customer default: nothing moved
    // Blank and show again with the same arrays: entries updated, none added.
    ASSERT_EQ(0, ZY_MODL_show_parent_curves(extrusion_, false, &na, &a, &nb, &b));
    EXPECT_EQ(4, blanked());
    ASSERT_EQ(0, ZY_MODL_show_parent_curves(extrusion_, true, &na, &a, &nb, &b));
    EXPECT_EQ(4, na);
    std::vector<zy_tag_t> seen;
    for (int i = 0; i < na; ++i) seen.push_back(a[i].curve);
    std::sort(seen.begin(), seen.end());
    std::vector<zy_tag_t> want = curves_;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(want, seen);
    ZY_free(a);
    ZY_free(b);
}

TEST_F(ParentCurveTest, CustomerDefaultMovesCurvesShownToTheWorkLayer) {
    zytest::TempDir dir("zy_supp");
    const std::string file = dir.write("defaults.txt", "Solids_MoveCurvesToOtherLayer: 1\n");
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", file.c_str());
    for (zy_tag_t c : curves_) ES_layer_move_entity(c, 40);
    int na = 0, nb = 0;
    ZY_MODL_parent_disp_info_t *a = nullptr, *b = nullptr;
    ASSERT_EQ(0, ZY_MODL_show_parent_curves(extrusion_, true, &na, &a, &nb, &b));
    ASSERT_EQ(4, nb);
    EXPECT_EQ(40, b[0].value_1);
    EXPECT_EQ(1, b[0].value_2);
    for (zy_tag_t c : curves_) EXPECT_EQ(1, ES_ask_entity_layer(c));
    ZY_free(a);
    ZY_free(b);
}

TEST_F(ParentCurveTest, ArraysNotFromTheHostAreRefusedWithNothingChanged) {
    ZY_MODL_parent_disp_info_t* none = nullptr;
    ASSERT_EQ(0, ZY_MODL_hide_parent_curves(extrusion_, 0, nullptr, 0, &none));
    ZY_MODL_parent_disp_info_t stack[2] = {};
    ZY_MODL_parent_disp_info_t* own = stack;
    ZY_MODL_parent_disp_info_t* small = host_records(1);
    ZY_MODL_parent_disp_info_t* null_array = nullptr;
    int two = 2, zero = 0, one = 1;
    struct Row {
        const char* what;
        int* na;
        ZY_MODL_parent_disp_info_t** a;
        int* nb;
        ZY_MODL_parent_disp_info_t** b;
        int want;
    } rows[] = {
        {"a stack array", &two, &own, &zero, &null_array, ZY_ERR_ARG_4},
        {"a host block too small", &two, &small, &zero, &null_array, ZY_ERR_ARG_4},
        {"null with a count", &one, &null_array, &zero, &null_array, ZY_ERR_ARG_4},
        {"B from the stack", &zero, &null_array, &two, &own, ZY_ERR_ARG_6},
        {"no count", nullptr, &null_array, &zero, &null_array, ZY_ERR_ARG_3},
        {"no array address", &zero, nullptr, &zero, &null_array, ZY_ERR_ARG_4},
        {"no count B", &zero, &null_array, nullptr, &null_array, ZY_ERR_ARG_5},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.want, ZY_MODL_show_parent_curves(extrusion_, true, r.na, r.a, r.nb, r.b)) << r.what;
        EXPECT_EQ(4, blanked()) << r.what;
    }
    EXPECT_EQ(875233, ZY_MODL_show_parent_curves(body_, true, &zero, &null_array, &zero, &null_array));
    EXPECT_EQ(875233, ZY_MODL_hide_parent_curves(body_, 0, nullptr, 0, nullptr));
    EXPECT_EQ(4, blanked());
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    ZY_free(small);
}

}  // namespace
}  // namespace zyt_modl_suppress_test
