// The listing device's and the file manager's numbered routines and the
// mechanism creation routine are at this level too.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "level_exports.h"
#include "zy_legacy_misc.h"

namespace zyt_legacy_misc_levels_test {

TEST(PreviousLegacyMisc, TheRoutinesAreThere) {
    for (const char* name : {"zq4400", "zq4409", "zq4622", "zq6001"}) EXPECT_TRUE(level_exports(name)) << name;
}

class PreviousListingDevice : public ZyTest {};

TEST_F(PreviousListingDevice, TheDeviceIsChosenAndTold) {
    EXPECT_EQ(2, zq4400(5, "x"));
    ASSERT_EQ(0, zq4400(4, "/tmp/listing_of_a_level.txt"));
    char spec[ZY_LISTING_FILESPEC_SIZE];
    int reserved = -1;
    EXPECT_EQ(4, zq4409(spec, &reserved));
    EXPECT_STREQ("/tmp/listing_of_a_level.txt", spec);
    EXPECT_EQ(0, reserved);
    ASSERT_EQ(0, zq4400(0, ""));
    EXPECT_EQ(0, zq4409(spec, &reserved));
    EXPECT_STREQ("", spec);
    EXPECT_EQ(-37, zq4622(std::string(133, 'a').c_str()));
}

}  // namespace zyt_legacy_misc_levels_test
