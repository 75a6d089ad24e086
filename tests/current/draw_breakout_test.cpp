// Breakouts: a local section of a member view down to a base point (or
// through the model), read back, replaced by a new line, removed with or
// without its curves; a failure takes back the direction it made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/drafting/section.h"
#include "host/kernel/curves.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "host/update/update.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_view.h"
#include "zy_draw_sx.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_draw_breakout_test {

constexpr double kBreakoutPi = 3.14159265358979323846;

class BreakoutTest : public ViewPartTest {
protected:
    // The 100 x 50 x 20 block seen from the top at full scale.
    void SetUp() override {
        ViewPartTest::SetUp();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing_));
        block("100", "50", "20");
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = 1.0;
        double ref[2] = {200, 150};
        ASSERT_EQ(0, ZY_DRAW_import_view(drawing_, ES_find_existing_view(part_, "TOP"), ref, &vi, &view_));
    }
    // A circle of the view only, of `radius` about (x, y) on the top face.
    zy_tag_t view_circle(double x, double y, double radius) {
        KN::Frame f{{x, y, 20}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const tag_t c = CURVE_create_of_geometry(KN::make_circle_arc(f, radius, 0, 2 * kBreakoutPi));
        EXPECT_EQ(0, ZY_VIEW_convert_to_view(view_, c)) << "a curve of the member view";
        return c;
    }
    zy_tag_t base(double depth) {
        const double at[3] = {20, 25, 20 - depth};
        return HOST_TEST_create_smart_point(at);
    }
    // A record of one boundary curve, a construction curve.
    ZY_DRAW_breakout_t record(zy_tag_t* curve, bool* construction, double depth) {
        ZY_DRAW_breakout_t b{};
        b.base_point = base(depth);
        b.vector = NULL_TAG;
        b.num_curves = 1;
        b.curves = curve;
        b.construction_status = construction;
        return b;
    }
    // How many of the view's curves the breakouts' cuts made.
    int breakout_curves() {
        int n = 0;
        for (const DRAW_sheet_curve_s& c : view_support_shown(view_))
            n += c.source.find("breakout") != std::string::npos;
        return n;
    }

    zy_tag_t drawing_ = NULL_TAG;
    zy_tag_t view_ = NULL_TAG;
};

// A circle of radius 10 cut 5 mm deep takes pi 10^2 5 from the block (the
// circle drawn within the breakout's chord); through the model, pi 10^2 20.
TEST_F(BreakoutTest, ACircleCutFiveDeepTakesItsCylinder) {
    zy_tag_t circle = view_circle(20, 25, 10);
    bool construction = true;
    ZY_DRAW_breakout_t b = record(&circle, &construction, 5);
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_breakout(view_, &b, &line));
    ASSERT_NE(NULL_TAG, line);
    ASSERT_NE(NULL_TAG, b.vector) << "the direction made along the view's normal";
    double origin[3], dir[3];
    ASSERT_TRUE(SO_ask_direction(b.vector, origin, dir));
    EXPECT_NEAR(1, dir[2], 1e-12);
    EXPECT_NEAR(kBreakoutPi * 100 * 5, SX_ask_breakout_removed(line), 2.0);
    EXPECT_GT(breakout_curves(), 0) << "the pocket's rim and floor are drawn";
    // Read back.
    zy_tag_t v = NULL_TAG;
    ZY_DRAW_breakout_t back{};
    ASSERT_EQ(0, ZY_DRAW_ask_breakout_data(line, &v, &back));
    EXPECT_EQ(view_, v);
    EXPECT_EQ(b.base_point, back.base_point);
    EXPECT_EQ(b.vector, back.vector);
    ASSERT_EQ(1, back.num_curves);
    EXPECT_EQ(circle, back.curves[0]);
    EXPECT_TRUE(back.construction_status[0]);
    EXPECT_FALSE(back.thru_model);
    ZY_free(back.curves);
    ZY_free(back.construction_status);
    // Replaced through the model: a new line, the old one logged for
    // deletion and out of the view.
    b.thru_model = true;
    zy_tag_t next = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_set_breakout_data(line, &b, &next));
    ASSERT_NE(NULL_TAG, next);
    EXPECT_NE(line, next);
    EXPECT_TRUE(UPDATE_is_logged_for_deletion(line));
    EXPECT_NEAR(kBreakoutPi * 100 * 20, SX_ask_breakout_removed(next), 8.0);
    EXPECT_EQ(1405003, ZY_DRAW_remove_breakout(line, true)) << "no longer in a view";
    ASSERT_EQ(0, ZY_DRAW_ask_breakout_data(next, &v, &back));
    EXPECT_EQ(view_, v);
    EXPECT_TRUE(back.thru_model);
    ZY_free(back.curves);
    ZY_free(back.construction_status);
}

