// Display settings: grid, work plane, name display, system parameters.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "host/display/display.h"
#include "object_fixture.h"
#include "zy_disp.h"

namespace zyt_disp_settings_test {

namespace {

using DispSettings = ObjectTest;

ZY_DISP_system_parameters_t read_params() {
    ZY_DISP_system_parameters_t p{};
    EXPECT_EQ(0, ZY_DISP_ask_system_parameters(&p));
    return p;
}

TEST_F(DispSettings, EveryInvalidFieldIsRefusedAndNothingChanges) {
    ZY_DISP_system_parameters_t start = read_params();
    struct Case {
        const char* field;
        std::function<void(ZY_DISP_system_parameters_t&)> spoil;
    } cases[] = {
        {"system colour", [](auto& p) { p.system_color = 0; }},
        {"preselection colour", [](auto& p) { p.preselection_color = 217; }},
        {"handle colour", [](auto& p) { p.handle_color = -1; }},
        {"font mode", [](auto& p) { p.font_mode = 3; }},
        {"legacy switch", [](auto& p) { p.legacy_switch = -1; }},
        {"width display", [](auto& p) { p.width_display = 3; }},
        {"curve tolerance", [](auto& p) { p.curve_tolerance = -0.1; }},
        {"curve tolerance NaN", [](auto& p) { p.curve_tolerance = NAN; }},
        {"length 1 with font mode 1", [](auto& p) { p.font_mode = 1; p.legacy_length_1 = -1; }},
        {"length 2 with font mode 1", [](auto& p) { p.font_mode = 1; p.legacy_length_2 = -1; }},
        {"length 3", [](auto& p) { p.legacy_length_3 = 0; }},
        {"show face edges", [](auto& p) { unsigned char two = 2; std::memcpy(&p.show_face_edges, &two, 1); }},
        {"face edges colour", [](auto& p) { p.face_edges_color = 0; }},
        {"hidden face edges", [](auto& p) { p.hidden_face_edges = 0; }},
        {"hidden colour", [](auto& p) { p.hidden_color = 217; }},
        {"shaded tolerance 1", [](auto& p) { p.shaded_tolerance_1 = -1; }},
        {"shaded tolerance 2", [](auto& p) { p.shaded_tolerance_2 = INFINITY; }},
        {"shaded angle", [](auto& p) { p.shaded_angle_tolerance = 360.5; }},
        {"random colour", [](auto& p) { unsigned char two = 2; std::memcpy(&p.random_color, &two, 1); }},
        {"random object type", [](auto& p) { p.random_color_object_type = 2; }},
    };
    for (const Case& c : cases) {
        ZY_DISP_system_parameters_t p = start;
        p.system_color = 5;  // a change that must not happen
        c.spoil(p);
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_system_parameters(&p)) << c.field;
        EXPECT_EQ(start.system_color, read_params().system_color) << c.field;
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_system_parameters(nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_system_parameters(nullptr));
}

TEST_F(DispSettings, ValuesAtTheirBoundsAndFontModeZero) {
    ZY_DISP_system_parameters_t p = read_params();
    p.shaded_angle_tolerance = 360;
    p.font_mode = 0;
    p.legacy_length_1 = -5;  // not read with font mode 0
    p.curve_tolerance = 0.05;
    p.hidden_face_edges = -1;
    p.system_color = 7;
    ASSERT_EQ(0, ZY_DISP_set_system_parameters(&p));
    ZY_DISP_system_parameters_t q = read_params();
    EXPECT_EQ(7, q.system_color);
    EXPECT_EQ(360, q.shaded_angle_tolerance);
    EXPECT_DOUBLE_EQ(0.05, q.curve_tolerance);
    EXPECT_EQ(p.font_mode + 1, q.font_mode) << "font mode 0 keeps the host's";
    EXPECT_EQ(-1, q.hidden_face_edges);
    EXPECT_GT(q.legacy_length_1, 0);
}

TEST_F(DispSettings, FaceEdgesGoToEveryModellingViewAndAreSaved) {
    ZY_DISP_system_parameters_t p = read_params();
    p.show_face_edges = true;
    p.use_face_edges_color = false;
    p.face_edges_color = 42;
    p.hidden_face_edges = 9;
    ASSERT_EQ(0, ZY_DISP_set_system_parameters(&p));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t again = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("objects.prt").c_str(), &again, &ls));
    ZY_PART_free_load_status(&ls);
    ZY_DISP_system_parameters_t q = read_params();
    EXPECT_TRUE(q.show_face_edges);
    EXPECT_FALSE(q.use_face_edges_color);
    EXPECT_EQ(42, q.face_edges_color);
    EXPECT_EQ(q.hidden_color, q.hidden_face_edges) << "hidden edges in the hidden colour";
    zy_tag_t back = ES_find_existing_view(again, "BACK");
    ASSERT_NE(NULL_TAG, back);
    EXPECT_EQ(42, VIEW__view_of_tag(back)->display.shaded_edge_color) << "every modelling view";

