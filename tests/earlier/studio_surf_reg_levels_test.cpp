// Styled blends and surface regions at the earlier levels: every export is
// there, and they run in the level's frame (a region made and its faces
// read; refusals and a host failure come back as codes).
#include <gtest/gtest.h>

#include "feature_fixture.h"
#include "level_exports.h"
#include "zy_studio.h"
#include "zy_surf_reg.h"

namespace zyt_studio_surf_reg_levels_test {

TEST(StudioSurfRegLevels, EveryExportIsThere) {
    for (const char* name :
         {"ZY_STUDIO_init_styled_blend", "ZY_STUDIO_free_styled_blend", "ZY_STUDIO_create_styled_blend",
          "ZY_STUDIO_edit_styled_blend", "ZY_STUDIO_ask_styled_blend", "ZY_STUDIO_ask_styled_blend1",
          "ZY_SURF_REG_create", "ZY_SURF_REG_free", "ZY_SURF_REG_ask_type", "ZY_SURF_REG_ask_parms",
          "ZY_SURF_REG_edit"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class StudioSurfRegLevelsTest : public FeaturePartTest {};

TEST_F(StudioSurfRegLevelsTest, RegionsAndBlendsRunInTheLevelsFrame) {
    const zy_tag_t blk = block("10", "10", "10");
    const zy_tag_t body = body_of(blk);
    ZY_SURF_REG_seed_data_t r = {const_cast<char*>("all"), faces(body)[0], nullptr, 0, 0, const_cast<char*>("95"), 0};
    void* p = &r;
    zy_tag_t region = NULL_TAG;
    ASSERT_EQ(0, ZY_SURF_REG_create(ZY_SURF_REG_TYPE_SEED, &p, &region));
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_faces(region, &list));
    EXPECT_EQ(6u, take_list(list).size());
    r.value = const_cast<char*>("0");
    EXPECT_EQ(1105005, ZY_SURF_REG_edit(ZY_SURF_REG_TYPE_SEED, &p, region));
    EXPECT_EQ(1925000, ZY_SURF_REG_create(ZY_SURF_REG_TYPE_SEED, &p, &region)) << "the name is taken";

    ZY_STUDIO_styled_blend_data_p_t b = nullptr;
    ASSERT_EQ(0, ZY_STUDIO_init_styled_blend(&b));
    EXPECT_EQ(1105004, ZY_STUDIO_ask_styled_blend(blk, b));
    // The top and the bottom: walls that share no edge, no spine to roll
    // along, the builder's failure.
    zy_tag_t w1[1] = {face_nearest(body, 5, 5, 10)}, w2[1] = {face_nearest(body, 5, 5, 0)};
    b->faces_1 = w1;
    b->faces_2 = w2;
    b->num_faces_1 = b->num_faces_2 = 1;
    b->shape_1.value_1[0] = '1';
    b->shape_1.value_1[1] = 0;
    zy_tag_t f = 7;
    EXPECT_EQ(875361, ZY_STUDIO_create_styled_blend(b, &f));
    EXPECT_EQ(NULL_TAG, f);
    b->faces_1 = b->faces_2 = nullptr;
    b->num_faces_1 = b->num_faces_2 = 0;
    EXPECT_EQ(0, ZY_STUDIO_free_styled_blend(&b));
    EXPECT_EQ(875386, ZY_STUDIO_create_styled_blend(nullptr, &f));
}

}  // namespace zyt_studio_surf_reg_levels_test
