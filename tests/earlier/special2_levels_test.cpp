// The special features at the earlier levels: tapers, the thickening,
// wraps, refits and the compliance check are at every level, trim and
// extend, spherical corners, snip surfaces and styled sweeps at the
// previous level only; a face taper works the same at each.
#include <cmath>
#include <string>

#include "fixture.h"
#include "level_exports.h"
#include "temp_dir.h"
#include "zy_modl.h"
#include "zy_modl_taper.h"
#include "zy_part.h"

namespace zyt_special2_levels_test {

namespace {

bool earliest() { return level_exports("zy4630_"); }

TEST(Special2Levels, ExportsOfTheLevel) {
    for (const char* name : {"ZY_MODL_create_face_taper", "ZY_MODL_create_feature_taper", "ZY_MODL_create_taper_from_faces",
                             "ZY_MODL_create_taper_from_tangent_faces", "ZY_MODL_create_taper_split_line",
                             "ZY_MODL_create_true_taper_from_edges", "ZY_MODL_create_variable_taper_from_edges",
                             "ZY_MODL_create_taper_from_edges", "ZY_MODL_edit_taper_from_edges",
                             "ZY_MODL_ask_taper_from_edges", "ZY_MODL_ask_taper_from_edges1",
                             "ZY_MODL_thicken_sheet_expert", "ZY_MODL_thicken_return_free", "ZY_MODL_ask_vda_4955_compliance", "ZY_MODL_create_wrap_geometry", "ZY_MODL_edit_wrap_geometry",
                             "ZY_MODL_ask_wrap_geometry", "ZY_MODL_create_wrap_assembly", "ZY_MODL_edit_wrap_assembly",
                             "ZY_MODL_ask_wrap_assembly", "ZY_MODL_create_refit_face_feature", "ZY_MODL_edit_refit_face_feature",
                             "ZY_MODL_ask_refit_face_feature_data", "ZY_MODL_free_refit_face_feature_data",
                             "ZY_MODL_create_reparam_sheet"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_MODL_TREX_init_trex_data", "ZY_MODL_TREX_init_trex_data_set",
                             "ZY_MODL_TREX_free_trex_data", "ZY_MODL_TREX_create_trex_feature",
                             "ZY_MODL_TREX_edit_trex_feature", "ZY_MODL_TREX_ask_trim_extend",
                             "ZY_MODL_init_spherical_corner_data", "ZY_MODL_create_spherical_corner",
                             "ZY_MODL_edit_spherical_corner", "ZY_MODL_ask_spherical_corner",
                             "ZY_MODL_create_snip_surface_feature", "ZY_MODL_edit_snip_surface_feature",
                             "ZY_MODL_ask_snip_surface_feature_data", "ZY_MODL_free_snip_surface_feature_data",
                             "ZY_MODL_create_styled_sweep_feature", "ZY_MODL_edit_styled_sweep_feature",
                             "ZY_MODL_ask_styled_sweep_feature_data", "ZY_MODL_free_styled_sweep_feature_data"})
        EXPECT_EQ(!earliest(), level_exports(name)) << name;
}

class Special2LevelTaper : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(temp_.ok());
        ASSERT_EQ(0, ZY_PART_new(temp_.file("part.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    void TearDown() override {
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    zytest::TempDir temp_{"zy_special2_levels"};
    zy_tag_t part_ = NULL_TAG;
};

TEST_F(Special2LevelTaper, FeatureTaperGivesTheFrustum) {
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("5")};
    zy_tag_t blk = NULL_TAG, body = NULL_TAG, taper = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &blk));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(blk, &body));
    double origin[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_MODL_create_feature_taper(origin, z, const_cast<char*>("5"), blk, &taper));
    double acc[11] = {0.99}, props[47] = {0}, stats[13] = {0};
    ASSERT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, acc, props, stats));
    const double t = std::tan(5 * 3.14159265358979323846 / 180);
    EXPECT_NEAR(500 - 2 * 10 * 25 * t + 4.0 / 3.0 * 125 * t * t, props[1], 1e-6);
}

}  // namespace

}  // namespace zyt_special2_levels_test
