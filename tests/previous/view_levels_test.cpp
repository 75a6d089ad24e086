// Views at the previous level: the whole view core, the mapping and saving
// the active views.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_view_levels_test {

TEST(PreviousViews, WhichExportsTheLevelCarries) {
    for (const char* name : {"ZY_VIEW__verify", "ZY_VIEW_ask_tag_of_view_name", "ZY_VIEW_copy_view", "ZY_VIEW_rename",
                             "ZY_VIEW_delete", "ZY_VIEW_ask_xy_clip", "ZY_VIEW_ask_current_xy_clip",
                             "ZY_VIEW_set_xy_clip", "ZY_VIEW_has_break_line", "ZY_VIEW_map_model_to_drawing",
                             "ZY_VIEW_map_drawing_to_model", "ZY_VIEW_save_all_active_views"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST(PreviousViews, VisualisationAndViewDependentEdits) {
    for (const char* name :
         {"ZY_VIEW_ask_visualization", "ZY_VIEW_set_visualization", "ZY_VIEW_ask_fog_options", "ZY_VIEW_set_fog_options",
          "ZY_VIEW_ask_shaded_edge_options", "ZY_VIEW_set_shaded_edge_options", "ZY_VIEW_ask_surface_display_options",
          "ZY_VIEW_set_surface_display_options", "zq6444", "zq6445", "ZY_VIEW_ask_vde_data",
          "ZY_VIEW_ask_vde_data_with_type", "ZY_VIEW_convert_to_model", "ZY_VIEW_convert_to_view", "zq6400", "zq6403",
          "zq6405", "zq6406", "ZY_VIEW_ask_view_light", "ZY_VIEW_set_view_light",
          "ZY_VIEW_edit_view_light"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_view_levels_test
