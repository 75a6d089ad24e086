// Views: visualisation settings, fog, shaded-edge and surface display
// options, the display device's capabilities and the two numbered routines
// that read and set a named view's settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/display/display_list.h"
#include "host/display/view_store.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_view_vis_test {

class ViewVisTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        HOST_TEST_set_env(2);  // the interactive session: the device is checked
    }
    ZY_VIEW_visualization_t vis(zy_tag_t v) {
        ZY_VIEW_visualization_t r{};
        EXPECT_EQ(0, ZY_VIEW_ask_visualization(v, &r));
        return r;
    }
    zy_tag_t sheet() {
        ZY_DRAW_info_t info = view_support_a3();
        zy_tag_t d = NULL_TAG, s = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("VIS_SHEET"), &info, &d));
        EXPECT_EQ(0, ZY_DRAW_ask_view_of_drawing(d, &s));
        EXPECT_EQ(0, ZY_DRAW_set_display_state(ZY_DRAW_MODELING_VIEW));
        return s;
    }
};

TEST_F(ViewVisTest, ReadRecordGivenBackPasses) {
    zy_tag_t top = view("TOP");
    ZY_VIEW_visualization_t r = vis(top);
    EXPECT_EQ(1, r.display_mode);
    EXPECT_EQ(1, r.depth_cue_mode);
    EXPECT_EQ(-1, r.smooth_edge_width);  // host width 0
    EXPECT_EQ(-1, r.smooth_edge_color);
    HOST_TEST_set_display_device(0, 0, 2);  // nothing changes: no device check fails
    EXPECT_EQ(0, ZY_VIEW_set_visualization(top, &r));
    ZY_VIEW_visualization_t again = vis(top);
    EXPECT_EQ(0, std::memcmp(&r, &again, sizeof r));
}

TEST_F(ViewVisTest, SetReadsBackAndMapsCodes) {
    zy_tag_t top = view("TOP");
    ZY_VIEW_visualization_t r = vis(top);
    r.display_mode = 3;
    r.hidden_mode = 4;
    r.silhouette_mode = 2;
    r.smooth_edge_mode = 1;
    r.smooth_edge_color = 12;
    r.smooth_edge_font = 3;
    r.smooth_edge_width = 1;
    r.depth_cue_mode = 4;
    r.fog_color[0] = 0.25;
    r.fog_front = 10;
    r.fog_back = 90;
    r.fog_rate = 33;
    ASSERT_EQ(0, ZY_VIEW_set_visualization(top, &r));
    ZY_VIEW_visualization_t b = vis(top);
    EXPECT_EQ(3, b.display_mode);
    EXPECT_EQ(4, b.hidden_mode);
    EXPECT_EQ(2, b.silhouette_mode);
    EXPECT_EQ(1, b.smooth_edge_mode);
    EXPECT_EQ(12, b.smooth_edge_color);
    EXPECT_EQ(3, b.smooth_edge_font);
    EXPECT_EQ(1, b.smooth_edge_width);
    EXPECT_EQ(4, b.depth_cue_mode);
    EXPECT_DOUBLE_EQ(0.25, b.fog_color[0]);
    EXPECT_DOUBLE_EQ(33, b.fog_rate);
    const auto* v = VIEW__view_of_tag(top);
    EXPECT_EQ(2, v->display.surface[0]);
    EXPECT_EQ(6, v->display.surface[1]);
    EXPECT_EQ(3, v->vis.smooth_width);  // public 1 is host 3
    EXPECT_EQ(2, v->vis.fog_mode);      // exponential
    // 0 keeps the surface and the edges.
    ZY_VIEW_visualization_t keep = b;
    keep.display_mode = 0;
    keep.hidden_mode = 0;
    keep.silhouette_mode = 0;
    ASSERT_EQ(0, ZY_VIEW_set_visualization(top, &keep));
    EXPECT_EQ(2, v->display.surface[0]);
    EXPECT_EQ(6, v->display.surface[1]);
    EXPECT_EQ(2, vis(top).silhouette_mode);
    // Width -1 sets host 0.
    keep.smooth_edge_width = -1;
    ASSERT_EQ(0, ZY_VIEW_set_visualization(top, &keep));
    EXPECT_EQ(0, v->vis.smooth_width);
}

