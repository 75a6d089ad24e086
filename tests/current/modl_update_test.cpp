// The update of every feature and its failure report: the fail options as
// a table, one failing size under each option, the trial update that
// leaves the model as it was, and the report kept in the part file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/update_report.h"
#include "host/kernel/kernel.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "near.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_suppress.h"
#include "zy_modl_update.h"

namespace zyt_modl_update_test {

namespace {
constexpr double kPi = near::kPi;
constexpr int kBadSize = 671255;

class UpdateTest : public FeaturePartTest {
protected:
    void TearDown() override {
        UPDATE_set_def_edu_option(0);
        FeaturePartTest::TearDown();
    }
    // A block 100 x 50 x 20 with a through cylinder of diameter "d=10" at
    // (30, 25) cut from it, and a second block 10 x 10 x 10 at x = 500 with
    // a through cylinder of diameter 4 cut from it.
    void build() {
        blk = block("100", "50", "20");
        hole = cut(body_of(blk), 30, 25, "d=10");
        other = block("10", "10", "10", 500);
        other_hole = cut(body_of(other), 505, 5, "4");
    }
    zy_tag_t cut(zy_tag_t target, double x, double y, const char* d) {
        double origin[3] = {x, y, -1}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, target, origin, const_cast<char*>("22"),
                                             const_cast<char*>(d), dir, &f));
        return f;
    }
    int edit(const char* text) { return ZY_MODL_edit_exp(const_cast<char*>(text)); }
    double volume(zy_tag_t feature) {
        const uint64_t k = ES_solid_ask_brakken_tag(CM_ask_object_of_eid(feature)->body);
        return k ? KN::volume(FEAT_ask_body_shape(CM_ask_object_of_eid(feature)->body)) : 0;
    }
    std::vector<zy_tag_t> out_of_date() {
        int n = 0;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_out_of_date_features(&n, &list));
        std::vector<zy_tag_t> out(list, list + n);
        ZY_free(list);
        return out;
    }
    std::string message(zy_tag_t feature) {
        char* text = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_update_error_message(feature, &text));
        std::string out = text ? text : "(none)";
        ZY_free(text);
        return out;
    }
    static void free_report(int n, zy_tag_t* features, char** messages) {
        for (int i = 0; messages && i < n; ++i) ZY_free(messages[i]);
        ZY_free(messages);
        ZY_free(features);
    }

    const double full = 100.0 * 50 * 20;
    const double with_hole = full - kPi * 25 * 20;
    const double small = 1000 - kPi * 4 * 10;
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG, other = NULL_TAG, other_hole = NULL_TAG;
};

// --- Options --------------------------------------------------------------------

TEST_F(UpdateTest, FailOptionsMapToHostValuesAndBack) {
    const int host[] = {0, 1, 1024, 2048, 16384, 32768, 131072};
    for (int code = 0; code <= 6; ++code) {
        SCOPED_TRACE(code);
        ASSERT_EQ(0, ZY_MODL_set_update_fail_option(code));
        EXPECT_EQ(host[code], UPDATE_ask_def_edu_option());
        int back = -1;
        ASSERT_EQ(0, ZY_MODL_ask_update_fail_option(&back));
        EXPECT_EQ(code, back);
    }
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(3));
    for (int bad : {7, -1, 1024}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_set_update_fail_option(bad));
        EXPECT_EQ(2048, UPDATE_ask_def_edu_option());
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_ask_update_fail_option(nullptr));
    // A host value set elsewhere, outside the table, reads 0.
    for (int foreign : {2, 0x10000, -4}) {
        UPDATE_set_def_edu_option(foreign);
        int back = -1;
        ASSERT_EQ(0, ZY_MODL_ask_update_fail_option(&back));
        EXPECT_EQ(0, back);
    }
}

// --- One failing size under each option -----------------------------------------------

struct OptionCase {
    int option;
    int result;             // of ZY_MODL_update_all_features
    double hole_body;       // the volume of the block afterwards; < 0: with its hole as before
    bool undo_feature;      // the hole is the undo feature
    int out_of_date;        // features out of date: 0, 1 (the hole's dependents) or all from the hole
    bool suppressed;        // the hole is suppressed afterwards
    bool message;           // the hole has a failure message
};

