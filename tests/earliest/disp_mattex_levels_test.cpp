// The earliest level has no materials and textures at all.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_disp_mattex_levels_test {

TEST(EarliestMaterials, TheFamilyIsAbsent) {
    for (const char* name : {"ZY_DISP_ask_material", "ZY_DISP_assign_material", "ZY_DISP_copy_material",
                             "ZY_DISP_delete_material", "ZY_DISP_ask_texture_space_info",
                             "ZY_DISP_set_texture_space_info", "ZY_DISP_ask_currently_selected_material",
                             "ZY_DISP_ask_geometry_of_material", "ZY_DISP_update_material_display_of_geometry",
                             "ZY_DISP_ask_work_part_material_lwa_user_area_data",
                             "ZY_DISP_ask_library_material_lwa_user_area_data"})
        EXPECT_FALSE(level_exports(name)) << name;
}

}  // namespace zyt_disp_mattex_levels_test
