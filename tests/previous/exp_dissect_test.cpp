// Splitting expression texts at the previous level: no work part is needed,
// and a missing text gives two empty strings with its code.
#include <gtest/gtest.h>

#include "part_fixture.h"
#include "zy_modl_exp.h"

namespace zyt_exp_dissect_test {

namespace {

TEST_F(ZyTest, DissectWithoutAWorkPartStillSplits) {
    char* lhs = nullptr;
    char* rhs = nullptr;
    zy_tag_t exp = 9;
    ASSERT_EQ(0, ZY_MODL_dissect_exp_string("a = b+1", &lhs, &rhs, &exp));
    EXPECT_STREQ("a", lhs);
    EXPECT_STREQ("b+1", rhs);
    EXPECT_EQ(NULL_TAG, exp);
    ZY_free(lhs);
    ZY_free(rhs);
}

TEST_F(ZyTest, DissectOfNoTextGivesTwoEmptyStrings) {
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        char* lhs = nullptr;
        char* rhs = nullptr;
        zy_tag_t exp = 9;
        EXPECT_EQ(875013, ZY_MODL_dissect_exp_string(text, &lhs, &rhs, &exp));
        ASSERT_NE(nullptr, lhs);
        ASSERT_NE(nullptr, rhs);
        EXPECT_STREQ("", lhs);
        EXPECT_STREQ("", rhs);
        EXPECT_EQ(NULL_TAG, exp);
        ZY_free(lhs);
        ZY_free(rhs);
    }
}

}  // namespace
}  // namespace zyt_exp_dissect_test
