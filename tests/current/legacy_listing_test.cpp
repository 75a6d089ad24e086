// The numbered routines of the listing device and the file manager, and
// the mechanism creation routine of the current level.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/motion/motion.h"
#include "host/motion/solver.h"
#include "host/testing.h"
#include "motion_fixture.h"
#include "part_fixture.h"
#include "zy_legacy_mech.h"
#include "zy_legacy_misc.h"
#include "zy_retiring.h"

namespace zyt_legacy_listing_test {

class LegacyListingTest : public PartDirTest {};

std::string current_file(int* device) {
    char spec[ZY_LISTING_FILESPEC_SIZE];
    int reserved = -1;
    *device = zq4409(spec, &reserved);
    EXPECT_EQ(0, reserved);
    return spec;
}

TEST_F(LegacyListingTest, TheDeviceIsChosenAndTold) {
    const std::string file = path("listing.txt");
    ASSERT_EQ(0, zq4400(4, file.c_str()));
    int device = -1;
    EXPECT_EQ(file, current_file(&device));
    EXPECT_EQ(4, device);

    // An unknown device, or a name that does not fit the host's record, is
    // refused and changes nothing.
    const std::string too_long(300, 'a');
    for (int bad : {5, -1, 1, 10}) EXPECT_EQ(2, zq4400(bad, file.c_str())) << bad;
    EXPECT_EQ(2, zq4400(8, too_long.c_str()));
    EXPECT_EQ(file, current_file(&device));
    EXPECT_EQ(4, device);

    // The current file is closed first, whatever comes next.
    const size_t before = HOST_TEST_listing_events().size();
    ASSERT_EQ(0, zq4400(0, ""));
    const std::vector<std::string> events = HOST_TEST_listing_events();
    ASSERT_EQ(before + 2, events.size());
    EXPECT_EQ("g520 9 4", events[before]);
    EXPECT_EQ("g520 0 4", events[before + 1]);
    EXPECT_EQ("", current_file(&device));
    EXPECT_EQ(0, device);

    EXPECT_GT(0, zq4400(4, ""));  // a file device without a file: the file layer's code
    HOST_TEST_set_listing_device(3, "");
    EXPECT_EQ("", current_file(&device));
    EXPECT_EQ(-1, device);
}

TEST_F(LegacyListingTest, TheFileManagerLooksAtANamedFile) {
    const std::string file = path("there.txt");
    std::ofstream(file) << "x\n";
    EXPECT_EQ(0, zq4622(file.c_str()));
    EXPECT_GT(0, zq4622(path("missing.txt").c_str()));
    EXPECT_EQ(-37, zq4622(std::string(133, 'a').c_str()));

    // Before the interface is started: basic services and the file manager
    // are started by the routine itself, never 1105000.
    ZY_PART_close_all();
    ASSERT_EQ(0, ZY_terminate());
    EXPECT_EQ(-37, zq4622(std::string(133, 'a').c_str()));
    const size_t before = HOST_TEST_session_events().size();
    EXPECT_EQ(0, zq4622(file.c_str()));
    const std::vector<std::string> events = HOST_TEST_session_events();
    ASSERT_EQ(before + 2, events.size());
    EXPECT_EQ("SYS_init_basics", events[before]);
    EXPECT_EQ("fm1900", events[before + 1]);
    EXPECT_EQ(1105000, zq4400(0, ""));
    char spec[ZY_LISTING_FILESPEC_SIZE] = "untouched";
    int reserved = 7;
    EXPECT_EQ(1105000, zq4409(spec, &reserved));
    EXPECT_STREQ("untouched", spec);
    EXPECT_EQ(7, reserved);
}

// A mechanism with the start-up settings, gravity in the part's units.
class LegacyMechanismTest : public MotionPartTest {};

TEST_F(LegacyMechanismTest, GravityFollowsThePartsUnits) {
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, zq6001("LEGACY", &m));
    ASSERT_NE(NULL_TAG, m);
    const KMC_mech_settings_s s = KMC_ask_mech_settings(m);
    EXPECT_NEAR(-9.81456, s.gravity[1], 1e-12);  // -9814.56 mm/s^2, kept in m/s^2
    EXPECT_EQ(0.0, s.gravity[0]);
    EXPECT_EQ(0.0, s.gravity[2]);
    EXPECT_EQ(1.0, s.icon_scale);
    EXPECT_EQ(1, s.angle_unit);
    EXPECT_EQ(ZY_ERR_ARG_2, zq6001("OTHER", nullptr));
}

class LegacyInchMechanismTest : public MotionPartTest {
protected:
    void SetUp() override {
        units_ = ZY_PART_ENGLISH;
        MotionPartTest::SetUp();
    }
};

TEST_F(LegacyInchMechanismTest, GravityInInchesPerSecondSquared) {
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, zq6001("LEGACY", &m));
    EXPECT_NEAR(-386.08799999999997 * 0.0254, KMC_ask_mech_settings(m).gravity[1], 1e-12);
}

TEST(LegacyMechanismRetiring, CountedBeforeTheInitialisationTest) {
    ZY_set_retiring_flag(2);
    zy_tag_t m = NULL_TAG;
    EXPECT_EQ(1105000, zq6001("M", &m));
    ASSERT_EQ(0, ZY_initialize());
    ::testing::internal::CaptureStderr();
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_terminate());
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("zq6001 was called 1 times")) << err;
}

}  // namespace zyt_legacy_listing_test