TEST_F(ViewVisTest, ValidationCodes) {
    zy_tag_t top = view("TOP");
    struct Case {
        void (*edit)(ZY_VIEW_visualization_t*);
        int code;
    } cases[] = {
        {[](ZY_VIEW_visualization_t* r) { r->display_mode = 6; }, 1170005},
        {[](ZY_VIEW_visualization_t* r) { r->display_mode = -1; }, 1170005},
        {[](ZY_VIEW_visualization_t* r) { r->hidden_mode = 6; }, 1170006},
        {[](ZY_VIEW_visualization_t* r) { r->silhouette_mode = 3; }, 1170007},
        {[](ZY_VIEW_visualization_t* r) { r->smooth_edge_mode = -1; }, 1170008},
        {[](ZY_VIEW_visualization_t* r) { r->smooth_edge_color = 0; }, 1170042},
        {[](ZY_VIEW_visualization_t* r) { r->smooth_edge_color = 217; }, 1170042},
        {[](ZY_VIEW_visualization_t* r) { r->smooth_edge_font = 8; }, 1170043},
        {[](ZY_VIEW_visualization_t* r) { r->smooth_edge_width = 3; }, 1170044},
        {[](ZY_VIEW_visualization_t* r) { r->depth_cue_mode = 0; }, 1170009},
        {[](ZY_VIEW_visualization_t* r) { r->fog_color[2] = 1.00000000005; }, 1170045},
        {[](ZY_VIEW_visualization_t* r) { r->fog_color[1] = std::nan(""); }, 1170045},
        {[](ZY_VIEW_visualization_t* r) { r->fog_rate = 101; }, 1170050},
        {[](ZY_VIEW_visualization_t* r) { r->fog_front = -1; }, 1170047},
        {[](ZY_VIEW_visualization_t* r) { r->fog_back = 1e300 * 1e300; }, 1170048},
        // the first fault wins
        {[](ZY_VIEW_visualization_t* r) { r->fog_back = -1, r->display_mode = 9; }, 1170005},
    };
    const ZY_VIEW_visualization_t start = vis(top);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        ZY_VIEW_visualization_t r = start;
        cases[i].edit(&r);
        EXPECT_EQ(cases[i].code, ZY_VIEW_set_visualization(top, &r)) << "case " << i;
        ZY_VIEW_visualization_t after = vis(top);
        EXPECT_EQ(0, std::memcmp(&start, &after, sizeof start)) << "case " << i;
    }
    EXPECT_EQ(1105005, ZY_VIEW_set_visualization(top, nullptr));
    EXPECT_EQ(1105005, ZY_VIEW_ask_visualization(top, nullptr));
}

TEST_F(ViewVisTest, ViewChecks) {
    ZY_VIEW_visualization_t r{};
    zy_tag_t s = sheet();
    EXPECT_EQ(1170014, ZY_VIEW_ask_visualization(s, &r));
    EXPECT_EQ(1170013, ZY_VIEW_ask_visualization(part_, &r));
    EXPECT_EQ(1170013, ZY_VIEW_ask_visualization(0xfffffu, &r));
    ZY_VIEW_fog_options_t f{};
    EXPECT_EQ(1170013, ZY_VIEW_ask_fog_options(s, &f));
    EXPECT_EQ(1170013, ZY_VIEW_ask_fog_options(part_, &f));
    ZY_VIEW_shaded_edge_options_t e{};
    EXPECT_EQ(1170013, ZY_VIEW_ask_shaded_edge_options(s, &e));
    // NULL_TAG is the work view.
    zy_tag_t work = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_ask_work_view(&work));
    EXPECT_EQ(0, ZY_VIEW_ask_visualization(NULL_TAG, &r));
    EXPECT_EQ(0, ZY_VIEW_ask_fog_options(NULL_TAG, &f));
}

