// Linked exteriors at the previous level: a create and an edit that make no
// region are kept, where the current level refuses them with 671223.
#include <gtest/gtest.h>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "topology.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_linked_ext.h"
#include "zy_obj.h"

namespace zyt_modl_linked_exterior_levels_test {

namespace {

class LinkedExteriorLevelsTest : public FeaturePartTest {};

TEST_F(LinkedExteriorLevelsTest, NoRegionIsKept) {
    zy_tag_t body = body_of(block("10", "10", "10"));
    // The only face given is gone (its body deleted): no region.
    const zy_tag_t other = body_of(block("1", "1", "1", 30, 0, 0));
    const zy_tag_t gone = faces(other).at(0);
    ASSERT_EQ(0, ZY_OBJ_delete_object(other));
    zy_tag_t bodies[1] = {body}, given[1] = {gone};
    int index[1] = {0};
    ZY_MODL_linked_ext_t data = {1, bodies, nullptr, 1, given, index, 0, false, false, false};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_linked_exterior(&data, &feature));
    ASSERT_NE(NULL_TAG, feature);
    ZY_MODL_linked_ext_t asked;
    int ng = -1, nr = -1;
    zy_tag_t *groups = nullptr, *regions = nullptr;
    double props[47];
    ASSERT_EQ(0, ZY_MODL_ask_linked_exterior(feature, &asked, &ng, &groups, &nr, &regions, props));
    EXPECT_EQ(0, nr);
    EXPECT_EQ(nullptr, regions);
    EXPECT_EQ(1, asked.num_bodies);
    EXPECT_EQ(0, asked.num_faces);
    EXPECT_EQ(nullptr, asked.faces);
    ZY_free(asked.bodies);
    ZY_free(asked.body_companions);
    ASSERT_EQ(0, ZY_MODL_edit_linked_exterior(feature, &data));
}

}  // namespace

}  // namespace zyt_modl_linked_exterior_levels_test
