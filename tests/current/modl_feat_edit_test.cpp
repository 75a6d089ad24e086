// Edits of symbolic threads, hollows and sews: what each edit takes and
// keeps (blank texts, the callout table, full length, the tools a sew had),
// the volumes the update then builds, undo, the modified flag, save and
// reopen, an edit that changes nothing logging nothing, and the refusals
// (those of the creations among them) with the model as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/feat/feat_records.h"
#include "host/feat/symb_thread.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_modl.h"
#include "zy_modl_edit.h"
#include "zy_modl_hollow.h"
#include "zy_modl_list.h"
#include "zy_modl_place.h"
#include "zy_modl_sew.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_modl_feat_edit_test {

namespace {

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

double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }

bool has(const char* text, const char* part) { return text && std::strstr(text, part) != nullptr; }

class EditTest : public FeaturePartTest {
protected:
    // Saved, so that the modified flag tells what an edit changed.
    void saved() {
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_is_modified(part_));
    }
    int marks() { return UNDO_QV_ask_number_of_marks(2); }
};

// --- Symbolic threads ----------------------------------------------------------

// A cylinder of diameter 10 and height 30 along +Z with a thread of its
// own sizes, 12 long, from the top.
class ThreadEditTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, s("30"), s("10"), axis, &cyl_));
        body_ = body_of(cyl_);
        for (zy_tag_t f : faces(body_)) {
            int type = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense));
            if (std::fabs(box[2] - box[5]) > 1e-6) side_ = f;
        }
        top_ = flat_face(body_, 2, 30);
        ZY_MODL_symbolic_thread_t r = {};
        r.cyl_face = side_;
        r.start_face = top_;
        r.axis_direction[2] = -1;
        r.option_2 = 1;
        r.length = s("12");
        r.form = s("Metric");
        r.method = s("Cut");
        r.major_diameter = s("9");
        r.minor_diameter = s("7.5");
        r.percent_height = s("80");
        r.pitch = s("1.25");
        r.angle = s("55");
        ASSERT_EQ(0, ZY_MODL_create_symb_thread(&r, &thread_));
    }
    // The thread as its inquiry gives it, texts blanked: the edit that keeps all.
    ZY_MODL_symb_thread_data_t present() {
        ZY_MODL_symb_thread_data_t t = {};
        EXPECT_EQ(0, ZY_MODL_ask_symb_thread_parms(thread_, &t));
        free_texts(&t);
        return t;
    }
    static void free_texts(ZY_MODL_symb_thread_data_t* t) {
        char** all[] = {&t->expression_1, &t->text_1, &t->text_2, &t->text_3, &t->expression_2,
                        &t->expression_3, &t->expression_4, &t->expression_5, &t->expression_6};
        for (char** x : all) {
            ZY_free(*x);
            *x = nullptr;
        }
    }
    // One field of the thread now, by a reader of the record.
    std::string field(char* ZY_MODL_symb_thread_data_t::*member) {
        ZY_MODL_symb_thread_data_t t = {};
        EXPECT_EQ(0, ZY_MODL_ask_symb_thread_parms(thread_, &t));
        const std::string out = t.*member ? t.*member : "";
        free_texts(&t);
        return out;
    }
    double length() { return THD_ask_length(*zy_ask_feature_of_eid(thread_)); }
    zy_tag_t cyl_ = NULL_TAG, body_ = NULL_TAG, side_ = NULL_TAG, top_ = NULL_TAG, thread_ = NULL_TAG;
};

}  // namespace

TEST_F(ThreadEditTest, BlankTextsKeepEverythingAndLogNothing) {
    saved();
    const int before = marks();
    ZY_MODL_symb_thread_data_t t = present();
    t.text_1 = s("   ");
    ASSERT_EQ(0, ZY_MODL_edit_symb_thread(thread_, &t));
    EXPECT_EQ(0, ZY_PART_is_modified(part_));
    EXPECT_EQ(before, marks());
    EXPECT_EQ("Metric", field(&ZY_MODL_symb_thread_data_t::text_1));
    EXPECT_TRUE(has(field(&ZY_MODL_symb_thread_data_t::expression_2).c_str(), "=1.25"));
    EXPECT_DOUBLE_EQ(12, length());
}