TEST_F(ViewVisTest, DeviceChecks) {
    zy_tag_t top = view("TOP");
    const ZY_VIEW_visualization_t start = vis(top);
    struct Case {
        int shading, hidden, fog;
        void (*edit)(ZY_VIEW_visualization_t*);
        int code;
    } cases[] = {
        {0, 1, 1, [](ZY_VIEW_visualization_t* r) { r->display_mode = 3; }, 1170010},
        {0, 1, 1, [](ZY_VIEW_visualization_t* r) { r->display_mode = 4; }, 0},  // not a shading mode
        {1, 0, 1, [](ZY_VIEW_visualization_t* r) { r->hidden_mode = 4; }, 1170011},
        {1, 1, 0, [](ZY_VIEW_visualization_t* r) { r->depth_cue_mode = 2; }, 1170009},
        {1, 1, 2, [](ZY_VIEW_visualization_t* r) { r->depth_cue_mode = 2, r->fog_rate += 0.5; }, 1170051},
        {1, 1, 2, [](ZY_VIEW_visualization_t* r) { r->depth_cue_mode = 2, r->fog_color[0] = 0.5; }, 1170046},
        {1, 1, 2, [](ZY_VIEW_visualization_t* r) { r->depth_cue_mode = 2, r->fog_back = 20; }, 1170049},
        {1, 1, 2, [](ZY_VIEW_visualization_t* r) { r->depth_cue_mode = 1, r->fog_rate += 0.5; }, 0},
        {1, 1, 1, [](ZY_VIEW_visualization_t* r) { r->depth_cue_mode = 2, r->fog_rate += 0.5; }, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        ZY_VIEW_visualization_t r = start;
        HOST_TEST_set_display_device(1, 1, 1);
        ASSERT_EQ(0, ZY_VIEW_set_visualization(top, &r));
        cases[i].edit(&r);
        HOST_TEST_set_display_device(cases[i].shading, cases[i].hidden, cases[i].fog);
        EXPECT_EQ(cases[i].code, ZY_VIEW_set_visualization(top, &r)) << "case " << i;
    }
    // An external program's environment skips the device check.
    HOST_TEST_set_display_device(0, 0, 0);
    HOST_TEST_set_env(1);
    ZY_VIEW_visualization_t r = start;
    r.display_mode = 3;
    EXPECT_EQ(0, ZY_VIEW_set_visualization(top, &r));
}

TEST_F(ViewVisTest, ChangeMarksTheViewOutOfDate) {
    zy_tag_t top = view("TOP");
    DSS_LIST_build(top);
    ASSERT_EQ(0, HOST_TEST_display_list_out_of_date(top));
    ZY_VIEW_visualization_t r = vis(top);
    ASSERT_EQ(0, ZY_VIEW_set_visualization(top, &r));  // no change
    EXPECT_EQ(0, HOST_TEST_display_list_out_of_date(top));
    r.display_mode = 2;
    ASSERT_EQ(0, ZY_VIEW_set_visualization(top, &r));
    EXPECT_EQ(1, HOST_TEST_display_list_out_of_date(top));
}

TEST_F(ViewVisTest, FogOptions) {
    zy_tag_t top = view("TOP");
    ZY_VIEW_fog_options_t f{};
    ASSERT_EQ(0, ZY_VIEW_ask_fog_options(top, &f));
    EXPECT_EQ(1, f.depth_cue_mode);
    f.depth_cue_mode = 3;
    f.fog_color[0] = 1.00000000005;  // within the record's tolerance
    f.fog_front = 5;
    ASSERT_EQ(0, ZY_VIEW_set_fog_options(top, &f));
    ZY_VIEW_fog_options_t b{};
    ASSERT_EQ(0, ZY_VIEW_ask_fog_options(top, &b));
    EXPECT_EQ(3, b.depth_cue_mode);
    EXPECT_DOUBLE_EQ(5, b.fog_front);
    EXPECT_EQ(3, VIEW__view_of_tag(top)->vis.fog_mode);
    struct Case {
        void (*edit)(ZY_VIEW_fog_options_t*);
        int code;
    } cases[] = {
        {[](ZY_VIEW_fog_options_t* o) { o->depth_cue_mode = 5; }, 1170009},
        {[](ZY_VIEW_fog_options_t* o) { o->fog_color[1] = 1.001; }, 1170045},
        {[](ZY_VIEW_fog_options_t* o) { o->fog_color[1] = -0.001; }, 1170045},
        {[](ZY_VIEW_fog_options_t* o) { o->fog_rate = -1; }, 1170050},
        {[](ZY_VIEW_fog_options_t* o) { o->fog_front = 100.5; }, 1170047},
        {[](ZY_VIEW_fog_options_t* o) { o->fog_back = std::nan(""); }, 1170048},
    };
    for (const Case& c : cases) {
        ZY_VIEW_fog_options_t o = b;
        c.edit(&o);
        EXPECT_EQ(c.code, ZY_VIEW_set_fog_options(top, &o));
    }
    EXPECT_EQ(1105005, ZY_VIEW_set_fog_options(top, nullptr));
    // The visualisation record has no tolerance.
    ZY_VIEW_visualization_t r = vis(top);
    r.fog_color[0] = 1.00000000005;
    EXPECT_EQ(1170045, ZY_VIEW_set_visualization(top, &r));
}

TEST_F(ViewVisTest, ShadedEdgeOptions) {
    zy_tag_t top = view("TOP");
    ZY_VIEW_shaded_edge_options_t e{2, 40, 1};
    ASSERT_EQ(0, ZY_VIEW_set_shaded_edge_options(top, &e));
    ZY_VIEW_shaded_edge_options_t b{};
    ASSERT_EQ(0, ZY_VIEW_ask_shaded_edge_options(top, &b));
    EXPECT_EQ(2, b.shaded_edge_style);
    EXPECT_EQ(40, b.shaded_edge_color);
    EXPECT_EQ(1, b.hidden_edge_style);
    const ZY_VIEW_shaded_edge_options_t bad[] = {{3, 1, 0}, {0, 0, 0}, {0, 217, 0}, {0, 1, -1}};
    const int codes[] = {1170062, 1170063, 1170063, 1170064};
    for (int i = 0; i < 4; ++i) {
        ZY_VIEW_shaded_edge_options_t o = bad[i];
        EXPECT_EQ(codes[i], ZY_VIEW_set_shaded_edge_options(top, &o));
    }
    ASSERT_EQ(0, ZY_VIEW_ask_shaded_edge_options(top, &b));
    EXPECT_EQ(40, b.shaded_edge_color);
}

TEST_F(ViewVisTest, SurfaceDisplayOptions) {
    zy_tag_t top = view("TOP");
    int style = -1;
    ZY_VIEW_surface_display_options_t o{};
    ASSERT_EQ(0, ZY_VIEW_ask_surface_display_options(top, &style, &o));
    EXPECT_EQ(2, style);  // wireframe
    o.hidden_mode = 5;
    o.silhouette_mode = 2;
    o.smooth_edge_width = 2;
    ASSERT_EQ(0, ZY_VIEW_set_surface_display_options(top, 1, &o));
    ZY_VIEW_surface_display_options_t b{};
    ASSERT_EQ(0, ZY_VIEW_ask_surface_display_options(top, &style, &b));
    EXPECT_EQ(1, style);
    EXPECT_EQ(5, b.hidden_mode);  // host 4
    EXPECT_EQ(2, b.silhouette_mode);
    EXPECT_EQ(2, b.smooth_edge_width);
    EXPECT_EQ(4, VIEW__view_of_tag(top)->vis.hidden);
    EXPECT_EQ(3, vis(top).display_mode);  // shaded with edges: surface 2
    struct Case {
        int style;
        void (*edit)(ZY_VIEW_surface_display_options_t*);
        int code;
    } cases[] = {
        {9, [](ZY_VIEW_surface_display_options_t*) {}, 1170061},
        {9, [](ZY_VIEW_surface_display_options_t* r) { r->hidden_mode = 4; }, 1170006},
        {1, [](ZY_VIEW_surface_display_options_t* r) { r->hidden_mode = 0; }, 1170006},
        {1, [](ZY_VIEW_surface_display_options_t* r) { r->silhouette_mode = 0; }, 1170007},
        {1, [](ZY_VIEW_surface_display_options_t* r) { r->smooth_edge_mode = 3; }, 1170008},
        {1, [](ZY_VIEW_surface_display_options_t* r) { r->smooth_edge_color = 0; }, 1170042},
        {1, [](ZY_VIEW_surface_display_options_t* r) { r->smooth_edge_font = 0; }, 1170043},
        {-1, [](ZY_VIEW_surface_display_options_t* r) { r->smooth_edge_width = -2; }, 1170044},
    };
    for (const Case& c : cases) {
        ZY_VIEW_surface_display_options_t r = b;
        c.edit(&r);
        EXPECT_EQ(c.code, ZY_VIEW_set_surface_display_options(top, c.style, &r));
    }
    EXPECT_EQ(1105005, ZY_VIEW_ask_surface_display_options(top, nullptr, &o));
    EXPECT_EQ(1105006, ZY_VIEW_ask_surface_display_options(top, &style, nullptr));
    EXPECT_EQ(1105006, ZY_VIEW_set_surface_display_options(top, 1, nullptr));
}

TEST_F(ViewVisTest, SettingsSurviveReopenAndUndo) {
    zy_tag_t top = view("TOP");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "vis", &mark));
    ZY_VIEW_visualization_t r = vis(top);
    r.display_mode = 5;
    r.depth_cue_mode = 3;
    r.fog_rate = 12.5;
    r.smooth_edge_font = 4;
    ASSERT_EQ(0, ZY_VIEW_set_visualization(top, &r));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(1, vis(top).display_mode);
    ASSERT_EQ(0, ZY_VIEW_set_visualization(top, &r));
    ASSERT_NE(NULL_TAG, reopen());
    ZY_VIEW_visualization_t b = vis(view("TOP"));
    EXPECT_EQ(5, b.display_mode);
    EXPECT_EQ(3, b.depth_cue_mode);
    EXPECT_DOUBLE_EQ(12.5, b.fog_rate);
    EXPECT_EQ(4, b.smooth_edge_font);
}

