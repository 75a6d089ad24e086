// Bodies, faces and edges at the earlier levels: the distance with a mode
// and the containment of parameter points are the current level's, the
// exact box is not the earliest's; the topology answers as at the current
// level.
#include <gtest/gtest.h>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_modl.h"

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
