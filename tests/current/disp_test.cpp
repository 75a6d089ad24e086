// The display: its switch, what the active views show and when they are
// rebuilt, highlighting, the drawing display.
#include <cmath>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/display/display_list.h"
#include "object_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_disp.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_obj.h"

namespace zyt_disp_test {

namespace {

constexpr int kInteractive = 2, kExternal = 1;

class DispTest : public ObjectTest {
protected:
    zy_tag_t line(double x) {
        ZY_CURVE_line_t l = {{x, 0, 0}, {x, 10, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    std::vector<zy_tag_t> views() {
        std::vector<tag_t> a = DSS_VIEW_ask_active_views();
        return {a.begin(), a.end()};
    }
    std::vector<long> builds() {
        std::vector<long> out;
        for (zy_tag_t v : views()) out.push_back(HOST_TEST_display_list_builds(v));
        return out;
    }
    // The items of a view's list that draw `object`.
    std::vector<HOST_TEST_display_item_s> items_of(zy_tag_t view, zy_tag_t object) {
        std::vector<HOST_TEST_display_item_s> out;
        for (int i = 0; i < HOST_TEST_display_list_count(view); ++i) {
            HOST_TEST_display_item_s it{};
            EXPECT_EQ(0, HOST_TEST_display_list_item(view, i, &it));
            if (it.object == object) out.push_back(it);
        }
        return out;
    }
    int displayed() {
        int on = -1;
        EXPECT_EQ(0, ZY_DISP_ask_display(&on));
        return on;
    }
};

TEST_F(DispTest, SwitchByEnvironmentAndRequest) {
    struct Case {
        int env, request, code, shown;
    } cases[] = {
        {kInteractive, 0, 0, 0}, {kInteractive, 1, 0, 1},           {kInteractive, 2, ZY_ERR_ARG_1, 1},
        {kExternal, 0, 0, 1},    {kInteractive, -1, ZY_ERR_ARG_1, 1}, {kExternal, 2, ZY_ERR_ARG_1, 1},
    };
    for (const Case& c : cases) {
        HOST_TEST_set_suppress_display(2);
        HOST_TEST_set_env(c.env);
        EXPECT_EQ(c.code, ZY_DISP_set_display(c.request)) << c.env << " " << c.request;
        EXPECT_EQ(c.shown, displayed()) << c.env << " " << c.request;
    }
    HOST_TEST_set_env(kExternal);
    HOST_TEST_set_suppress_display(3);
    EXPECT_EQ(0, ZY_DISP_set_display(1));
    EXPECT_EQ(0, displayed()) << "an external program leaves the state alone";
    for (int state : {0, 1, 2, 4, 5}) {
        HOST_TEST_set_suppress_display(state);
        EXPECT_EQ(1, displayed()) << state;
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_display(nullptr));
}

TEST_F(DispTest, ViewsShowObjectsSampledWithinTheCurveTolerance) {
    zy_tag_t l = line(0);
    double centre[3] = {0, 0, 0};
    ZY_CURVE_arc_t arc{};
    zy_tag_t wcs = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_ask_wcs(&wcs));
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(wcs, &arc.matrix_tag));
    arc.start_angle = 0;
    arc.end_angle = M_PI;
    arc.arc_center[0] = centre[0];
    arc.radius = 50;
    zy_tag_t a = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &a));
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    ASSERT_FALSE(views().empty());
    for (zy_tag_t v : views()) {
        EXPECT_EQ(0, HOST_TEST_display_list_out_of_date(v));
        auto li = items_of(v, l);
        ASSERT_EQ(1u, li.size());
        EXPECT_EQ(2, li[0].n_points);
        EXPECT_FALSE(li[0].highlighted);
        auto ai = items_of(v, a);
        ASSERT_EQ(1u, ai.size());
        ASSERT_GT(ai[0].n_points, 10);
        double tol = DISPLAY_ask_curve_tol();
        for (int i = 0; i + 1 < ai[0].n_points; ++i) {
            const double* p = ai[0].points + 3 * i;
            EXPECT_NEAR(50.0, std::hypot(p[0], p[1]), 1e-9);
            double mx = (p[0] + p[3]) / 2, my = (p[1] + p[4]) / 2;
            EXPECT_LE(50.0 - std::hypot(mx, my), tol * 1.01) << "chord " << i;
        }
    }
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(l, 1));
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    EXPECT_TRUE(items_of(views()[0], l).empty()) << "a blanked object is not shown";
}

