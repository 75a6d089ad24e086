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

// The numbered camera routines are there; the camera functions by tag
// and the frustum and mask functions are not.
TEST(PreviousViews, CameraRoutinesWithoutTheViewFunctions) {
    for (const char* name : {"zq6430", "zq6431", "zq6432", "zq6433", "zq6434", "zq6435", "zq6436", "zq6437", "zq6438",
                             "zq6439"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_VIEW_ask_center", "ZY_VIEW_set_center", "ZY_VIEW_set_scale", "ZY_VIEW_ask_rotation",
                             "ZY_VIEW_set_rotation", "ZY_VIEW_ask_Z_clip", "ZY_VIEW_set_Z_clip", "ZY_VIEW_ask_perspective",
                             "ZY_VIEW_set_perspective", "ZY_VIEW_ask_frustum", "ZY_VIEW_set_frustum",
                             "ZY_VIEW_set_mask_status", "ZY_VIEW_ask_mask_status"})
        EXPECT_FALSE(level_exports(name)) << name;
}

// The numbered routines that take a view by name for its dependent
// objects, kind, placement, layers, saving, deleting, renaming and stepping.
TEST(PreviousViews, ViewRoutinesByName) {
    for (const char* name : {"zq6401", "zq6402", "zq6404", "zq6408", "zq6409", "zq6440", "zq6442", "zq6443", "zq6446",
                             "zq6447", "zq6448", "zq6449", "zq6450", "zq6454", "zq6455", "zq6456"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_view_levels_test
