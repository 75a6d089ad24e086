// Features at the earlier levels: the exports each level lacks, the move
// that leaves primitives where they are, and the earliest level's feature
// name.
#include <gtest/gtest.h>

#include <string>

#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_modl.h"

namespace zyt_modl_levels_test {

namespace {
bool earliest() { return !level_exports("ZY_MODL_ask_feat_tolerance"); }
}  // namespace

TEST(EarlierModl, LevelsLackTheirExports) {
    EXPECT_FALSE(level_exports("ZY_MODL_ask_feat_or_udf_sysname"));
    for (const char* name : {"ZY_MODL_update_for_animation", "ZY_MODL_set_feat_tolerance",
                             "ZY_MODL_ask_proper_legacy_feat_name"})
        EXPECT_EQ(!earliest(), level_exports(name)) << name;
    for (const char* name : {"ZY_MODL_create_block", "ZY_MODL_create_sphere1", "ZY_MODL_register_rpo_routine",
                             "ZY_MODL_update", "ZY_MODL_delete_feature", "ZY_MODL_move_feature",
                             "ZY_MODL_ask_feat_name", "ZY_MODL_sort_features"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierModlTest : public NewPartTest {
protected:
    zy_tag_t block() {
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
        return f;
    }
};

TEST_F(EarlierModlTest, MoveLeavesTheDefiningPointsOfPrimitives) {
    zy_tag_t f = block();
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, f));
    double data[12] = {100, 0, 0};
    EXPECT_EQ(0, ZY_MODL_move_feature(l, 0, data));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(nullptr, FEAT_ask_primitive(*CM_ask_object_of_eid(f)));
    EXPECT_EQ(0.0, FEAT_ask_primitive(*CM_ask_object_of_eid(f))->point[0]);
}

TEST_F(EarlierModlTest, FeatureNameIsTheLevelsOwn) {
    zy_tag_t f = block();
    char* name = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_name(f, &name));
    EXPECT_EQ(earliest() ? "Block (1)" : "BLOCK(1)", std::string(name));
    ZY_free(name);
}
}  // namespace zyt_modl_levels_test
