// Sheet borders (colour and display, kept with the part, drawn by the
// sheet's walk), thread display settings of member views, and drafting
// curve groups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "host/disp/color.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/drafting/sheet_borders.h"
#include "view_support.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_draw_border_test {

class SheetBorderTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        holed_block();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing_));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {150, 150};
        ASSERT_EQ(0, ZY_DRAW_import_view(drawing_, ES_find_existing_view(part_, "TOP"), ref, &vi, &top_));
    }
    zy_tag_t drawing_ = NULL_TAG, top_ = NULL_TAG;
};

TEST_F(SheetBorderTest, TheSheetDrawsItsBordersInThePartsColour) {
    const int count = UICO_ask_color_count();
    int color = -1;
    ASSERT_EQ(0, ZY_DRAW_ask_border_color(&color));
    EXPECT_EQ(1, color);
    bool shown = false;
    ASSERT_EQ(0, ZY_DRAW_ask_border_display(&shown));
    EXPECT_TRUE(shown);
    std::vector<DRAW_sheet_border_s> b = DRAW_walk_borders(drawing_);
    ASSERT_EQ(1u, b.size());
    EXPECT_EQ(top_, b[0].view);
    // The top view of the 100 x 50 block centred at (150, 150).
    EXPECT_NEAR(100, b[0].corners[0], 1e-6);
    EXPECT_NEAR(125, b[0].corners[1], 1e-6);
    EXPECT_NEAR(200, b[0].corners[2], 1e-6);
    EXPECT_NEAR(175, b[0].corners[3], 1e-6);

    EXPECT_EQ(1105004, ZY_DRAW_set_border_color(count));
    EXPECT_EQ(1105004, ZY_DRAW_set_border_color(-1));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_DRAW_set_border_color(count - 1));
    EXPECT_EQ(count - 1, DRAW_walk_borders(drawing_)[0].color);
    ASSERT_EQ(0, ZY_DRAW_set_border_display(false));
    EXPECT_TRUE(DRAW_walk_borders(drawing_).empty());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_DRAW_ask_border_color(&color));
    EXPECT_EQ(1, color);
    EXPECT_EQ(1u, DRAW_walk_borders(drawing_).size());

    ASSERT_EQ(0, ZY_DRAW_set_border_color(6));
    ASSERT_EQ(0, ZY_DRAW_set_border_display(false));
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_DRAW_ask_border_color(&color));
    EXPECT_EQ(6, color);
    ASSERT_EQ(0, ZY_DRAW_ask_border_display(&shown));
    EXPECT_FALSE(shown);
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(1105012, ZY_DRAW_ask_border_color(&color));
    EXPECT_EQ(1105012, ZY_DRAW_set_border_display(true));
}