TEST_F(DispTest, OnlyOutOfDateViewsAreRebuiltAndSuppressionIsRestored) {
    line(0);
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    std::vector<long> b0 = builds();
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    EXPECT_EQ(b0, builds()) << "nothing out of date, nothing rebuilt";

    ASSERT_EQ(0, ZY_DISP_regenerate_view(views()[1]));
    std::vector<long> b1 = builds();
    for (size_t i = 0; i < b1.size(); ++i) EXPECT_EQ(b0[i] + (i == 1 ? 1 : 0), b1[i]) << i;

    HOST_TEST_set_env(kInteractive);
    ASSERT_EQ(0, ZY_DISP_set_display(0));
    zy_tag_t l2 = line(5);
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    EXPECT_EQ(b1, builds()) << "nothing is drawn while suppressed";
    EXPECT_EQ(1, HOST_TEST_display_list_out_of_date(views()[0]));
    ASSERT_EQ(0, ZY_DISP_regenerate_view(views()[0]));
    EXPECT_EQ(0, displayed()) << "the suppression state is restored";
    ASSERT_EQ(0, ZY_DISP_set_display(1));
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    for (zy_tag_t v : views()) EXPECT_EQ(1u, items_of(v, l2).size());
    HOST_TEST_set_env(kExternal);
}

TEST_F(DispTest, RegenerateViewArguments) {
    zy_tag_t l = line(0);
    zy_tag_t back = ES_find_existing_view(part_, "BACK");
    ASSERT_NE(NULL_TAG, back);
    zy_tag_t gone = line(1);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    for (zy_tag_t bad : {zy_tag_t(NULL_TAG), l, back, gone, zy_tag_t(12345)})
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_regenerate_view(bad)) << bad;
    zy_tag_t top = views()[0];
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_regenerate_view(top));
}

TEST_F(DispTest, HighlightIsTheDisplaysAndLeavesThePartAlone) {
    zy_tag_t l = line(0);
    ASSERT_EQ(0, ZY_PART_save());
    int marks = 0;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &marks));
    ASSERT_EQ(0, ZY_DISP_set_highlight(l, 1));
    ZY_OBJ_display_properties_t p{};
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(l, &p));
    EXPECT_TRUE(p.highlight_status);
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    ASSERT_EQ(1u, items_of(views()[0], l).size());
    EXPECT_TRUE(items_of(views()[0], l)[0].highlighted);
    EXPECT_FALSE(ZY_PART_is_modified(part_));
    int after = 0;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &after));
    EXPECT_EQ(marks, after);

    ASSERT_EQ(0, ZY_DISP_set_highlight(l, 2)) << "any flag but 1 unhighlights";
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(l, &p));
    EXPECT_FALSE(p.highlight_status);
    EXPECT_FALSE(ZY_PART_is_modified(part_));

    ASSERT_EQ(0, ZY_OBJ_delete_object(l));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_highlight(l, 1));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_highlight(NULL_TAG, 1));
}

TEST_F(DispTest, AFeatureHighlightsWithItsFaces) {
    double corner[3] = {0, 0, 0};
    char e1[] = "10", e2[] = "20", e3[] = "30";
    char* edges[3] = {e1, e2, e3};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
    zy_list_p_t faces = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_faces(feature, &faces));
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_list_count(faces, &n));
    ASSERT_EQ(6, n);
    ASSERT_EQ(0, ZY_DISP_set_highlight(feature, 1));
    EXPECT_TRUE(DSS_HILT_is_highlighted(feature));
    for (int i = 0; i < n; ++i) {
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_ask_list_item(faces, i, &f));
        EXPECT_TRUE(DSS_HILT_is_highlighted(f)) << i;
    }
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    auto edges_shown = items_of(views()[0], body);
    EXPECT_EQ(12u, edges_shown.size()) << "a block shows its twelve edges";
    for (const auto& it : edges_shown) EXPECT_TRUE(it.highlighted);
    ASSERT_EQ(0, ZY_DISP_set_highlight(feature, 0));
    for (int i = 0; i < n; ++i) {
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_ask_list_item(faces, i, &f));
        EXPECT_FALSE(DSS_HILT_is_highlighted(f)) << i;
    }
    ZY_MODL_delete_list(&faces);
}

