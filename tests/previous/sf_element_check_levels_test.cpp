// Element shape checks at the previous level: the measures are computed by
// the library itself (no host measure needed), the mesh check walks the
// elements with thresholds from the customer defaults, and the thresholds
// have ten shapes, their family chosen by the language's name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/defaults/defaults.h"
#include "host/sf/shape_check.h"
#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_element_check_levels_test {

class SfCheckPrevious : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master_));
        double corner[3] = {0, 0, 0};
        char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
        zy_tag_t feat = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
        ASSERT_EQ(0, ZY_SF_create_fem(path("m").c_str(), master_, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem_));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    }
    zy_tag_t master_ = NULL_TAG, fem_ = NULL_TAG;
};

TEST_F(SfCheckPrevious, MeasuresNeedNoHostCallback) {
    SFMC_TEST_install_callbacks(0);
    double square[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    double v = 0, lo = 0, hi = 0;
    int r = -1, rl = -1, rh = -1;
    EXPECT_EQ(0, ZY_SF_mc_aspect_ratio(9, square, 4, 0, 1.5, &v, &r));
    EXPECT_DOUBLE_EQ(2.0, v);
    EXPECT_EQ(ZY_SFMC_FAIL, r);
    EXPECT_EQ(0, ZY_SF_mc_2d_angle(9, square, 4, 0, 10, 170, &lo, &hi, &rl, &rh));
    EXPECT_DOUBLE_EQ(90.0, lo);
    EXPECT_EQ(ZY_SFMC_PASS, rh);
    EXPECT_EQ(0, ZY_SF_mc_taper(10, square, 3, 0, 0.5, &v, &r));
    EXPECT_EQ(ZY_SFMC_NOT_APPLICABLE, r);
    EXPECT_EQ(1765011, ZY_SF_mc_warp(9, square, 4, 7, 5, &v, &r));
    SFMC_TEST_install_callbacks(1);
}

TEST_F(SfCheckPrevious, MeshCheckReadsTheCustomerDefaults) {
    const std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 10, 0, 0, 11, 0, 0, 11, 1, 0.5, 10, 1, 0};
    const zy_tag_t mesh = SF_TEST_create_mesh(fem_, 9, xyz, {0, 1, 2, 3, 4, 5, 6, 7});
    int failed = -1;
    EXPECT_EQ(0, ZY_SF_mc_element_check(mesh, &failed));
    EXPECT_EQ(1, failed);  // the warped one, at the default warp of 10 degrees
    const std::string defaults = path("defaults.txt");
    std::ofstream(defaults) << "CAE_DefaultQvFeaQuad4Warp: 60\nCAE_DefaultAnsysQuad4Skew: 60\n"
                               "CAE_DefaultQvFeaQuad4MinAngle: 20\n";
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", defaults.c_str());
    CUSTOMER_DEFAULTS_reset();  // read again, as a new session would
    EXPECT_EQ(0, ZY_SF_mc_element_check(mesh, &failed));
    EXPECT_EQ(0, failed);
    // The host's threshold store is not what this level reads.
    ZY_SF_element_shape_thresholds_t t{};
    ASSERT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(2, &t));
    t.check_1_value = 0.5;
    ASSERT_EQ(0, ZY_SF_element_shapes_set_threshold_values(2, &t));
    EXPECT_EQ(0, ZY_SF_mc_element_check(mesh, &failed));
    EXPECT_EQ(0, failed);
}

TEST_F(SfCheckPrevious, TenShapesAndTheFamilyByName) {
    ZY_SF_element_shape_thresholds_t t{};
    EXPECT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(9, &t));
    EXPECT_STREQ("Wedge15", t.name);
    EXPECT_EQ(-999, ZY_SF_element_shapes_ask_threshold_values(10, &t));
    EXPECT_EQ(-999, ZY_SF_element_shapes_set_threshold_values(10, &t));
    EXPECT_EQ(-999, ZY_SF_element_shapes_ask_threshold_values(11, &t));
}

}  // namespace zyt_sf_element_check_levels_test
