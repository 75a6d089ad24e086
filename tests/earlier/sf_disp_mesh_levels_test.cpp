// Display meshes at the earlier levels: the same exports over the same
// host, one road through them (make, colour, read back, extremes, deform,
// delete).
#include <gtest/gtest.h>

#include <vector>

#include "host/testing.h"
#include "part_fixture.h"
#include "zy_sf_disp_mesh.h"

namespace zyt_sf_disp_mesh_levels_test {

class SfDispMeshLevelsTest : public NewPartTest {};

TEST_F(SfDispMeshLevelsTest, ALineMeshIsColouredDeformedAndDeleted) {
    const long blocks = HOST_TEST_live_blocks();
    double xyz[9] = {0, 0, 0, 1, 0, 0, 2, 0, 0};
    int labels[3] = {7, 8, 9}, connectivity[4] = {7, 8, 8, 9}, elements[2] = {1, 2};
    const ZY_SF_disp_mesh_t rec = {1, 3, xyz, 2, 2, labels, connectivity, elements};
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_disp_mesh(&rec, &m));
    ZY_SF_elem_node_results_t r{};
    ASSERT_EQ(0, ZY_SF_ask_elem_node_results(m, &r));
    ASSERT_EQ(2, r.num_elements);
    r.values[0][0] = -1;
    r.values[1][1] = 4;
    ASSERT_EQ(0, ZY_SF_set_elem_node_results(&r));
    ASSERT_EQ(0, ZY_SF_free_elem_node_results(&r));
    double high = 0, low = 0;
    ASSERT_EQ(0, ZY_SF_get_extreme_values(&high, &low));
    EXPECT_EQ(4.0, high);
    EXPECT_EQ(-1.0, low);
    const int label = 9;
    const double delta[3] = {0, 0.5, 0};
    ASSERT_EQ(0, ZY_SF_set_nodes_delta_by_id(m, 1, &label, delta));
    ASSERT_EQ(0, ZY_SF_ask_elem_node_results(m, &r));
    const zy_tag_t last = r.nodes[1][1];
    ASSERT_EQ(0, ZY_SF_free_elem_node_results(&r));
    double got[3] = {};
    ASSERT_EQ(0, ZY_SF_ask_node_delta(last, got));
    EXPECT_EQ(0.5, got[1]);
    const ZY_SF_disp_mesh_t bad = {4, 3, xyz, 2, 2, labels, connectivity, elements};
    zy_tag_t none = NULL_TAG;
    EXPECT_EQ(1, ZY_SF_create_disp_mesh(&bad, &none));
    ASSERT_EQ(0, ZY_SF_delete_disp_mesh(1, &m));
    ASSERT_EQ(0, ZY_SF_get_extreme_values(&high, &low));
    EXPECT_EQ(0.0, high);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

}  // namespace zyt_sf_disp_mesh_levels_test
