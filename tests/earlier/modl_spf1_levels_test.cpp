// Scale, rough offset, simplify and imprint at the earlier levels: every
// export is there, a scale builds, and a failure of the host comes back as
// its code through the level's frame.
#include <gtest/gtest.h>

#include <cstring>

#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_modl.h"
#include "zy_modl_scale.h"
#include "zy_modl_simplify.h"

namespace zyt_modl_spf1_levels_test {

TEST(EarlierSpecialFeatures, ExportsArePresent) {
    for (const char* name :
         {"ZY_MODL_create_scale", "ZY_MODL_edit_scale", "ZY_MODL_ask_scale", "ZY_MODL_create_uniform_scale",
          "ZY_MODL_create_non_uni_scale", "ZY_MODL_create_rough_offset", "ZY_MODL_edit_rough_offset",
          "ZY_MODL_ask_rough_offset", "ZY_MODL_free_rough_offset_data", "ZY_MODL_create_simplify",
          "ZY_MODL_edit_simplify_parms", "ZY_MODL_ask_simplify_parms", "ZY_MODL_preview_simplify",
          "ZY_MODL_create_impr_loop", "ZY_MODL_edit_impr_loop_parms", "ZY_MODL_ask_impr_loop_parms",
          "ZY_MODL_create_impr_faces", "ZY_MODL_edit_impr_faces_parms", "ZY_MODL_ask_impr_faces_parms",
          "ZY_MODL_ask_impr_edges"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierSpecialFeatureTest : public NewPartTest {};

TEST_F(EarlierSpecialFeatureTest, AScaleBuildsAndAFailureGivesItsCode) {
    double corner[3] = {0, 0, 0};
    char ten[] = "10";
    char* edges[3] = {ten, ten, ten};
    zy_tag_t block = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(block, &body));
    char slots[3][256] = {"2"};
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_scale(0, &body, 1, 0, 0, 0, slots, &made));
    ZY_free(made);
    EXPECT_NEAR(8000, KN::volume(FEAT_ask_body_shape(body)), 1e-6);
    std::strcpy(slots[0], "0");
    EXPECT_EQ(671255, ZY_MODL_create_scale(0, &body, 1, 0, 0, 0, slots, &made));
    EXPECT_EQ(nullptr, made);
    EXPECT_NEAR(8000, KN::volume(FEAT_ask_body_shape(body)), 1e-6);
}

}  // namespace zyt_modl_spf1_levels_test