// A deleted view takes its breakout line and the line's boundary curve (a
// curve of the view); one undo brings both back, still the view's.
TEST_F(BreakoutTest, ADeletedViewTakesItsBreakout) {
    zy_tag_t circle = view_circle(20, 25, 10);
    bool construction = true;
    ZY_DRAW_breakout_t b = record(&circle, &construction, 5);
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_breakout(view_, &b, &line));
    auto alive = [](zy_tag_t t) { return TAG_ask_pointer_of_tag(t) != nullptr; };
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    int reason = -1;
    ZY_VIEW_delete(view_, &reason);
    ASSERT_EQ(0, reason);
    for (zy_tag_t t : {view_, line, circle}) EXPECT_FALSE(alive(t)) << t;
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    for (zy_tag_t t : {view_, line, circle}) EXPECT_TRUE(alive(t)) << t;
    zy_tag_t v = NULL_TAG;
    ZY_DRAW_breakout_t back{};
    ASSERT_EQ(0, ZY_DRAW_ask_breakout_data(line, &v, &back));
    EXPECT_EQ(view_, v);
    ZY_free(back.curves);
    ZY_free(back.construction_status);
}

// The breakout's floor, the cut face that faces the viewer, is
// crosshatched with the material's lines (rubber: 0 and 90 degrees, 2
// apart) and nothing else: a disc of radius 10 about the circle's centre
// (view coordinates (-30, 0)), each line a chord of it, the lines of each
// family 2 apart and covering its area.  The pocket's wall is not hatched.
TEST_F(BreakoutTest, TheFloorIsCrosshatchedWithTheMaterialsLines) {
    ANN_settings settings = ANN_ask_settings(part_);
    settings.hatch_material = "rubber";
    ANN_set_settings(part_, settings);
    zy_tag_t circle = view_circle(20, 25, 10);
    bool construction = true;
    ZY_DRAW_breakout_t b = record(&circle, &construction, 5);
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_breakout(view_, &b, &line));
    std::vector<tag_t> hatches;
    for (const DRAW_sheet_annotation_s& a : DRAW_walk_annotations(drawing_))
        if (std::find(hatches.begin(), hatches.end(), a.annotation) == hatches.end()) hatches.push_back(a.annotation);
    ASSERT_EQ(1u, hatches.size()) << "the floor's, and no other";
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(hatches[0], &type, &subtype));
    EXPECT_EQ(25, type);
    EXPECT_EQ(6, subtype);
    // Per family (0: along x, 1: along y): where each line lies across it,
    // and its length.
    std::vector<double> at[2];
    double length[2] = {0, 0};
    for (const ANN_line_block& l : ANN_ask_line_blocks(hatches[0])) {
        const double* p = l.segment;
        const double dx = p[3] - p[0], dy = p[4] - p[1];
        const int family = std::fabs(dy) < 1e-9 ? 0 : 1;
        ASSERT_TRUE(family == 0 || std::fabs(dx) < 1e-9) << "at 0 or 90 degrees";
        at[family].push_back(family == 0 ? p[1] : p[0]);
        length[family] += std::hypot(dx, dy);
        for (int e = 0; e < 2; ++e)
            EXPECT_NEAR(10, std::hypot(p[3 * e] + 30, p[3 * e + 1]), 0.01) << "an end on the floor's rim";
    }
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        ASSERT_GE(at[k].size(), 9u);
        ASSERT_LE(at[k].size(), 10u);
        std::sort(at[k].begin(), at[k].end());
        for (size_t i = 1; i < at[k].size(); ++i) EXPECT_NEAR(2, at[k][i] - at[k][i - 1], 1e-9);
        EXPECT_NEAR(kBreakoutPi * 100, 2 * length[k], 0.05 * kBreakoutPi * 100) << "its lines cover the disc";
    }
    // Removed, the breakout's hatch goes with it.
    ASSERT_EQ(0, ZY_DRAW_remove_breakout(line, true));
    EXPECT_TRUE(DRAW_walk_annotations(drawing_).empty());
}