TEST_F(ThreadEditTest, CalloutOwnSizesAndFullLengthThenUndoAndReopen) {
    saved();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    // The callout's sizes from the table; the texts of the sizes are not read.
    ZY_MODL_symb_thread_data_t t = present();
    t.text_3 = s("c=M10");
    t.expression_2 = s("7");
    ASSERT_EQ(0, ZY_MODL_edit_symb_thread(thread_, &t));
    EXPECT_NE(0, ZY_PART_is_modified(part_));
    EXPECT_TRUE(has(field(&ZY_MODL_symb_thread_data_t::expression_2).c_str(), "=1.5"));
    EXPECT_TRUE(has(field(&ZY_MODL_symb_thread_data_t::expression_5).c_str(), "=8.376"));
    EXPECT_EQ("M10", field(&ZY_MODL_symb_thread_data_t::text_3));
    // Full length: the length becomes "0.0" whatever expression_1 holds.
    t = present();
    t.value_3 = 1;
    t.expression_1 = s("len=");
    t.expression_4 = s("d=11");
    t.expression_2 = nullptr;  // a NULL pitch keeps the thread's
    t.text_2 = s("Rolled");
    ASSERT_EQ(0, ZY_MODL_edit_symb_thread(thread_, &t));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_DOUBLE_EQ(30, length());
    EXPECT_EQ("", field(&ZY_MODL_symb_thread_data_t::expression_1));
    EXPECT_TRUE(has(field(&ZY_MODL_symb_thread_data_t::expression_4).c_str(), "=11"));
    EXPECT_TRUE(has(field(&ZY_MODL_symb_thread_data_t::expression_2).c_str(), "=1.5"));
    EXPECT_EQ(" ", field(&ZY_MODL_symb_thread_data_t::text_3));
    EXPECT_EQ("Rolled", field(&ZY_MODL_symb_thread_data_t::text_2));
    // Kept through save and reopen.
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<FEAT_record*> feats = FEAT_ask_features(part_);
    ASSERT_EQ(2u, feats.size());
    thread_ = CM_ask_eid_of_object(feats[1]);
    EXPECT_EQ("Rolled", field(&ZY_MODL_symb_thread_data_t::text_2));
    EXPECT_TRUE(has(field(&ZY_MODL_symb_thread_data_t::expression_4).c_str(), "=11"));
    EXPECT_DOUBLE_EQ(30, length());
}

TEST_F(ThreadEditTest, UndoTakesTheEditBack) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ZY_MODL_symb_thread_data_t t = present();
    t.expression_1 = s("20");
    t.text_1 = s("UNC");
    ASSERT_EQ(0, ZY_MODL_edit_symb_thread(thread_, &t));
    EXPECT_DOUBLE_EQ(20, length());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_DOUBLE_EQ(12, length());
    EXPECT_EQ("Metric", field(&ZY_MODL_symb_thread_data_t::text_1));
}