TEST_F(DispTest, DrawingDisplayColoursAndTheirBounds) {
    ZY_DISP_drawing_display_t d{};
    ASSERT_EQ(0, ZY_DISP_ask_drawing_display(&d));
    const ZY_DISP_drawing_display_t start = d;
    struct Case {
        int system, presel, fore, back, code;
    } cases[] = {
        {-1, -1, 1, -1, 0},           {216, 216, 216, 216, 0},     {0, 5, 5, 5, ZY_ERR_ARG_1},
        {5, 217, 5, 5, ZY_ERR_ARG_1}, {5, 5, -1, 5, ZY_ERR_ARG_1}, {5, 5, 5, 0, ZY_ERR_ARG_1},
        {-2, 5, 5, 5, ZY_ERR_ARG_1},  {5, 5, 217, 5, ZY_ERR_ARG_1},
    };
    for (const Case& c : cases) {
        ZY_DISP_drawing_display_t want = start;
        want.drawing_system_color = c.system;
        want.drawing_preselection_color = c.presel;
        want.drawing_foreground_color = c.fore;
        want.drawing_background_color = c.back;
        ZY_DISP_drawing_display_t before{};
        ASSERT_EQ(0, ZY_DISP_ask_drawing_display(&before));
        EXPECT_EQ(c.code, ZY_DISP_set_drawing_display(&want)) << c.system << " " << c.fore;
        ZY_DISP_drawing_display_t now{};
        ASSERT_EQ(0, ZY_DISP_ask_drawing_display(&now));
        const ZY_DISP_drawing_display_t& expect = c.code ? before : want;
        EXPECT_EQ(expect.drawing_system_color, now.drawing_system_color);
        EXPECT_EQ(expect.drawing_foreground_color, now.drawing_foreground_color);
        EXPECT_EQ(expect.drawing_background_color, now.drawing_background_color);
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_drawing_display(nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_drawing_display(nullptr));
}

TEST_F(DispTest, DrawingDisplayIsSavedWithThePartWidthsWithTheSession) {
    ZY_DISP_drawing_display_t d{};
    ASSERT_EQ(0, ZY_DISP_ask_drawing_display(&d));
    d.drawing_monochrome = true;
    d.drawing_system_color = 7;
    d.drawing_preselection_color = -1;
    d.drawing_foreground_color = 9;
    d.drawing_background_color = 11;
    d.drawing_width_display = true;
    long regens = HOST_TEST_width_regenerations();
    ASSERT_EQ(0, ZY_DISP_set_drawing_display(&d));
    EXPECT_EQ(regens + 1, HOST_TEST_width_regenerations()) << "the width display changed";
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_DISP_drawing_display_t none{};
    ASSERT_EQ(0, ZY_DISP_ask_drawing_display(&none));
    EXPECT_FALSE(none.drawing_monochrome) << "without a part: the defaults";
    EXPECT_EQ(0, ZY_DISP_set_drawing_display(&d)) << "nothing to store it in";
    ASSERT_EQ(0, ZY_DISP_ask_drawing_display(&none));
    EXPECT_FALSE(none.drawing_monochrome);
    zy_tag_t again = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("objects.prt").c_str(), &again, &ls));
    ZY_PART_free_load_status(&ls);
    ZY_DISP_drawing_display_t back{};
    ASSERT_EQ(0, ZY_DISP_ask_drawing_display(&back));
    EXPECT_TRUE(back.drawing_monochrome);
    EXPECT_EQ(7, back.drawing_system_color);
    EXPECT_EQ(-1, back.drawing_preselection_color);
    EXPECT_EQ(9, back.drawing_foreground_color);
    EXPECT_EQ(11, back.drawing_background_color);
    EXPECT_TRUE(back.drawing_width_display);
}

TEST_F(DispTest, RefreshRepaints) {
    long before = HOST_TEST_display_repaints();
    ZY_DISP_refresh();
    EXPECT_EQ(before + 1, HOST_TEST_display_repaints());
}

}  // namespace
}  // namespace zyt_disp_test
