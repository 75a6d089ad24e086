// Import-body features at the previous level: its own option rules and
// messages, and feature tags only.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/kernel/storage.h"
#include "host/testing.h"
#include "host/zenta/interop.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_import.h"

namespace zyt_modl_import_body_levels_test {

namespace {

class ImportBodyLevelsTest : public FeaturePartTest {};

TEST_F(ImportBodyLevelsTest, OptionRulesAndMessages) {
    const std::string file = path("blk.x_t");
    const KN::Frame frame = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {1, 2, 3};
    KN::write_transmit_file(file, KN::make_block(frame, lengths).body);
    FEAT_record* f = nullptr;
    ASSERT_EQ(0, IMPORT_body_create(file.c_str(), &f));
    const zy_tag_t feature = f->Tag();
    struct Row {
        int option;
        const char* file;
        int code;
        const char* log;
    } rows[] = {
        {2, nullptr, 1105005, "Cannot delete the interop link at this time."},
        {7, nullptr, 1105005, "Invalid input option - 7"},
        {1, nullptr, 1105006, "NULL filespec not allowed for this option"},
        {0, "x", 1105006, "Unexpected filespec for this option - x"},
        {1, "/nonexistent/none.x_t", 1105006, "Part file /nonexistent/none.x_t does not exist"},
    };
    HOST_TEST_set_checking_level(1);  // the caught failure's message goes to the log
    for (const Row& r : rows) {
        HOST_TEST_capture_log(1);
        EXPECT_EQ(r.code, ZY_MODL_edit_import_body_feature(feature, r.option, r.file)) << r.option;
        EXPECT_NE(std::string::npos, HOST_TEST_take_log().find(r.log)) << r.log;
        HOST_TEST_capture_log(0);
        EXPECT_EQ(feature, FEAT_ask_features(part_).at(0)->Tag());
    }
    HOST_TEST_set_checking_level(0);
    ASSERT_EQ(0, ZY_MODL_edit_import_body_feature(feature, 0, nullptr));
    // Feature tags only.
    EXPECT_EQ(1105004, ZY_MODL_edit_import_body_feature(part_, 0, nullptr));
    EXPECT_EQ(1105004, ZY_MODL_edit_import_body_feature(NULL_TAG, 0, nullptr));
    bool is = true;
    ASSERT_EQ(0, ZY_MODL_is_import_body_feature(NULL_TAG, &is));
    EXPECT_FALSE(is);
    ASSERT_EQ(0, ZY_MODL_is_import_body_feature(feature, &is));
    EXPECT_TRUE(is);
    // Options 0 and 2 only.
    EXPECT_EQ(1105004, ZY_MODL_edit_import_body_features(1));
    EXPECT_EQ(1105004, ZY_MODL_edit_import_body_features(3));
    EXPECT_EQ(0, ZY_MODL_edit_import_body_features(0));
}

}  // namespace

}  // namespace zyt_modl_import_body_levels_test
