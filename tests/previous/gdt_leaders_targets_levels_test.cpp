// Leaders, annotation tags and datum targets at the previous level: all
// their exports are there.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_gdt_leaders_targets_levels_previous_test {

TEST(GdtLeadersTargetsPrevious, EveryExport) {
    for (const char* name :
         {"ZY_GDT_ask_num_leaders", "ZY_GDT_ask_leader", "ZY_GDT_add_leader", "ZY_GDT_remove_leader",
          "ZY_GDT_ask_annotation_tags", "ZY_GDT_ask_tags", "ZY_GDT_create_target_point", "ZY_GDT_create_target_line",
          "ZY_GDT_create_target_rect_area", "ZY_GDT_create_target_dia_area", "ZY_GDT_create_target_cyl_area",
          "ZY_GDT_create_target_udef_area", "ZY_GDT_ask_target_point_parms", "ZY_GDT_ask_target_line_parms",
          "ZY_GDT_ask_target_rect_parms", "ZY_GDT_ask_target_dia_parms", "ZY_GDT_ask_target_cyl_parms",
          "ZY_GDT_ask_target_udef_parms", "ZY_GDT_ask_datum_of_target", "ZY_GDT_ask_targets_of_datum",
          "ZY_GDT_ask_target_area_xhatch", "ZY_GDT_set_target_area_xhatch"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_gdt_leaders_targets_levels_previous_test