class UpdateOptionTest : public UpdateTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(UpdateOptionTest, FailingSize) {
    const OptionCase& c = GetParam();
    build();
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(c.option));
    ASSERT_EQ(0, edit("d=-5"));
    const int marks = UNDO_QV_ask_number_of_marks(2);
    EXPECT_EQ(c.result, ZY_MODL_update_all_features());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_NEAR(c.hole_body < 0 ? with_hole : c.hole_body, volume(blk), 1e-6);
    // The independent body is built whatever the option.
    EXPECT_NEAR(small, volume(other), 1e-6);
    zy_tag_t undo = 7;
    int code = -1;
    ASSERT_EQ(0, ZY_MODL_ask_update_undo_feat(&undo, &code));
    EXPECT_EQ(c.undo_feature ? hole : NULL_TAG, undo);
    EXPECT_EQ(c.undo_feature ? kBadSize : 0, code);
    std::vector<zy_tag_t> expected;
    if (c.out_of_date == 2) expected = {hole, other, other_hole};
    EXPECT_EQ(expected, out_of_date());
    EXPECT_EQ(c.suppressed, SUP_ask_suppress_frec(CM_ask_object_of_eid(hole)));
    const std::string m = message(hole);
    if (c.message)
        EXPECT_NE("(none)", m);
    else
        EXPECT_EQ("(none)", m);
    EXPECT_EQ("(none)", message(blk));
    int option = -1;
    ASSERT_EQ(0, ZY_MODL_ask_update_fail_option(&option));
    EXPECT_EQ(c.option, option);
}

// ZY_MODL_update gives the same status as ZY_MODL_update_all_features
// (before, 0 under the options that go on past the failure) and leaves the
// same model.
TEST_P(UpdateOptionTest, FailingSizeThroughTheModelUpdate) {
    const OptionCase& c = GetParam();
    build();
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(c.option));
    ASSERT_EQ(0, edit("d=-5"));
    EXPECT_EQ(c.result, ZY_MODL_update());
    EXPECT_NEAR(c.hole_body < 0 ? with_hole : c.hole_body, volume(blk), 1e-6);
    EXPECT_NEAR(small, volume(other), 1e-6);
    // Mended, the next update is clean (a suppressed hole stays suppressed).
    ASSERT_EQ(0, edit("d=10"));
    EXPECT_EQ(0, ZY_MODL_update());
}

INSTANTIATE_TEST_SUITE_P(Options, UpdateOptionTest,
                         ::testing::Values(
                             // raise: the update's code, everything taken back
                             OptionCase{0, kBadSize, -1, false, 0, false, false},
                             // undo: the same, with the hole recorded
                             OptionCase{1, kBadSize, -1, true, 0, false, false},
                             // suppress it and go on: the block without its hole
                             OptionCase{2, kBadSize, 100.0 * 50 * 20, false, 0, true, true},
                             // keep its last good solid
                             OptionCase{3, kBadSize, -1, false, 0, false, true},
                             // stop: the hole and every later feature out of date
                             OptionCase{4, kBadSize, -1, false, 2, false, true},
                             // go on past it
                             OptionCase{5, kBadSize, 100.0 * 50 * 20, false, 0, false, true},
                             OptionCase{6, kBadSize, 100.0 * 50 * 20, false, 0, false, true}));

TEST_F(UpdateTest, GoingOnMarksDependentsOutOfDateUnderTheNewestOption) {
    blk = block("len=100", "50", "20");
    hole = cut(body_of(blk), 30, 25, "10");
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(6));
    ASSERT_EQ(0, edit("len=-1"));
    EXPECT_EQ(kBadSize, ZY_MODL_update_all_features());
    EXPECT_EQ(std::vector<zy_tag_t>{hole}, out_of_date());
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(5));
    EXPECT_EQ(kBadSize, ZY_MODL_update_all_features());
    EXPECT_TRUE(out_of_date().empty());
    // Mended, everything builds and the report is clear.
    ASSERT_EQ(0, edit("len=100"));
    EXPECT_EQ(0, ZY_MODL_update_all_features());
    EXPECT_EQ("(none)", message(blk));
    EXPECT_NEAR(with_hole, volume(blk), 1e-6);
}

TEST_F(UpdateTest, CleanUpdateLeavesNoMarkAndPendingLogRefuses) {
    build();
    const int marks = UNDO_QV_ask_number_of_marks(2);
    EXPECT_EQ(0, ZY_MODL_update_all_features());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_NEAR(with_hole, volume(blk), 1e-6);
    // A pending update: refused before any mark, the option untouched.
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(3));
    ASSERT_EQ(0, edit("d=12"));
    UPDATE_log_entity_to_update(blk);
    EXPECT_EQ(ZY_MODL_ERR_UPDATE_PENDING, ZY_MODL_update_all_features());
    int n = 5;
    zy_tag_t* f = reinterpret_cast<zy_tag_t*>(8);
    char** m = reinterpret_cast<char**>(8);
    EXPECT_EQ(ZY_MODL_ERR_UPDATE_PENDING, ZY_MODL__uaf_test(0, &n, &f, &m));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, f);
    EXPECT_EQ(nullptr, m);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_EQ(2048, UPDATE_ask_def_edu_option());
    EXPECT_NEAR(with_hole, volume(blk), 1e-6);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(full - kPi * 36 * 20, volume(blk), 1e-6);
}

// --- Trial update -------------------------------------------------------------------