TEST_F(ThreadEditTest, RefusalsChangeNothing) {
    const std::string long_text(133, '1');
    const zy_tag_t block_feature = block("5", "5", "5", 20, 0, 0);
    struct Row {
        const char* what;
        int want;
        std::function<void(ZY_MODL_symb_thread_data_t*)> change;
        zy_tag_t feature;
    };
    const std::vector<Row> rows = {
        {"another face", 875284, [&](ZY_MODL_symb_thread_data_t* t) { t->cyl_face = top_; }, thread_},
        {"another start", 875285, [&](ZY_MODL_symb_thread_data_t* t) { t->start_face = side_; }, thread_},
        {"a direction 1e-9 off", 875286, [&](ZY_MODL_symb_thread_data_t* t) { t->axis_direction[0] = 1e-9; }, thread_},
        {"a length without right side", 875362, [&](ZY_MODL_symb_thread_data_t* t) { t->expression_1 = s("len="); }, thread_},
        {"an angle without right side", 875362, [&](ZY_MODL_symb_thread_data_t* t) { t->expression_3 = s("a = "); }, thread_},
        {"a callout without right side", 875362, [&](ZY_MODL_symb_thread_data_t* t) { t->text_3 = s("c="); }, thread_},
        {"a callout the table lacks", 671261, [&](ZY_MODL_symb_thread_data_t* t) { t->text_3 = s("M7"); }, thread_},
        {"a length of 0 without full length", 671255, [&](ZY_MODL_symb_thread_data_t* t) { t->expression_1 = s("0"); }, thread_},
        {"a formula that does not parse", 1050001, [&](ZY_MODL_symb_thread_data_t* t) { t->expression_5 = s("7.5+"); }, thread_},
        {"a pitch of 133 characters", 1105005, [&](ZY_MODL_symb_thread_data_t* t) { t->expression_2 = s(long_text.c_str()); }, thread_},
        {"a block", 875004, [](ZY_MODL_symb_thread_data_t*) {}, block_feature},
        {"no feature", 875233, [](ZY_MODL_symb_thread_data_t*) {}, NULL_TAG},
    };
    saved();
    const int before = marks();
    for (const Row& row : rows) {
        ZY_MODL_symb_thread_data_t t = present();
        t.text_3 = nullptr;
        row.change(&t);
        EXPECT_EQ(row.want, ZY_MODL_edit_symb_thread(row.feature, &t)) << row.what;
        EXPECT_EQ(0, ZY_PART_is_modified(part_)) << row.what;
        EXPECT_EQ(before, marks()) << row.what;
        EXPECT_DOUBLE_EQ(12, length()) << row.what;
        EXPECT_TRUE(has(field(&ZY_MODL_symb_thread_data_t::expression_5).c_str(), "=7.5")) << row.what;
    }
    EXPECT_EQ(1105005, ZY_MODL_edit_symb_thread(thread_, nullptr));
}

// --- Hollows ---------------------------------------------------------------------

namespace {

// A cube of 10 hollowed 1 thick, open at the top.
class HollowEditTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        cube_ = block("10", "10", "10");
        body_ = body_of(cube_);
        top_ = flat_face(body_, 2, 10);
        bottom_ = flat_face(body_, 2, 0);
        side_ = flat_face(body_, 0, 10);
        zy_tag_t remove[1] = {top_};
        ASSERT_EQ(0, ZY_MODL_create_variable_hollow(0.01, s("1"), 1, remove, 0, nullptr, 0, nullptr, nullptr, &hollow_));
        ASSERT_NEAR(1000 - 8 * 8 * 9, volume(body_), 1e-6);
    }
    int edit(int kind, const char* text, std::vector<zy_tag_t> one, std::vector<zy_tag_t> two = {},
             std::vector<zy_tag_t> own = {}, std::vector<const char*> walls = {}, zy_tag_t feature = NULL_TAG) {
        std::vector<char*> texts;
        for (const char* w : walls) texts.push_back(s(w));
        return ZY_MODL_edit_hollow(feature ? feature : hollow_, kind, 1, s(text), int(one.size()), one.data(),
                                   int(two.size()), two.data(), int(own.size()), own.data(), texts.data());
    }
    zy_tag_t cube_ = NULL_TAG, body_ = NULL_TAG, top_ = NULL_TAG, bottom_ = NULL_TAG, side_ = NULL_TAG;
    zy_tag_t hollow_ = NULL_TAG;
};

}  // namespace