    zy_tag_t drawing = HOST_TEST_create_drawing(again, "D1");
    ASSERT_EQ(0, HOST_TEST_open_drawing(drawing));
    ZY_DISP_system_parameters_t d = read_params();
    EXPECT_EQ(173, d.face_edges_color) << "a drawing as work view";
    EXPECT_EQ(-2, d.hidden_face_edges);
}

TEST_F(DispSettings, WorkPlaneAndNames) {
    long updates = HOST_TEST_work_plane_emphasis_updates();
    int on = -1;
    ASSERT_EQ(0, ZY_DISP_ask_work_plane_emphasis(&on));
    ASSERT_EQ(0, ZY_DISP_set_work_plane_emphasis(on));
    EXPECT_EQ(updates, HOST_TEST_work_plane_emphasis_updates()) << "no change, no update";
    HOST_TEST_set_suppress_display(3);
    ASSERT_EQ(0, ZY_DISP_set_work_plane_emphasis(1 - on));
    EXPECT_EQ(updates, HOST_TEST_work_plane_emphasis_updates()) << "suppressed: no update";
    HOST_TEST_set_suppress_display(2);
    ASSERT_EQ(0, ZY_DISP_set_work_plane_emphasis(on));
    EXPECT_EQ(updates + 1, HOST_TEST_work_plane_emphasis_updates());
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_work_plane_emphasis(2));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_work_plane_sel(-1));

    int color = 0;
    for (auto [held, seen] : {std::pair{0, 1}, std::pair{-4, 1}, std::pair{300, 216}, std::pair{17, 17}}) {
        HOST_TEST_set_de_emphasis_color(held);
        ASSERT_EQ(0, ZY_DISP_ask_work_plane_dim_clr(&color));
        EXPECT_EQ(seen, color) << held;
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_work_plane_dim_clr(0));
    ASSERT_EQ(0, ZY_DISP_set_work_plane_dim_clr(99));
    ASSERT_EQ(0, ZY_DISP_ask_work_plane_dim_clr(&color));
    EXPECT_EQ(99, color);

    long records = HOST_TEST_name_display_updates();
    int shown = -1;
    ASSERT_EQ(0, ZY_DISP_ask_name_display_status(&shown));
    ASSERT_EQ(0, ZY_DISP_set_name_display_status(shown));
    EXPECT_EQ(records, HOST_TEST_name_display_updates());
    ASSERT_EQ(0, ZY_DISP_set_name_display_status(1 - shown));
    EXPECT_EQ(records + 1, HOST_TEST_name_display_updates());
    ASSERT_EQ(0, ZY_DISP_set_name_view_status(0));
    int where = -1;
    ASSERT_EQ(0, ZY_DISP_ask_name_view_status(&where));
    EXPECT_EQ(0, where);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_name_view_status(2));
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_ask_name_display_status(&shown));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_ask_system_parameters(nullptr));
}

TEST_F(DispSettings, GridRecordsRoundTrip) {
    ZY_DISP_grid_parameters_t g{};
    ZY_DISP_ask_grid_parameters(1, &g);
    g.show_grid = true;
    g.non_square = 7;  // anything but 1 is 0
    g.major_spacing = 25;
    g.radial_spacing = 3;
    g.angular_divisions = 12;
    g.radial_color = 44;
    ZY_DISP_set_grid_parameters(1, &g);
    ZY_DISP_set_grid_parameters(9, &g);     // ignored
    ZY_DISP_set_grid_parameters(1, nullptr);  // ignored
    ZY_DISP_grid_parameters_t back{};
    ZY_DISP_ask_grid_parameters(1, &back);
    EXPECT_TRUE(back.show_grid);
    EXPECT_EQ(0, back.non_square);
    EXPECT_EQ(25, back.major_spacing);
    EXPECT_EQ(3, back.radial_spacing);
    EXPECT_EQ(12, back.angular_divisions);
    EXPECT_EQ(44, back.radial_color);
    ZY_DISP_grid_parameters_t two{}, unknown{};
    ZY_DISP_ask_grid_parameters(2, &two);
    ZY_DISP_ask_grid_parameters(-5, &unknown);
    EXPECT_EQ(two.major_spacing, unknown.major_spacing) << "an unknown context reads context 2";
    ZY_DISP_ask_grid_parameters(1, nullptr);
    EXPECT_EQ(0, ZY_DISP_ask_current_grid_context());
    HOST_TEST_set_grid_context(7);
    EXPECT_EQ(4, ZY_DISP_ask_current_grid_context());
    ZY_DISP_activate_grid(12);
    ZY_DISP_deactivate_grid(-1, true);
}

}  // namespace
}  // namespace zyt_disp_settings_test
