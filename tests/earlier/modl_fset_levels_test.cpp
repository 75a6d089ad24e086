// Suppression and feature sets at the earlier levels: the exports each
// level has, and the earliest level's lookup of a set by its displayed name.
#include <gtest/gtest.h>

#include "level_exports.h"
#include "feature_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"

namespace zyt_modl_fset_levels_test {

namespace {
bool fset_earliest() { return !level_exports("ZY_MODL_ask_feat_tolerance"); }

using EarlierFsetTest = FeaturePartTest;
}  // namespace

TEST(EarlierFset, LevelsHaveTheirExports) {
    EXPECT_FALSE(level_exports("ZY_MODL_is_feature_a_hidden_set_member"));
    for (const char* name : {"ZY_MODL_ask_instances_of_feature", "ZY_MODL_ask_matching_face_in_instance"})
        EXPECT_EQ(!fset_earliest(), level_exports(name)) << name;
    for (const char* name :
         {"ZY_MODL_suppress_feature", "ZY_MODL_unsuppress_feature", "ZY_MODL_ask_suppress_list",
          "ZY_MODL_ask_suppress_feature", "ZY_MODL_set_suppress_exp_tag", "ZY_MODL_ask_suppress_exp_tag",
          "ZY_MODL_unset_suppress_exp_tag", "ZY_MODL_reorder_feature", "ZY_MODL_hide_parent_curves",
          "ZY_MODL_show_parent_curves", "ZY_MODL_create_set_of_feature", "ZY_MODL_edit_set_members",
          "ZY_MODL_edit_set_hide_state", "ZY_MODL_ask_all_members_of_set", "ZY_MODL_ask_sets_of_member",
          "ZY_MODL_ask_set_from_name", "ZY_MODL_is_feature_a_set_member", "ZY_MODL_create_mirror_set",
          "ZY_MODL_edit_mirror_set", "ZY_MODL_ask_features_of_mirror_set", "ZY_MODL_ask_plane_of_mirror_set"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(EarlierFsetTest, SetFromNameByTheLevelsName) {
    zy_tag_t b = block("10", "10", "10");
    zy_tag_t set = NULL_TAG, found = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_set_of_feature(const_cast<char*>("blocks"), &b, 1, 0, &set));
    ASSERT_EQ(0, ZY_MODL_ask_set_from_name(const_cast<char*>("blocks"), &found));
    EXPECT_EQ(set, found);
    // The earliest level looks up the displayed name, the previous one the
    // legacy name.
    found = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_ask_set_from_name(const_cast<char*>(fset_earliest() ? "Block (1)" : "BLOCK(1)"), &found));
    EXPECT_EQ(b, found);
    EXPECT_EQ(875014, ZY_MODL_ask_set_from_name(const_cast<char*>(fset_earliest() ? "BLOCK(1)" : "Block (1)"), &found));
    // Suppression works the same.
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, b);
    EXPECT_EQ(0, ZY_MODL_suppress_feature(l));
    ZY_MODL_delete_list(&l);
    int suppressed = 0;
    ASSERT_EQ(0, ZY_MODL_ask_suppress_feature(b, &suppressed));
    EXPECT_EQ(1, suppressed);
}

}  // namespace zyt_modl_fset_levels_test
