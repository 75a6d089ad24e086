// Feature sets at the earlier levels: the same five functions, whose
// prologue has no inspection check.
#include <gtest/gtest.h>

#include "fbm_support.h"
#include "host/cam/cam_session.h"
#include "host/testing.h"
#include "zy_ftr_def.h"

namespace zyt_ftr_def_levels_test {

TEST_F(FbmTest, EarlierFeatureSetsWorkInAnInspectionSetUp) {
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inspection.prt").c_str(), ZY_PART_METRIC, &part));
    SETUP_create(part, TRX::SETUP::inspection);
    HOST_TEST_capture_log(1);
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_FTR_DEF_create_feature_set("A", "HOLE", part, &set));
    EXPECT_EQ(0, ZY_FTR_DEF_dump(set));
    EXPECT_EQ(0, ZY_FTR_DEF_delete_feature_set(set));
    EXPECT_EQ("", HOST_TEST_take_log());
    HOST_TEST_capture_log(0);
    // The other checks stay.
    CAM_session_exit();
    EXPECT_EQ(1345004, ZY_FTR_DEF_create_feature_set("A", "HOLE", part, &set));
    EXPECT_EQ(0, ZY_FTR_DEF_init_module());
}

}  // namespace zyt_ftr_def_levels_test
