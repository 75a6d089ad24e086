// The display's families at the previous level: model bounds, metafiles,
// the numbered display routines, the surface analysis display and
// animation objects are all there.
#include "fixture.h"
#include "level_exports.h"

namespace zyt_disp_anim_levels_test {

TEST(PreviousDispExports, EveryFamilyIsThere) {
    for (const char* name : {"ZY_ANIM_OBJ_surf_create", "ZY_ANIM_OBJ_update_geometry", "ZY_ANIM_OBJ_update_tri_mesh",
                             "ZY_ANIM_OBJ_set_display_state", "ZY_ANIM_OBJ_delete"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_DISP_ask_model_bounds_tag", "ZY_DISP_ask_model_bounds", "ZY_DISP_set_model_bounds",
                             "ZY_DISP_compute_model_bounds", "ZY_DISP_export_windows_metafile", "zq2703", "zq2720",
                             "zq2721", "zq2722", "zq2723", "ZY_DISP_ask_srfanl_params", "ZY_DISP_set_srfanl_params"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_disp_anim_levels_test
