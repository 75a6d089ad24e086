// Results at the previous level: the working post-view exports and the
// rest of that level's retired post-processing family are there; the
// initialisation answer asks the post-processor's current model.
#include <gtest/gtest.h>

#include "fixture.h"
#include "host/post/result_file.h"
#include "level_exports.h"
#include "temp_dir.h"
#include "zy_core.h"
#include "zy_sf.h"

namespace zyt_sf_post_levels_test {

TEST(SfPostPrevious, WhatTheLevelCarries) {
    for (const char* name : {"ZY_SF_create_material", "ZY_SF_link_section", "ZY_SF_POST_open_model",
                             "ZY_SF_POST_is_initialized", "ZY_SF_map_object_to_current_part", "ZY_SF_LEGEND_free_attr",
                             "ZY_SF_POST_query_loc", "ZY_SF_POST_initialise_fringe_params",
                             "ZY_SF_POST_write_ident_data", "ZY_SF_POST_add_post_view", "ZY_SF_POST_view_layout",
                             "ZY_SF_post_set_target", "ZY_SF_POST_overlay", "ZY_SF_POST_create_combined_lcase",
                             "ZY_SF_marker_display", "ZY_SF_set_import_result_filename"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class SfPostPreviousTest : public ZyTest {};

TEST_F(SfPostPreviousTest, InitialisedMeansACurrentModel) {
    zytest::TempDir dir("zy_post_prev");
    const std::string file = dir.file("r.zyrs");
    SFPPR_FILE::Writer w;
    const int ids[1] = {1};
    const double values[1] = {2.5};
    ASSERT_EQ(0, w.Begin(file));
    ASSERT_EQ(0, w.AddCase(1, "c", 0));
    ASSERT_EQ(0, w.AddIteration(1, 1, "i"));
    ASSERT_EQ(0, w.AddValues({1, 1, {1, 1, 1}, 0}, SFPPR_OBJECT_NODE, ids, values, 1));
    ASSERT_EQ(0, w.Commit());
    ASSERT_EQ(0, ZY_SF_POST_initialize());
    unsigned char flag = 0;
    EXPECT_EQ(1540466, ZY_SF_POST_is_initialized(&flag));
    EXPECT_EQ(0, flag);
    int model = 0;
    ASSERT_EQ(0, ZY_SF_POST_open_model(file.c_str(), nullptr, SFPPR_RESULT_FILE_ZYRS, &model));
    ASSERT_EQ(0, ZY_SF_POST_initialize_model(model));
    EXPECT_EQ(0, ZY_SF_POST_is_initialized(&flag));
    EXPECT_EQ(1, flag);
    EXPECT_EQ(0, ZY_SF_POST_close_model(model));
    ZY_SF_POST_terminate();
}

}  // namespace zyt_sf_post_levels_test