TEST_F(HollowEditTest, KindsAndWallsGiveTheirVolumes) {
    struct Row {
        const char* what;
        int kind;
        const char* wall;
        std::vector<zy_tag_t> one, two, own;
        std::vector<const char*> walls;
        double want;
    };
    const Row rows[] = {
        {"top and bottom opened", 2, "1", {top_}, {bottom_}, {}, {}, 1000 - 8 * 8 * 10},
        {"closed round a void, sets 1 and 2 not read", 3, "1", {side_}, {}, {}, {}, 1000 - 8 * 8 * 8},
        {"open at the top, 2 thick", 1, "t_wall=2", {top_}, {}, {}, {}, 1000 - 6 * 6 * 8},
        {"a side wall of its own, 3 thick", 1, "1", {top_}, {}, {side_}, {"3"}, 1000 - 6 * 8 * 9},
        {"a blank text takes the double", 1, "", {top_}, {}, {}, {}, 1000 - 8 * 8 * 9},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(0, edit(r.kind, r.wall, r.one, r.two, r.own, r.walls)) << r.what;
        ASSERT_EQ(0, ZY_MODL_update()) << r.what;
        EXPECT_NEAR(r.want, volume(body_), 1e-6) << r.what;
    }
}

TEST_F(HollowEditTest, WhatTheInquiryGivesEditsItBackAndUndoAndReopenHold) {
    ASSERT_EQ(0, edit(1, "1", {top_}, {}, {side_}, {"w=2"}));
    ASSERT_EQ(0, ZY_MODL_update());
    const double v = volume(body_);
    EXPECT_NEAR(1000 - 7 * 8 * 9, v, 1e-6);
    int kind = 0, n1 = 0, n2 = 0, n3 = 0;
    double thickness = 0;
    char* text = nullptr;
    zy_tag_t *a1 = nullptr, *a2 = nullptr, *a3 = nullptr;
    char** texts = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_hollow_data(hollow_, &kind, &thickness, &text, &n1, &a1, &n2, &a2, &n3, &a3, &texts));
    saved();
    ASSERT_EQ(0, ZY_MODL_edit_hollow(hollow_, kind, thickness, text, n1, a1, n2, a2, n3, a3, texts));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v, volume(body_), 1e-6);
    ZY_free(text);
    ZY_free(a1);
    ZY_free(a2);
    ZY_free(a3);
    ZY_free_string_array(n3, texts);
    // Undone.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, edit(3, "1", {}));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(488, volume(body_), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(v, volume(body_), 1e-6);
    // Saved and reopened.
    ASSERT_EQ(0, edit(2, "1", {top_}, {bottom_}));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<FEAT_record*> feats = FEAT_ask_features(part_);
    ASSERT_EQ(2u, feats.size());
    EXPECT_NEAR(1000 - 8 * 8 * 10, volume(feats[0]->body), 1e-6);
    EXPECT_EQ(2, FEAT_ask_record_data(*feats[1], "HOLLOW")->ints[0]);
}

TEST_F(HollowEditTest, RefusalsChangeNothing) {
    const zy_tag_t other = body_of(block("5", "5", "5", 20, 0, 0));
    const zy_tag_t other_top = flat_face(other, 2, 5);
    zy_tag_t one[1] = {top_};
    char* wall[1] = {nullptr};
    struct Row {
        const char* what;
        int want;
        std::function<int()> call;
    };
    const std::vector<Row> rows = {
        {"kind 1 without faces", 875245, [&] { return edit(1, "1", {}); }},
        {"kind 2 without a second set", 875245, [&] { return edit(2, "1", {top_}); }},
        {"kind 4", 1105005, [&] { return edit(4, "1", {top_}); }},
        {"a wall of 0", 875013, [&] { return edit(1, "0", {top_}); }},
        {"an own wall of 0", 875013, [&] { return edit(1, "1", {top_}, {}, {side_}, {"0"}); }},
        {"a face of another body", 671256, [&] { return edit(1, "1", {top_}, {}, {other_top}, {"2"}); }},
        {"a body as a face", 875028, [&] { return edit(1, "1", {body_}); }},
        {"a block", 875004, [&] { return edit(1, "1", {top_}, {}, {}, {}, cube_); }},
        {"no feature", 875008, [&] { return edit(1, "1", {top_}, {}, {}, {}, 0x7ffffff0u); }},
        {"null first set", ZY_ERR_ARG_6,
         [&] { return ZY_MODL_edit_hollow(hollow_, 1, 1, s("1"), 1, nullptr, 0, nullptr, 0, nullptr, nullptr); }},
        {"null second set", ZY_ERR_ARG_8,
         [&] { return ZY_MODL_edit_hollow(hollow_, 2, 1, s("1"), 1, one, 1, nullptr, 0, nullptr, nullptr); }},
        {"null own set", ZY_ERR_ARG_10,
         [&] { return ZY_MODL_edit_hollow(hollow_, 1, 1, s("1"), 1, one, 0, nullptr, 1, nullptr, wall); }},
        {"null own wall", ZY_ERR_ARG_11,
         [&] { return ZY_MODL_edit_hollow(hollow_, 1, 1, s("1"), 1, one, 0, nullptr, 1, one, wall); }},
    };
    saved();
    const int before = marks();
    for (const Row& r : rows) {
        EXPECT_EQ(r.want, r.call()) << r.what;
        EXPECT_EQ(before, marks()) << r.what;
        ASSERT_EQ(0, ZY_MODL_update()) << r.what;
        EXPECT_NEAR(1000 - 8 * 8 * 9, volume(body_), 1e-6) << r.what;
    }
}