struct ModelState {
    double block, other;
    std::vector<zy_tag_t> features;
    int marks;
    std::string d;
    bool operator==(const ModelState& o) const {
        return std::abs(block - o.block) < 1e-9 && std::abs(other - o.other) < 1e-9 && features == o.features &&
               marks == o.marks && d == o.d;
    }
};

class TrialTest : public UpdateTest {
protected:
    ModelState state() {
        ModelState s{volume(blk), volume(other), {}, UNDO_QV_ask_number_of_marks(2), {}};
        for (FEAT_record* f : FEAT_ask_features(part_)) s.features.push_back(f->Tag());
        char text[257] = "";
        if (ZY_MODL_ask_exp("d", text) == 0) s.d = text;
        return s;
    }
};

TEST_F(TrialTest, UndoModeReportsTheUndoFeatureAndLeavesTheModel) {
    build();
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(3));
    ASSERT_EQ(0, edit("d=-5"));
    const ModelState before = state();
    int n = 0;
    zy_tag_t* f = nullptr;
    char** m = nullptr;
    EXPECT_EQ(kBadSize, ZY_MODL__uaf_test(1, &n, &f, &m));
    ASSERT_EQ(1, n);
    EXPECT_EQ(hole, f[0]);
    const char* text = ERROR_decode(kBadSize);
    EXPECT_STREQ(text && *text ? text : "Unknown", m[0]);
    free_report(n, f, m);
    EXPECT_TRUE(before == state());
    int option = -1;
    ASSERT_EQ(0, ZY_MODL_ask_update_fail_option(&option));
    EXPECT_EQ(0, option);
}

TEST_F(TrialTest, OutOfDateModeGivesOneMessagePerFeature) {
    build();
    // The second body's block suppressed: its hole's parent is suppressed.
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, other));
    ASSERT_EQ(0, ZY_MODL_suppress_feature(l));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, edit("d=-5"));
    const ModelState before = state();
    int n = 0;
    zy_tag_t* f = nullptr;
    char** m = nullptr;
    EXPECT_EQ(kBadSize, ZY_MODL__uaf_test(0, &n, &f, &m));
    ASSERT_EQ(3, n);
    EXPECT_EQ(hole, f[0]);
    EXPECT_EQ(other, f[1]);
    EXPECT_EQ(other_hole, f[2]);
    EXPECT_STRNE("Unknown", m[0]);
    EXPECT_STRNE("", m[0]);
    EXPECT_STREQ("Unknown", m[1]);
    EXPECT_STREQ("Parent is suppressed", m[2]);
    free_report(n, f, m);
    EXPECT_TRUE(before == state());
    // Nothing of the trial is left: the failure report is empty again.
    EXPECT_TRUE(out_of_date().empty());
    EXPECT_EQ("(none)", message(hole));
}

TEST_F(TrialTest, CleanModelReportsNothingInEitherMode) {
    build();
    ASSERT_EQ(0, edit("d=12"));
    for (int mode : {0, 1, 7}) {
        SCOPED_TRACE(mode);
        const ModelState before = state();
        int n = 9;
        zy_tag_t* f = reinterpret_cast<zy_tag_t*>(8);
        char** m = reinterpret_cast<char**>(8);
        EXPECT_EQ(0, ZY_MODL__uaf_test(mode, &n, &f, &m));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, f);
        EXPECT_EQ(nullptr, m);
        EXPECT_TRUE(before == state());
    }
}

// --- Stored -----------------------------------------------------------------------

TEST_F(UpdateTest, ReportIsKeptInThePartFile) {
    build();
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(4));
    ASSERT_EQ(0, edit("d=-5"));
    EXPECT_EQ(kBadSize, ZY_MODL_update_all_features());
    const std::string m = message(hole);
    ASSERT_NE("(none)", m);
    ASSERT_EQ(3u, out_of_date().size());
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<zy_tag_t> after = out_of_date();
    ASSERT_EQ(3u, after.size());
    EXPECT_EQ(m, message(after[0]));
    EXPECT_EQ("(none)", message(after[1]));
}

TEST_F(UpdateTest, BadArguments) {
    build();
    char* text = reinterpret_cast<char*>(8);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_update_error_message(hole, nullptr));
    EXPECT_EQ(FEAT_ERR_not_a_feature, ZY_MODL_ask_update_error_message(body_of(blk), &text));
    EXPECT_EQ(nullptr, text);
    EXPECT_EQ(FEAT_ERR_not_a_feature, ZY_MODL_ask_update_error_message(0xfffff0, &text));
    int n = 0;
    zy_tag_t* f = nullptr;
    char** m = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_ask_out_of_date_features(nullptr, &f));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_out_of_date_features(&n, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_ask_update_undo_feat(nullptr, &n));
    zy_tag_t t = NULL_TAG;
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_update_undo_feat(&t, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL__uaf_test(0, nullptr, &f, &m));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL__uaf_test(0, &n, nullptr, &m));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_MODL__uaf_test(0, &n, &f, nullptr));
}

}  // namespace
}  // namespace zyt_modl_update_test
