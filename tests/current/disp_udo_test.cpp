// Immediate graphics: a user-defined object drawn by its display method
// when a view is regenerated, the display context it is given, and
// contexts that are not live.
#include <cmath>
#include <vector>

#include "host/display/display.h"
#include "object_fixture.h"
#include "zy_disp.h"
#include "zy_udobj.h"

namespace zyt_disp_udo_test {

namespace {

struct Seen {
    int calls = 0;
    int codes[8] = {};
    int ask = -1;
    ZY_DISP_display_context_t context{};
    void* kept = nullptr;
};
Seen seen;

int draw(zy_tag_t, void* ctx) {
    ++seen.calls;
    seen.kept = ctx;
    const double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, c[3] = {0, 0, 0};
    const double pts[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
    ZY_DISP_facet_t f{};
    f.vertices[1][0] = 1;
    f.vertices[2][1] = 1;
    f.normals[0][0] = NAN;  // not read without normals
    seen.codes[0] = ZY_DISP_display_polyline(pts, 3, ctx);
    seen.codes[1] = ZY_DISP_display_arc(m, 0, M_PI, c, 2, ctx);
    seen.codes[2] = ZY_DISP_display_points(pts, 3, ZY_DISP_PLUS, ctx);
    seen.codes[3] = ZY_DISP_display_text("udo", c, ZY_DISP_TEXT_MIDDLE_CENTER, ctx);
    seen.codes[4] = ZY_DISP_display_facets(&f, 1, 0, ZY_DISP_FACETS, ctx);
    seen.codes[5] = ZY_DISP_display_circle(m, c, NAN, true, ctx);
    seen.codes[6] = ZY_DISP_display_polygon(pts, -3, false, ctx);
    seen.ask = ZY_DISP_ask_display_context(ctx, &seen.context);
    return 0;
}

class DispUdo : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        seen = Seen{};
        ZY_UDOBJ_class_t id = 0;
        ASSERT_EQ(0, ZY_UDOBJ_create_class("DISP_UDO_TEST", "drawn", &id));
        ASSERT_EQ(0, ZY_UDOBJ_register_display_cb(id, draw));
        ASSERT_EQ(0, ZY_UDOBJ_create_udo(id, &udo_));
    }
    int kinds_of_udo(zy_tag_t view, int kind) {
        int n = 0;
        for (int i = 0; i < HOST_TEST_display_list_count(view); ++i) {
            HOST_TEST_display_item_s it{};
            EXPECT_EQ(0, HOST_TEST_display_list_item(view, i, &it));
            if (it.object == udo_ && it.kind == kind) ++n;
        }
        return n;
    }
    zy_tag_t udo_ = NULL_TAG;
};

TEST_F(DispUdo, DrawnAtRegenerationIntoTheViewsList) {
    zy_tag_t top = DSS_VIEW_ask_active_views()[0];
    ASSERT_EQ(0, ZY_DISP_regenerate_view(top));
    ASSERT_EQ(1, seen.calls);
    EXPECT_EQ(0, seen.codes[0]);
    EXPECT_EQ(0, seen.codes[1]);
    EXPECT_EQ(0, seen.codes[2]);
    EXPECT_EQ(0, seen.codes[3]);
    EXPECT_EQ(0, seen.codes[4]);
    EXPECT_NE(0, seen.codes[5]) << "a radius that is no number";
    EXPECT_NE(0, seen.codes[6]) << "a negative count";
    EXPECT_EQ(2, kinds_of_udo(top, 1)) << "the polyline and the arc";
    EXPECT_EQ(1, kinds_of_udo(top, 2));
    EXPECT_EQ(1, kinds_of_udo(top, 3));
    EXPECT_EQ(1, kinds_of_udo(top, 5));
    EXPECT_EQ(0, kinds_of_udo(top, 4)) << "the refused circle is not drawn";

    ASSERT_EQ(0, seen.ask);
    EXPECT_EQ(0, seen.context.context_type);
    EXPECT_TRUE(seen.context.is_view_display);
    EXPECT_FALSE(seen.context.is_drawing_view);
    EXPECT_EQ(1, seen.context.surface_display_mode);
    EXPECT_EQ(top, seen.context.view);

    // The context ended with the call.
    const double pts[6] = {0, 0, 0, 1, 1, 1};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_display_polyline(pts, 2, seen.kept));
    ZY_DISP_display_context_t c{};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_display_context(seen.kept, &c));
    int never = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_display_polyline(pts, 2, &never));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_display_context(nullptr, &c));
}

TEST_F(DispUdo, OnADrawingSheetTheContextSaysSo) {
    zy_tag_t drawing = HOST_TEST_create_drawing(part_, "SHEET1");
    ASSERT_NE(NULL_TAG, drawing);
    ASSERT_EQ(0, HOST_TEST_open_drawing(drawing));
    zy_tag_t sheet = DSS_VIEW_ask_active_views()[0];
    ASSERT_EQ(0, ZY_DISP_regenerate_view(sheet));
    ASSERT_EQ(1, seen.calls);
    ASSERT_EQ(0, seen.ask);
    EXPECT_TRUE(seen.context.is_drawing_view);
    EXPECT_FALSE(seen.context.is_view_display);
    EXPECT_EQ(sheet, seen.context.view);
}

}  // namespace
}  // namespace zyt_disp_udo_test
