// Bodies, faces and edges at the earlier levels: the distance with a mode
// and the containment of parameter points are the current level's, the
// exact box is not the earliest's; the topology answers as at the current
// level.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_modl.h"

namespace zyt_topology_levels_test {

namespace {
bool earliest() { return !level_exports("ZY_MODL_ask_feat_tolerance"); }
}  // namespace

TEST(EarlierTopology, LevelsLackTheirExports) {
    EXPECT_FALSE(level_exports("ZY_MODL_ask_minimum_dist_3"));
    EXPECT_FALSE(level_exports("ZY_MODL_ask_uv_points_containment"));
    EXPECT_EQ(!earliest(), level_exports("ZY_MODL_ask_bounding_box_exact"));
    for (const char* name : {"ZY_MODL_ask_body_faces", "ZY_MODL_ask_face_loops", "ZY_MODL_ask_face_data",
                             "ZY_MODL_ask_minimum_dist_2", "ZY_MODL_ask_bounding_box_aligned",
                             "ZY_MODL_ask_point_containment", "ZY_MODL_set_default_density"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierTopologyTest : public NewPartTest {};

TEST_F(EarlierTopologyTest, BlockTopologyAndBoxAsAtTheCurrentLevel) {
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
    zy_tag_t f = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    zy_list_p_t faces = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_faces(body, &faces));
    int n = 0;
    ZY_MODL_ask_list_count(faces, &n);
    EXPECT_EQ(6, n);
    ZY_MODL_delete_list(&faces);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body, box));
    EXPECT_NEAR(30, box[5], 1e-6);
}

TEST_F(EarlierTopologyTest, FeatureFacesInTheKernelsOrder) {
    // The block's faces get their tags first; the hole then splits none of
    // them but reorders the kernel's faces.  The earlier levels give a
    // feature's faces in the kernel's order (as the body lists them), the
    // current level in tag order.
    double corner[3] = {0, 0, 0}, origin[3] = {5, 10, -1}, axis[3] = {0, 0, 1};
    char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &blk));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(blk, &body));
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_faces(body, &l));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, const_cast<char*>("32"),
                                         const_cast<char*>("4"), axis, &hole));
    std::vector<zy_tag_t> in_kernel_order;
    ASSERT_EQ(0, ZY_MODL_ask_body_faces(body, &l));
    for (zy_list_p_t n = l; n; n = n->next) {
        zy_list_p_t feats = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_face_feats(n->item, &feats));
        if (feats && feats->item == blk) in_kernel_order.push_back(n->item);
        ZY_MODL_delete_list(&feats);
    }
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_ask_feat_faces(blk, &l));
    std::vector<zy_tag_t> got;
    for (zy_list_p_t n = l; n; n = n->next) got.push_back(n->item);
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(6u, got.size());
    // The case tells the levels apart only while the kernel's order is not the tags'.
    ASSERT_FALSE(std::is_sorted(in_kernel_order.begin(), in_kernel_order.end()));
    if (level_exports("ZY_MODL_ask_feat_or_udf_sysname")) {
        std::sort(in_kernel_order.begin(), in_kernel_order.end());
    }
    EXPECT_EQ(in_kernel_order, got);
}
}  // namespace zyt_topology_levels_test
