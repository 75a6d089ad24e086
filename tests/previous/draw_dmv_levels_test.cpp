// Member views at the previous level: everything of the current level but
// the refile of every drawing.
#include "fixture.h"
#include "level_exports.h"

namespace zyt_draw_dmv_levels_test {

TEST(PreviousDrawDmvExports, LevelLacksTheRefile) {
    EXPECT_FALSE(level_exports("ZY_DRAW_refile_drawings"));
    for (const char* name : {"ZY_DRAW_extract_edges", "ZY_DRAW_is_point_inside_view_boundary",
                             "ZY_DRAW_ask_view_bounds_poly_vertices", "ZY_DRAW_set_view_display", "zq6486"})
        EXPECT_TRUE(level_exports(name)) << name;
}
}  // namespace zyt_draw_dmv_levels_test
