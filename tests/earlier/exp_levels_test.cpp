// Expressions at the earlier levels: a feature's expressions are only its
// own system expressions, and the assignment text still fits the caller's
// buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/exp/exp.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_modl_exp.h"

namespace zyt_exp_levels_test {

namespace {

class EarlierExpTest : public NewPartTest {};

TEST_F(EarlierExpTest, ExpressionsOfAFeatureAreItsSystemExpressionsOnly) {
    zy_tag_t f = HOST_TEST_create_object(205, 0, part_);
    zy_tag_t len = EXP::create_named(part_, "len", "10");
    zy_tag_t own = EXP::create_system(part_, "len*2", "mm", f);
    EXP::add_feature(len, f);
    int n = 0;
    zy_tag_t* exps = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(f, &n, &exps));
    ASSERT_EQ(1, n);
    EXPECT_EQ(own, exps[0]);
    ZY_free(exps);
}

TEST_F(EarlierExpTest, TheAssignmentTextIsCutToTheBuffer) {
    std::string text = "b=1";
    while (text.size() < 300) text += "+1";
    ASSERT_EQ(0, ZY_MODL_create_exp(text.c_str()));
    char buf[300];
    std::memset(buf, 'x', sizeof buf);
    ASSERT_EQ(0, ZY_MODL_ask_exp("b", buf));
    EXPECT_EQ(text.substr(0, 256), buf);
    EXPECT_EQ('x', buf[257]);
}

}  // namespace
}  // namespace zyt_exp_levels_test
