// Planes, midsurfaces and the die-tip inquiry at the earlier levels: what
// both levels carry works as at the current one (a plane read back, a
// plate's midsurface filled automatically).
#include <gtest/gtest.h>

#include <vector>

#include "feature_fixture.h"
#include "level_exports.h"
#include "topology.h"
#include "zy_modl.h"
#include "zy_modl_midsrf.h"
#include "zy_modl_plane.h"

namespace zyt_modl_planes_midsrf_levels_test {

TEST(PlanesMidsrfLevels, TheSharedExportsAreThere) {
    for (const char* name :
         {"ZY_MODL_create_plane", "ZY_MODL_edit_plane", "ZY_MODL_ask_plane", "ZY_MODL_ask_point_along_curve", "ZY_MODL_create_midsrf_feature",
          "ZY_MODL_ask_midsrf_parms", "ZY_MODL_auto_midsrf_feature", "ZY_MODL_trim_midsrf_feature",
          "ZY_MODL_ask_die_tip"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class PlanesMidsrfLevelsTest : public FeaturePartTest {};

TEST_F(PlanesMidsrfLevelsTest, APlaneAndAPlateMidsurface) {
    const double o[3] = {1, 2, 3}, n[3] = {0, 2, 0};
    zy_tag_t plane = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_plane(o, n, &plane));
    double got_o[3], got_n[3];
    ASSERT_EQ(0, ZY_MODL_ask_plane(plane, got_o, got_n));
    EXPECT_DOUBLE_EQ(3, got_o[2]);
    EXPECT_DOUBLE_EQ(1, got_n[1]);
    const double tiny[3] = {1e-11, 1e-11, 1e-11};
    EXPECT_EQ(875256, ZY_MODL_edit_plane(plane, o, tiny));

    const zy_tag_t body = body_of(block("2", "20", "100"));
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_midsrf_feature(body, &m));
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature(m));  // up to 2.0 thick
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_midsrf_parms(m, &l));
    EXPECT_EQ(2u, take_list(l).size());  // the body and one pair
    EXPECT_EQ(1105004, ZY_MODL_trim_midsrf_feature(body));
}

}  // namespace zyt_modl_planes_midsrf_levels_test
