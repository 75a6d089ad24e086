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

}  // namespace zyt_view_levels_test