TEST_F(ViewVisTest, NumberedRoutines) {
    int d = -1, c = -1, s = -1, e = -1, sil = -1, h = -1;
    ASSERT_EQ(0, zq6444("TOP", &d, &c, &s, &e, &sil, &h));
    EXPECT_EQ(1, d);
    EXPECT_EQ(1, c);
    EXPECT_EQ(0, s);
    ASSERT_EQ(0, zq6445("TOP", 4, 2, 99, 2, 2, 3));
    ASSERT_EQ(0, zq6444("top", &d, &c, &s, &e, &sil, &h));
    EXPECT_EQ(4, d);
    EXPECT_EQ(2, c);
    EXPECT_EQ(2, e);
    EXPECT_EQ(2, sil);
    EXPECT_EQ(3, h);
    ASSERT_EQ(0, zq6445("TOP", 6, 1, 0, 1, 1, 1));
    ASSERT_EQ(0, zq6444("TOP", &d, &c, &s, &e, &sil, &h));
    EXPECT_EQ(6, d);
    EXPECT_EQ(3, h);  // the view's hidden-edge value, kept by hidden mode 4
    // Codes of the set pass through.
    EXPECT_EQ(1170006, zq6445("TOP", 1, 1, 0, 1, 1, 7));
    // A drawing sheet: 3 and nothing changed; read as all 1.
    zy_tag_t sh = sheet();
    const std::string sheet_name = VIEW__view_of_tag(sh)->Name();
    EXPECT_EQ(3, zq6445(sheet_name.c_str(), 4, 2, 0, 2, 2, 2));
    ASSERT_EQ(0, zq6444(sheet_name.c_str(), &d, &c, &s, &e, &sil, &h));
    EXPECT_EQ(1, d);
    EXPECT_EQ(1, sil);
    (void)sh;
    // Names: unknown 1, over the counted-name room 2 (nothing copied), NULL 2.
    s = 7;
    EXPECT_EQ(1, zq6444("NO_SUCH", &d, &c, &s, &e, &sil, &h));
    EXPECT_EQ(0, s);
    const std::string long_name(252, 'A');
    EXPECT_EQ(2, zq6444(long_name.c_str(), &d, &c, &s, &e, &sil, &h));
    EXPECT_EQ(2, zq6445(long_name.c_str(), 1, 1, 0, 1, 1, 1));
    EXPECT_EQ(2, zq6444(nullptr, &d, &c, &s, &e, &sil, &h));
    EXPECT_EQ(ZY_ERR_ARG_2, zq6444("TOP", nullptr, &c, &s, &e, &sil, &h));
    EXPECT_EQ(ZY_ERR_ARG_7, zq6444("TOP", &d, &c, &s, &e, &sil, nullptr));
}