// --- Sews --------------------------------------------------------------------------

namespace {

// The six faces of the cube [0, 2]^3 as sheets of their own.
class SewEditTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        const double a = 2;
        const std::vector<std::vector<double>> quads = {
            {0, 0, 0, a, 0, 0, a, a, 0, 0, a, 0}, {0, 0, a, a, 0, a, a, a, a, 0, a, a},
            {0, 0, 0, a, 0, 0, a, 0, a, 0, 0, a}, {0, a, 0, a, a, 0, a, a, a, 0, a, a},
            {0, 0, 0, 0, a, 0, 0, a, a, 0, 0, a}, {a, 0, 0, a, a, 0, a, a, a, a, 0, a}};
        for (const auto& q : quads) s_.push_back(HOST_TEST_create_sheet_body(part_, q));
    }
    zy_tag_t sew(zy_tag_t target, std::vector<zy_tag_t> tools, double tolerance = 0.001) {
        zy_list_p_t result = nullptr;
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_sew(0, 1, &target, int(tools.size()), tools.data(), tolerance, 0, &result, &f));
        ZY_MODL_delete_list(&result);
        return f;
    }
    int edit(zy_tag_t f, zy_tag_t target, std::vector<zy_tag_t> tools, double tolerance = 0.001) {
        return ZY_MODL_edit_sew_sheet_body(f, target, int(tools.size()), tools.data(), tolerance);
    }
    std::vector<zy_tag_t> tools_of(zy_tag_t f, zy_tag_t* target = nullptr, double* tolerance = nullptr) {
        zy_tag_t t = NULL_TAG, *a = nullptr;
        int n = 0;
        double tol = 0;
        EXPECT_EQ(0, ZY_MODL_ask_sew_sheet_body(f, &t, &n, &a, &tol));
        std::vector<zy_tag_t> out(a, a + n);
        ZY_free(a);
        if (target) *target = t;
        if (tolerance) *tolerance = tol;
        return out;
    }
    bool solid(zy_tag_t body) { return FEAT_ask_body_shape(body).Kind() == KN::body_solid; }
    std::vector<zy_tag_t> s_;
};

}  // namespace

