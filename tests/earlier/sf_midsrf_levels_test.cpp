// Midsurfaces at the earlier levels: every export is there and the offset
// midsurface of a plate is the same sheet as at the current level.
#include <gtest/gtest.h>

#include <vector>

#include "feature_fixture.h"
#include "level_exports.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_sf.h"

namespace zyt_sf_midsrf_levels_test {

TEST(SfMidsrfLevels, EveryExportIsThere) {
    for (const char* name :
         {"ZY_SF_create_offset_midsrf", "ZY_SF_edit_offset_midsrf", "ZY_SF_ask_offset_midsrf_thickness",
          "ZY_SF_create_userdef_midsrf", "ZY_SF_edit_userdef_midsrf", "ZY_SF_free_midsrf_user_parms", "ZY_SF_is_midsrf",
          "ZY_SF_is_offset_midsrf", "ZY_SF_is_userdef_midsrf", "ZY_SF_ask_midsrf_frec_type",
          "ZY_SF_facepair_ask_midsrf_frec"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class SfMidsrfLevelsTest : public FeaturePartTest {};

TEST_F(SfMidsrfLevelsTest, OffsetMidsurfaceOfAPlate) {
    const zy_tag_t plate = body_of(block("100", "50", "10"));
    zy_tag_t mid = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_offset_midsrf(plate, 10.0, 0.0, &mid));
    const std::vector<zy_tag_t> f = faces(mid);
    ASSERT_EQ(1u, f.size());
    int type = 0, norm = 0;
    double point[3], dir[3], box[6], r = 0, r2 = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_data(f[0], &type, point, dir, box, &r, &r2, &norm));
    EXPECT_NEAR(5.0, box[2], 1e-6);
    EXPECT_NEAR(5.0, box[5], 1e-6);
    double thickness = 0;
    ASSERT_EQ(0, ZY_SF_ask_offset_midsrf_thickness(mid, &thickness));
    EXPECT_DOUBLE_EQ(10.0, thickness);
    EXPECT_EQ(1765011, ZY_SF_create_offset_midsrf(plate, 1e200, 0.0, &mid));
}

}  // namespace zyt_sf_midsrf_levels_test

namespace zyt_sf_midsrf_levels_test {

TEST(SfFaceSubdivLevels, TheExportIsThere) { EXPECT_TRUE(level_exports("ZY_SF_create_auto_face_subdiv")); }

}  // namespace zyt_sf_midsrf_levels_test