TEST_F(ViewVisTest, CameraTravelsWithCopiesAndFiles) {
    zy_tag_t top = view("TOP");
    auto* v = VIEW__view_of_tag(top);
    OM_note_modify(v);
    v->front_clip = 40;
    v->back_clip = -60;
    v->front_clip_on = true;
    v->perspective = true;
    v->eye_point[2] = 750;
    v->eye_distance = 750;
    zy_tag_t copy = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_copy_view(top, "CAM_COPY", &copy));
    ASSERT_NE(NULL_TAG, reopen());
    for (const char* name : {"TOP", "CAM_COPY"}) {
        const auto* w = VIEW__view_of_tag(view(name));
        EXPECT_DOUBLE_EQ(40, w->front_clip) << name;
        EXPECT_DOUBLE_EQ(-60, w->back_clip) << name;
        EXPECT_TRUE(w->front_clip_on) << name;
        EXPECT_FALSE(w->back_clip_on) << name;
        EXPECT_TRUE(w->perspective) << name;
        EXPECT_DOUBLE_EQ(750, w->eye_point[2]) << name;
        EXPECT_DOUBLE_EQ(750, w->eye_distance) << name;
        int type = 0, subtype = -1;
        ASSERT_EQ(0, ZY_VIEW_ask_type(view(name), &type, &subtype));
        EXPECT_EQ(0, subtype);
    }
}

}  // namespace zyt_view_vis_test
