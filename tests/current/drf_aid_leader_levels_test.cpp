// A leader point of an object seen in a member view is given on the
// drawing, whatever the text aid: a label, an ID symbol (a balloon, a
// datum feature symbol, with or without the object) and a GD&T symbol
// each take the point into the model through the view, and a leader on
// the object ends on the object's point nearest to it.  Run at every
// level whose library has the calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "host/annot/annot.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "part_fixture.h"
#include "view_support.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_drf_aid.h"

namespace zyt_drf_aid_leader_levels_test {

namespace {

class AidLeaderLevelsTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing_));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = 2.0;
        double ref[2] = {100, 100};
        ASSERT_EQ(0, ZY_DRAW_import_view(drawing_, ES_find_existing_view(part_, "TOP"), ref, &vi, &view_));
        ZY_CURVE_line_t l = {{0, 0, 0}, {40, 0, 0}};
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line_));
    }
    std::array<double, 3> leader_end(zy_tag_t aid) {
        const std::vector<ANN_leader>& leaders = ANN_ask_leaders(aid);
        if (leaders.empty() || leaders[0].points.empty()) return {NAN, NAN, NAN};
        return leaders[0].points.back();
    }
    zy_tag_t drawing_ = NULL_TAG, view_ = NULL_TAG, line_ = NULL_TAG;
};

enum class Aid { label, balloon, datum, free_balloon, frame };

}  // namespace

TEST_F(AidLeaderLevelsTest, EveryTextAidTakesItsLeaderPointFromTheDrawing) {
    // (130, 90) on the sheet: the model point the view shows there.
    double sheet[3] = {130, 90, 0}, model[3];
    MAP_drawing_to_model(view_, sheet, model);
    ASSERT_LT(model[0], 39.0);  // off the line's end: the nearest point is not its end
    for (Aid kind : {Aid::label, Aid::balloon, Aid::datum, Aid::free_balloon, Aid::frame}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ZY_DRF_object_s on;
        ZY_DRF_init_object_structure(&on);
        on.object_tag = kind == Aid::free_balloon ? NULL_TAG : line_;
        on.object_view_tag = view_;
        on.assoc_type = 1;
        on.assoc_modifier = 1;
        char lines[1][133] = {"A"}, upper[] = "1";
        double origin[3] = {60, 150, 0}, point[3] = {sheet[0], sheet[1], 0};
        zy_tag_t aid = NULL_TAG;
        switch (kind) {
            case Aid::label:
                ASSERT_EQ(0, ZY_DRF_create_label(1, lines, origin, 1, &on, point, &aid));
                break;
            case Aid::balloon:
            case Aid::datum:
                ASSERT_EQ(0, ZY_DRF_create_id_symbol(kind == Aid::datum ? 9 : 1, upper, nullptr, origin, 2, 1, &on,
                                                     point, &aid));
                break;
            case Aid::free_balloon:
                ASSERT_EQ(0, ZY_DRF_create_id_symbol(1, upper, nullptr, origin, 2, 2, &on, point, &aid));
                break;
            case Aid::frame:
                ASSERT_EQ(0, ZY_DRF_create_gdt_symbol(1, lines, origin, 2, 1, &on, point, 0, &aid));
                break;
        }
        ASSERT_NE(NULL_TAG, aid);
        const std::array<double, 3> end = leader_end(aid);
        // On the line: its point nearest the model point; free: the model point itself.
        const double want[3] = {kind == Aid::free_balloon ? model[0] : std::clamp(model[0], 0.0, 40.0),
                                kind == Aid::free_balloon ? model[1] : 0.0, kind == Aid::free_balloon ? model[2] : 0.0};
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], end[i], 1e-9) << i;
        // And the leader's end is drawn where the sheet point was given.
        double back[2];
        MAP_model_to_drawing(view_, end.data(), back);
        EXPECT_NEAR(sheet[0], back[0], 1e-9);
    }
}

// Without a point, a balloon's leader ends at the record's drawing position,
// taken into the model the same way.
TEST_F(AidLeaderLevelsTest, ABalloonWithoutAPointTakesTheRecordsDrawingPosition) {
    ZY_DRF_object_s on;
    ZY_DRF_init_object_structure(&on);
    on.object_view_tag = view_;
    on.assoc_type = 5;
    on.drawing_position[0] = 120;
    on.drawing_position[1] = 110;
    char upper[] = "2";
    double origin[3] = {60, 150, 0}, sheet[3] = {120, 110, 0}, model[3];
    zy_tag_t aid = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_id_symbol(1, upper, nullptr, origin, 2, 2, &on, nullptr, &aid));
    MAP_drawing_to_model(view_, sheet, model);
    const std::array<double, 3> end = leader_end(aid);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(model[i], end[i], 1e-9) << i;
}

}  // namespace zyt_drf_aid_leader_levels_test