TEST_F(SheetBorderTest, ThreadSettingsAreKeptWithTheView) {
    int method = 0;
    double pitch = -1;
    ASSERT_EQ(0, ZY_DRAW_ask_view_thd_meth(top_, &method));
    EXPECT_EQ(1, method);
    ASSERT_EQ(0, ZY_DRAW_ask_view_thd_app_pitch(top_, &pitch));
    EXPECT_EQ(0, pitch);
    ASSERT_EQ(0, ZY_DRAW_set_view_thd_meth(top_, 7));
    ASSERT_EQ(0, ZY_DRAW_set_view_thd_app_pitch(top_, 1.5));
    struct Case {
        const char* what;
        int want, got;
    };
    const Case cases[] = {
        {"method: null", 1405045, ZY_DRAW_set_view_thd_meth(NULL_TAG, 2)},
        {"method: a drawing", 1405026, ZY_DRAW_set_view_thd_meth(drawing_, 2)},
        {"method: the sheet's view", 1405057, ZY_DRAW_set_view_thd_meth(DWG_ask_drawing_view(drawing_), 2)},
        {"pitch: null", 1405045, ZY_DRAW_ask_view_thd_app_pitch(NULL_TAG, &pitch)},
        {"pitch: a drawing", 1405026, ZY_DRAW_set_view_thd_app_pitch(drawing_, 2)},
        {"pitch: null out", 1105005, ZY_DRAW_ask_view_thd_app_pitch(top_, nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, c.got) << c.what;
    ASSERT_NE(NULL_TAG, reopen());
    drawing_ = ES_find_named_object(part_, 62, "SHEET1");
    top_ = DWG_ask_member_views(drawing_)[0];
    ASSERT_EQ(0, ZY_DRAW_ask_view_thd_meth(top_, &method));
    EXPECT_EQ(7, method);
    ASSERT_EQ(0, ZY_DRAW_ask_view_thd_app_pitch(top_, &pitch));
    EXPECT_EQ(1.5, pitch);
    // No feature makes threads.
    for (zy_tag_t c : DMV_ask_view_curves(top_)) {
        bool thread = true;
        ASSERT_EQ(0, ZY_DRAW_is_thread_curve(c, &thread));
        EXPECT_FALSE(thread);
    }
}

TEST_F(SheetBorderTest, ACurveOutsideAnyGroupHasNone) {
    const std::vector<zy_tag_t> curves = DMV_ask_view_curves(top_);
    ASSERT_FALSE(curves.empty());
    zy_tag_t group = 9;
    int type = 9, subtype = 9;
    ASSERT_EQ(0, ZY_DRAW_ask_group_of_curve(curves[0], &group, &type, &subtype));
    EXPECT_EQ(NULL_TAG, group);
    EXPECT_EQ(0, type);
    EXPECT_EQ(0, subtype);
    EXPECT_EQ(1405045, ZY_DRAW_ask_group_of_curve(NULL_TAG, &group, &type, &subtype));
    int n = 5;
    zy_tag_t* members = nullptr;
    EXPECT_NE(0, ZY_DRAW_ask_curve_group_members(top_, &n, &members));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, members);
}


// The import without checks checks only its drawing, view and record, in
// that order, and makes a reference view for status 2.
TEST_F(SheetBorderTest, ImportWithoutChecksChecksInOrder) {
    const zy_tag_t model = ES_find_existing_view(part_, "FRONT");
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("OTHER"), &info, &other));
    ASSERT_EQ(0, ZY_DRAW_open_drawing(drawing_));
    ZY_CURVE_line_t l{{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    double ref[2] = {300, 200};
    ZY_DRAW_view_info_t good;
    ZY_DRAW_initialize_view_info(&good);
    struct Case {
        const char* what;
        zy_tag_t drawing, view;
        void (*edit)(ZY_DRAW_view_info_t*, zy_tag_t);
        int want;
    };
    auto none = [](ZY_DRAW_view_info_t*, zy_tag_t) {};
    const Case cases[] = {
        {"null drawing", NULL_TAG, NULL_TAG, none, 1405045},
        {"a view as drawing", top_, NULL_TAG, none, 1405046},
        {"a drawing not current", other, NULL_TAG, none, 1405046},
        {"null view", drawing_, NULL_TAG, none, 1405045},
        {"a drawing as view", drawing_, drawing_, none, 1405026},
        {"status 3", drawing_, model, [](ZY_DRAW_view_info_t* v, zy_tag_t) { v->view_status = 3; }, 1405046},
        {"scale 0", drawing_, model, [](ZY_DRAW_view_info_t* v, zy_tag_t) { v->view_scale = 0; }, 1405046},
        {"scale not a number", drawing_, model, [](ZY_DRAW_view_info_t* v, zy_tag_t) { v->view_scale = std::nan(""); },
         1405046},
        {"anchor a line", drawing_, model, [](ZY_DRAW_view_info_t* v, zy_tag_t t) { v->anchor_point = t; }, 1405046},
    };
    for (const Case& c : cases) {
        ZY_DRAW_view_info_t vi = good;
        c.edit(&vi, line);
        zy_tag_t made = 7;
        EXPECT_EQ(c.want, ZY_DRAW_import_view_nocheck(c.drawing, c.view, ref, &vi, &made)) << c.what;
        EXPECT_EQ(NULL_TAG, made) << c.what;
    }
    EXPECT_EQ(1u, DWG_ask_member_views(drawing_).size()) << "nothing made";
    ZY_DRAW_view_info_t vi = good;
    vi.view_status = 2;
    // The model texts are not read: an unterminated one is no fault here.
    std::memset(vi.model_config_1, 'x', sizeof vi.model_config_1);
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_import_view_nocheck(drawing_, model, ref, &vi, &made));
    ASSERT_NE(NULL_TAG, made);
    int status = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_view_status(made, &status));
    EXPECT_EQ(ZY_DRAW_REFERENCE_VIEW, status);
    EXPECT_EQ(1105006, ZY_DRAW_import_view_nocheck(drawing_, model, nullptr, &vi, &made));
}

}  // namespace zyt_draw_border_test
