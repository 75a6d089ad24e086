// Managed part names at the earlier levels: the exports each level lacks, and
// the managed-mode frame in each level's own call frame.
#include <gtest/gtest.h>

#include "fixture.h"
#include "level_exports.h"
#include "zy_qvmgr.h"

namespace zyt_qvmgr_levels_test {

namespace {
// The earliest level is the one whose numbered routines end in '_'.
bool earliest() { return level_exports("zy4630_"); }
}  // namespace

TEST(EarlierQvmgr, ExportsOfEachLevel) {
    for (const char* name : {"ZY_QVMGR_initialize", "ZY_QVMGR_terminate", "ZY_QVMGR_encode_part_filename",
                             "ZY_QVMGR_decode_part_filename", "ZY_QVMGR_convert_name_from_cli",
                             "ZY_QVMGR_convert_name_to_cli"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_QVMGR_decode_part_file_name", "ZY_QVMGR_convert_file_name_to_cli"})
        EXPECT_EQ(!earliest(), level_exports(name)) << name;
}

TEST(EarlierQvmgr, FrameCodesAndTheManagersRefusal) {
    char encoded[ZY_QVMGR_ENCODED_NAME_SIZE];
    EXPECT_EQ(641049, ZY_QVMGR_encode_part_filename("P1", "A", "", "", encoded));
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(641106, ZY_QVMGR_encode_part_filename("P1", "A", "", "", encoded));
    HOST_TEST_set_qvmanager_active(1);
    HOST_TEST_fail_service("QVMGR_encode_part_filename", 920001, 1);
    EXPECT_EQ(943001, ZY_QVMGR_encode_part_filename("P1", "A", "", "", encoded));
    ASSERT_EQ(0, ZY_QVMGR_encode_part_filename("P1", "A", "", "", encoded));
    char cli[ZY_QVMGR_CLI_NAME_SIZE];
    ASSERT_EQ(0, ZY_QVMGR_convert_name_to_cli(encoded, cli));
    EXPECT_STREQ("P1;A", cli);
    HOST_TEST_set_qvmanager_active(0);
    EXPECT_EQ(0, ZY_terminate());
}
}  // namespace zyt_qvmgr_levels_test
