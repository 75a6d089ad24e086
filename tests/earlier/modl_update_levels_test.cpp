// The earlier levels offer the fail options 0 to 5: 6 is refused and its
// host value reads back as 0.  The update of all features works there too.
#include <gtest/gtest.h>

#include "feature_fixture.h"
#include "host/feat/update_report.h"
#include "host/undo/undo.h"
#include "zy_modl_update.h"

namespace zyt_modl_update_levels_test {

class UpdateLevelsTest : public FeaturePartTest {
protected:
    void TearDown() override {
        UPDATE_set_def_edu_option(0);
        FeaturePartTest::TearDown();
    }
};

TEST_F(UpdateLevelsTest, OptionsZeroToFive) {
    const int host[] = {0, 1, 1024, 2048, 16384, 32768};
    for (int code = 0; code <= 5; ++code) {
        ASSERT_EQ(0, ZY_MODL_set_update_fail_option(code));
        EXPECT_EQ(host[code], UPDATE_ask_def_edu_option());
        int back = -1;
        ASSERT_EQ(0, ZY_MODL_ask_update_fail_option(&back));
        EXPECT_EQ(code, back);
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_set_update_fail_option(6));
    EXPECT_EQ(32768, UPDATE_ask_def_edu_option());
    UPDATE_set_def_edu_option(131072);
    int back = -1;
    ASSERT_EQ(0, ZY_MODL_ask_update_fail_option(&back));
    EXPECT_EQ(0, back);
}

TEST_F(UpdateLevelsTest, UpdateAllLeavesNoMark) {
    zy_tag_t b = block("10", "20", "30");
    ASSERT_NE(NULL_TAG, b);
    const int marks = UNDO_QV_ask_number_of_marks(2);
    EXPECT_EQ(0, ZY_MODL_update_all_features());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    int n = 3;
    zy_tag_t* f = nullptr;
    char** m = nullptr;
    EXPECT_EQ(0, ZY_MODL__uaf_test(1, &n, &f, &m));
    EXPECT_EQ(0, n);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
}

}  // namespace zyt_modl_update_levels_test