TEST_F(BreakoutTest, RemovingKeepsOrReleasesTheCurves) {
    zy_tag_t circle = view_circle(20, 25, 10);
    bool construction = true;
    ZY_DRAW_breakout_t b = record(&circle, &construction, 5);
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_breakout(view_, &b, &line));
    ASSERT_EQ(0, ZY_DRAW_remove_breakout(line, true));
    EXPECT_EQ(0, breakout_curves()) << "the view is whole again";
    EXPECT_TRUE(UPDATE_is_logged_for_deletion(line));
    EXPECT_FALSE(UPDATE_is_logged_for_deletion(circle));
    b.vector = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_breakout(view_, &b, &line));
    ASSERT_EQ(0, ZY_DRAW_remove_breakout(line, false));
    EXPECT_TRUE(UPDATE_is_logged_for_deletion(circle)) << "a construction curve goes";
    ZY_DRAW_breakout_t back{};
    zy_tag_t v = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_breakout_data(line, &v, &back));
    EXPECT_EQ(0, back.num_curves) << "its curve list emptied";
    EXPECT_EQ(nullptr, back.curves);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(circle));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(line));
}

// A failure after the direction was made takes it back: the caller's
// vector is NULL_TAG again and the part holds no new direction.
TEST_F(BreakoutTest, AFailureLeavesNoDirection) {
    const double c[6] = {10, 20, 20, 30, 20, 20};
    zy_tag_t open = ES_create_line_in_part(0, c);
    VDE_convert_to_view(view_, open);
    bool construction = false;
    ZY_DRAW_breakout_t b = record(&open, &construction, 5);
    const size_t directions = objects_of_type(SO_direction_type).size();
    zy_tag_t line = 9;
    EXPECT_EQ(1405051, ZY_DRAW_create_breakout(view_, &b, &line)) << "a line encloses nothing";
    EXPECT_EQ(NULL_TAG, b.vector);
    EXPECT_EQ(NULL_TAG, line);
    EXPECT_EQ(directions, objects_of_type(SO_direction_type).size());
    EXPECT_TRUE(objects_of_type(SX_line_type).empty());
    // The replacement alike.
    zy_tag_t circle = view_circle(20, 25, 10);
    ZY_DRAW_breakout_t good = record(&circle, &construction, 5);
    ASSERT_EQ(0, ZY_DRAW_create_breakout(view_, &good, &line));
    zy_tag_t next = 9;
    b.vector = NULL_TAG;
    EXPECT_EQ(1405051, ZY_DRAW_set_breakout_data(line, &b, &next));
    EXPECT_EQ(NULL_TAG, b.vector);
    EXPECT_EQ(NULL_TAG, next);
    EXPECT_FALSE(UPDATE_is_logged_for_deletion(line)) << "the old line stays";
    EXPECT_GT(breakout_curves(), 0);
}