TEST_F(SewEditTest, ToolsRemovedAndAddedTargetAndToleranceThenUndoAndReopen) {
    const zy_tag_t f = sew(s_[0], {s_[1], s_[2], s_[3], s_[4], s_[5]});
    ASSERT_NEAR(8, volume(s_[0]), 1e-6);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    // The top taken out: an open box, and the top a sheet of its own again.
    ASSERT_EQ(0, edit(f, NULL_TAG, {s_[5], s_[2], s_[3], s_[4]}));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_FALSE(solid(s_[0]));
    EXPECT_NEAR(4, KN::mass_props(FEAT_ask_body_shape(s_[1])).area, 1e-6);
    EXPECT_EQ((std::vector<zy_tag_t>{s_[2], s_[3], s_[4], s_[5]}), tools_of(f));
    // Put back, last; the tolerance widened.
    ASSERT_EQ(0, edit(f, NULL_TAG, {s_[2], s_[3], s_[4], s_[5], s_[1]}, 0.01));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(8, volume(s_[0]), 1e-6);
    double tolerance = 0;
    EXPECT_EQ((std::vector<zy_tag_t>{s_[2], s_[3], s_[4], s_[5], s_[1]}), tools_of(f, nullptr, &tolerance));
    EXPECT_NEAR(0.01, tolerance, 1e-15);
    // The bottom made the target, the old target a tool.
    ASSERT_EQ(0, edit(f, s_[1], {s_[0], s_[2], s_[3], s_[4], s_[5]}, 0.01));
    ASSERT_EQ(0, ZY_MODL_update());
    zy_tag_t target = NULL_TAG;
    tools_of(f, &target);
    EXPECT_EQ(s_[1], target);
    EXPECT_NEAR(8, volume(s_[1]), 1e-6);
    // Undone: the sew as made.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ((std::vector<zy_tag_t>{s_[1], s_[2], s_[3], s_[4], s_[5]}), tools_of(f, &target, &tolerance));
    EXPECT_EQ(s_[0], target);
    EXPECT_NEAR(0.001, tolerance, 1e-15);
    EXPECT_NEAR(8, volume(s_[0]), 1e-6);
    // Edited, saved and reopened.
    ASSERT_EQ(0, edit(f, NULL_TAG, {s_[2], s_[3], s_[4], s_[5]}, 0.002));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t g = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (r->type == "SEW") g = CM_ask_eid_of_object(r);
    ASSERT_NE(NULL_TAG, g);
    EXPECT_EQ(4u, tools_of(g, &target, &tolerance).size());
    EXPECT_NEAR(0.002, tolerance, 1e-15);
    EXPECT_FALSE(solid(target));
}

TEST_F(SewEditTest, TheSameToolsAndToleranceLogNothing) {
    const zy_tag_t f = sew(s_[0], {s_[1], s_[2]});
    saved();
    const int before = marks();
    // Given in another order, once twice, the tolerance within 1e-10.
    ASSERT_EQ(0, edit(f, NULL_TAG, {s_[2], s_[1], s_[2]}, 0.001 + 1e-11));
    ASSERT_EQ(0, edit(f, s_[0], {s_[1], s_[2]}));
    EXPECT_EQ(0, ZY_PART_is_modified(part_));
    EXPECT_EQ(before, marks());
}

TEST_F(SewEditTest, RefusalsChangeNothing) {
    const zy_tag_t f = sew(s_[0], {s_[1], s_[2]});
    const zy_tag_t other = sew(s_[3], {s_[4]});
    const zy_tag_t line = this->line(40);
    const zy_tag_t cube = block("1", "1", "1", 10, 0, 0);
    struct Row {
        const char* what;
        int want;
        std::function<int()> call;
    };
    const std::vector<Row> rows = {
        {"no tools", 670374, [&] { return edit(f, NULL_TAG, {}); }},
        {"another sew's tool", 670374, [&] { return edit(f, NULL_TAG, {s_[1], s_[4]}); }},
        {"the target as a tool", 670374, [&] { return edit(f, NULL_TAG, {s_[1], s_[0]}); }},
        {"a line as a tool", 670374, [&] { return edit(f, NULL_TAG, {s_[1], line}); }},
        {"a line as the target", 672248, [&] { return edit(f, line, {s_[1], s_[2]}); }},
        {"another sew's tool as the target", 670374, [&] { return edit(f, s_[4], {s_[1], s_[2]}); }},
        {"a tool that is the new target", 670374, [&] { return edit(f, s_[5], {s_[1], s_[5]}); }},
        {"a body made after the sew", -1, [&] { return edit(f, NULL_TAG, {s_[1], s_[2], body_of(cube)}); }},
        {"a tolerance of 0", ZY_ERR_ARG_5, [&] { return edit(f, NULL_TAG, {s_[1], s_[2]}, 0); }},
        {"a block", 875004, [&] { return edit(cube, NULL_TAG, {s_[1]}); }},
        {"null tools with a count", 1105007, [&] { return ZY_MODL_edit_sew_sheet_body(f, NULL_TAG, 1, nullptr, 0.001); }},
    };
    saved();
    const int before = marks();
    for (const Row& r : rows) {
        const int rc = r.call();
        if (r.want < 0)
            EXPECT_NE(0, rc) << r.what;
        else
            EXPECT_EQ(r.want, rc) << r.what;
        EXPECT_EQ(0, ZY_PART_is_modified(part_)) << r.what;
        EXPECT_EQ(before, marks()) << r.what;
        zy_tag_t target = NULL_TAG;
        EXPECT_EQ((std::vector<zy_tag_t>{s_[1], s_[2]}), tools_of(f, &target)) << r.what;
        EXPECT_EQ(s_[0], target) << r.what;
    }
    // A sheet sew is no solid sew.
    EXPECT_EQ(875004, ZY_MODL_edit_sew_solid_body(f, 0, nullptr, 0, nullptr, 0));
    EXPECT_NE(NULL_TAG, other);
}

