// Measurement and checks at the earlier levels: every export is there, and
// the interference of bodies is decided by the shared volume and then by
// whether their faces meet, with the same three answers.
#include <gtest/gtest.h>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_modl.h"
#include "zy_modl_geo.h"

namespace zyt_modl_geo_levels_test {

TEST(EarlierGeo, EveryExportIsThere) {
    for (const char* name :
         {"ZY_MODL_ask_curve_parm", "ZY_MODL_ask_curve_props", "ZY_MODL_ask_obj_dimensionality",
          "ZY_MODL_ask_face_props", "ZY_MODL_ask_body_consistency", "ZY_MODL_ask_face_self_intersect",
          "ZY_MODL_ask_face_min_radii", "ZY_MODL_ask_edge_tolerance", "ZY_MODL_check_interference",
          "ZY_MODL_intersect_objects", "ZY_MODL_trace_a_ray", "ZY_MODL_devchk_adjacent_edges",
          "ZY_MODL_create_curve_from_edge"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierGeoTest : public NewPartTest {
protected:
    zy_tag_t block_body(double x) {
        double corner[3] = {x, 0, 0};
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
        zy_tag_t f = NULL_TAG, b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        return b;
    }
};

TEST_F(EarlierGeoTest, InterferenceByClashAndFaceTests) {
    const zy_tag_t target = block_body(0);
    zy_tag_t tools[3] = {block_body(5), block_body(10), block_body(30)};
    int results[3] = {};
    ASSERT_EQ(0, ZY_MODL_check_interference(target, 3, tools, results));
    EXPECT_EQ(ZY_MODL_INTERF_CLASH, results[0]);
    EXPECT_EQ(ZY_MODL_INTERF_TOUCH, results[1]);
    EXPECT_EQ(ZY_MODL_INTERF_APART, results[2]);
}

}  // namespace zyt_modl_geo_levels_test
