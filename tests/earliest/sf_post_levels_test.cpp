// Materials, sections, results and legends at the earliest level: all there
// but the post-view exports, the two post-processor stubs, the
// initialisation answer and the object map.
#include <gtest/gtest.h>

#include "fixture.h"
#include "level_exports.h"

namespace zyt_sf_post_levels_test {

TEST(SfPostEarliest, WhatTheLevelCarries) {
    for (const char* name :
         {"ZY_SF_create_material", "ZY_SF_ask_library_materials", "ZY_SF_retrieve_library_material",
          "ZY_SF_free_fatigue_prop", "ZY_SF_link_section", "ZY_SF_edit_beam_orientation", "ZY_SF_apply_beam_end_mass",
          "ZY_SF_POST_initialize", "ZY_SF_POST_open_model", "ZY_SF_POST_ask_all_model_nums", "ZY_SF_POST_ask_id_result",
          "ZY_SF_POST_ask_rescomp_trn", "ZY_SF_LEGEND_new_attr", "ZY_SF_LEGEND_format_real_to_str"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name :
         {"ZY_SF_POST_add_post_view", "ZY_SF_POST_add_to_selected_views", "ZY_SF_POST_clone_post_view",
          "ZY_SF_POST_delete_from_selected_views", "ZY_SF_POST_delete_post_view", "ZY_SF_POST_load_post_view",
          "ZY_SF_POST_set_active_view", "ZY_SF_POST_set_post_view_name", "ZY_SF_POST_view_layout",
          "ZY_SF_POST_is_initialized", "ZY_SF_POST_query_loc", "ZY_SF_post_set_target",
          "ZY_SF_map_object_to_current_part"})
        EXPECT_FALSE(level_exports(name)) << name;
}

}  // namespace zyt_sf_post_levels_test