// Solid sews are records of the older kind: their face sets and tolerance.
TEST_F(SewEditTest, SolidSewRecordTakesFacesAndTolerance) {
    const zy_tag_t cube = body_of(block("1", "1", "1", 10, 0, 0));
    const std::vector<zy_tag_t> f = faces(cube);
    const zy_tag_t solid = HOST_TEST_create_feature_record(part_, "SEW", {{1}, {0, 0, 0, 0.5}, {}, {{f[0]}, {f[1]}}, {}});
    auto ask = [&](std::vector<zy_tag_t>* targets, std::vector<zy_tag_t>* tools) {
        int n1 = 0, n2 = 0;
        zy_tag_t *a1 = nullptr, *a2 = nullptr;
        double tol = 0;
        EXPECT_EQ(0, ZY_MODL_ask_sew_solid_body(solid, &n1, &a1, &n2, &a2, &tol));
        *targets = std::vector<zy_tag_t>(a1, a1 + n1);
        *tools = std::vector<zy_tag_t>(a2, a2 + n2);
        ZY_free(a1);
        ZY_free(a2);
        return tol;
    };
    saved();
    const int before = marks();
    // Tolerance 0 and no faces: nothing changes.
    ASSERT_EQ(0, ZY_MODL_edit_sew_solid_body(solid, 0, nullptr, 0, nullptr, 0));
    EXPECT_EQ(0, ZY_PART_is_modified(part_));
    EXPECT_EQ(before, marks());
    // Refused: the model as before.
    zy_tag_t bad[1] = {cube};
    EXPECT_EQ(672248, ZY_MODL_edit_sew_solid_body(solid, 1, bad, 0, nullptr, 0));
    EXPECT_EQ(670374, ZY_MODL_edit_sew_solid_body(solid, 0, nullptr, 1, bad, 0));
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_MODL_edit_sew_solid_body(solid, 0, nullptr, 0, nullptr, -1));
    EXPECT_EQ(0, ZY_PART_is_modified(part_));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    zy_tag_t targets[2] = {f[2], f[3]}, tools[1] = {f[4]};
    ASSERT_EQ(0, ZY_MODL_edit_sew_solid_body(solid, 2, targets, 1, tools, 0.75));
    std::vector<zy_tag_t> got_targets, got_tools;
    EXPECT_DOUBLE_EQ(0.75, ask(&got_targets, &got_tools));
    EXPECT_EQ((std::vector<zy_tag_t>{f[2], f[3]}), got_targets);
    EXPECT_EQ((std::vector<zy_tag_t>{f[4]}), got_tools);
    EXPECT_NE(0, ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_DOUBLE_EQ(0.5, ask(&got_targets, &got_tools));
    EXPECT_EQ((std::vector<zy_tag_t>{f[0]}), got_targets);
}

}  // namespace zyt_modl_feat_edit_test
