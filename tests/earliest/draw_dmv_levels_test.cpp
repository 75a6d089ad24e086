// Member views at the earliest level: no edge extraction, no refile, no
// point test, no polygon of a view's boundary and no sheet borders; the rest of the member-view
// settings and the numbered drawing routines are there.
#include "fixture.h"
#include "level_exports.h"

namespace zyt_draw_dmv_levels_test {

TEST(EarliestDrawDmvExports, LevelLacksItsMissingExports) {
    for (const char* name : {"ZY_DRAW_extract_edges", "ZY_DRAW_refile_drawings", "ZY_DRAW_upgrade_drawings", "ZY_DRAW_is_point_inside_view_boundary",
                             "ZY_DRAW_ask_view_bounds_poly_vertices", "ZY_DRAW_ask_border_color",
                             "ZY_DRAW_set_border_color", "ZY_DRAW_ask_border_display", "ZY_DRAW_set_border_display"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_DRAW_set_view_display", "ZY_DRAW_set_view_scale", "ZY_DRAW_set_view_status",
                             "ZY_DRAW_define_view_manual_rect", "ZY_DRF_update_views", "zq6476", "zq6492", "zq6498",
                             "ZY_DRAW_set_view_thd_meth", "ZY_DRAW_ask_group_of_curve", "ZY_DRAW_create_view_label",
                             "ZY_DRAW_attach_note_to_view", "ZY_DRAW_create_render_set", "ZY_DRAW_ask_face_of_sil"})
        EXPECT_TRUE(level_exports(name)) << name;
}
}  // namespace zyt_draw_dmv_levels_test