TEST_F(BreakoutTest, ArgumentsAreCheckedInOrder) {
    zy_tag_t circle = view_circle(20, 25, 10);
    const zy_tag_t model_line = line(3);
    bool construction = false;
    const double at[3] = {1, 2, 3};
    const zy_tag_t plain = ES_create_point(at);
    struct Case {
        const char* what;
        zy_tag_t view;
        void (*edit)(ZY_DRAW_breakout_t*, zy_tag_t);
        zy_tag_t with;
        int want;
    };
    const Case cases[] = {
        {"null view", NULL_TAG, [](ZY_DRAW_breakout_t*, zy_tag_t) {}, 0, 1405045},
        {"a drawing", drawing_, [](ZY_DRAW_breakout_t*, zy_tag_t) {}, 0, 1405057},
        {"null base", view_, [](ZY_DRAW_breakout_t* b, zy_tag_t) { b->base_point = NULL_TAG; }, 0, 1405045},
        {"plain base", view_, [](ZY_DRAW_breakout_t* b, zy_tag_t t) { b->base_point = t; }, plain, 1405074},
        {"no curves", view_, [](ZY_DRAW_breakout_t* b, zy_tag_t) { b->num_curves = 0; }, 0, 1405056},
        {"no curve array", view_, [](ZY_DRAW_breakout_t* b, zy_tag_t) { b->curves = nullptr; }, 0, 1105005},
        {"no flags", view_, [](ZY_DRAW_breakout_t* b, zy_tag_t) { b->construction_status = nullptr; }, 0, 1105005},
    };
    for (const Case& c : cases) {
        ZY_DRAW_breakout_t b = record(&circle, &construction, 5);
        c.edit(&b, c.with);
        zy_tag_t line = 9;
        EXPECT_EQ(c.want, ZY_DRAW_create_breakout(c.view, &b, &line)) << c.what;
        EXPECT_EQ(NULL_TAG, line) << c.what;
    }
    zy_tag_t model = model_line;
    ZY_DRAW_breakout_t b = record(&model, &construction, 5);
    zy_tag_t line = NULL_TAG;
    EXPECT_EQ(1405077, ZY_DRAW_create_breakout(view_, &b, &line)) << "a model curve";
    EXPECT_EQ(1105005, ZY_DRAW_create_breakout(view_, nullptr, &line));
    // Not on a reference view.
    VIEW_set_member_view_state(view_, 1);
    b = record(&circle, &construction, 5);
    EXPECT_EQ(1405060, ZY_DRAW_create_breakout(view_, &b, &line));
    VIEW_set_member_view_state(view_, 0);
    // Nor on an unfolded section view.
    ZY_DRF_object_s cut;
    ZY_DRF_init_object_structure(&cut);
    cut.assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION;
    cut.drawing_position[0] = 200;
    cut.drawing_position[1] = 150;
    ZY_DRAW_sxseg_s seg[1] = {{ZY_DRAW_sxseg_cut, &cut, 0}};
    double step[3] = {1, 0, 0}, arrow[3] = {0, 1, 0}, ref[2] = {200, 60};
    zy_tag_t unfolded = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_unfolded_sxview(drawing_, 1.0, step, arrow, view_, 1, seg, ref, &unfolded));
    EXPECT_EQ(1405002, ZY_DRAW_create_breakout(unfolded, &b, &line));
    // Nor on a revolved one (two cuts either side of the block's middle,
    // turned about it); a reference view's code comes first.
    ZY_DRF_object_s cuts[2], about;
    for (ZY_DRF_object_s* o : {&cuts[0], &cuts[1], &about}) {
        ZY_DRF_init_object_structure(o);
        o->assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION;
        o->drawing_position[1] = 150;
    }
    cuts[0].drawing_position[0] = 170;
    cuts[1].drawing_position[0] = 230;
    about.drawing_position[0] = 200;
    ZY_DRAW_sxseg_s legs[2] = {{ZY_DRAW_sxseg_cut, &cuts[0], 0}, {ZY_DRAW_sxseg_cut, &cuts[1], 0}};
    double below[2] = {200, 240};
    zy_tag_t revolved = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_revolved_sxview(drawing_, 1.0, step, arrow, view_, &about, 2, 1, legs, below, &revolved));
    VIEW_set_member_view_state(revolved, 1);
    line = 9;
    EXPECT_EQ(1405060, ZY_DRAW_create_breakout(revolved, &b, &line));
    EXPECT_EQ(NULL_TAG, line);
    VIEW_set_member_view_state(revolved, 0);
    const size_t lines_before = objects_of_type(SX_line_type).size();
    line = 9;
    EXPECT_EQ(1405002, ZY_DRAW_create_breakout(revolved, &b, &line));
    EXPECT_EQ(NULL_TAG, line);
    EXPECT_EQ(lines_before, objects_of_type(SX_line_type).size()) << "no breakout line made";
    // The inquiry takes breakout lines only.
    zy_tag_t v = NULL_TAG;
    EXPECT_EQ(1405045, ZY_DRAW_ask_breakout_data(NULL_TAG, &v, &b));
    EXPECT_EQ(1405003, ZY_DRAW_ask_breakout_data(view_, &v, &b));
    EXPECT_EQ(1105005, ZY_DRAW_ask_breakout_data(view_, nullptr, &b));
    EXPECT_EQ(1405045, ZY_DRAW_remove_breakout(NULL_TAG, false));
}

TEST_F(BreakoutTest, UndoAndReopen) {
    zy_tag_t circle = view_circle(20, 25, 10);
    bool construction = true;
    ZY_DRAW_breakout_t b = record(&circle, &construction, 5);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_breakout(view_, &b, &line));
    const int cut = breakout_curves();
    ASSERT_GT(cut, 0);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(line));
    EXPECT_EQ(0, breakout_curves());
    b.vector = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_breakout(view_, &b, &line));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> lines = objects_of_type(SX_line_type, SX_breakout_subtype);
    ASSERT_EQ(1u, lines.size());
    zy_tag_t v = NULL_TAG;
    ZY_DRAW_breakout_t back{};
    ASSERT_EQ(0, ZY_DRAW_ask_breakout_data(lines[0], &v, &back));
    view_ = v;
    ASSERT_EQ(1, back.num_curves);
    EXPECT_NE(NULL_TAG, back.curves[0]);
    EXPECT_NE(NULL_TAG, back.base_point);
    EXPECT_NE(NULL_TAG, back.vector);
    ZY_free(back.curves);
    ZY_free(back.construction_status);
    EXPECT_EQ(cut, breakout_curves()) << "the view as it was saved";
    DMV_update_views(0, 1, &view_, 4, true);
    EXPECT_EQ(cut, breakout_curves()) << "and cut again";
}

}  // namespace zyt_draw_breakout_test
