// The earlier levels' working inquiry of a clone part's attribute values.
#define ZY_EARLIER_LEVEL 1
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "temp_dir.h"
#include "zy_attr.h"
#include "zy_clone.h"
#include "zy_part.h"

namespace zyt_clone_attr_values_test {

namespace {

class EarlierCloneAttributes : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        file_ = dir_.file("p.prt");
        zy_tag_t part = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(file_.c_str(), ZY_PART_METRIC, &part));
        zy_tag_t attr_obj = NULL_TAG;
        ASSERT_EQ(0, ZY_ATTR_ask_part_attribute(&attr_obj));
        ZY_ATTR_value_t v{};
        v.type = 5;
        char text[] = "steel";
        v.value.string = text;
        ASSERT_EQ(0, ZY_ATTR_assign(attr_obj, "MATERIAL", v));
        v = ZY_ATTR_value_t{};
        v.type = 1;
        v.value.integer = 42;
        ASSERT_EQ(0, ZY_ATTR_assign(attr_obj, "COUNT", v));
        ASSERT_EQ(0, ZY_PART_save());
        ZY_PART_close_all();
    }
    void TearDown() override {
        ZY_CLONE_terminate();
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    zytest::TempDir dir_{"zy_clone_attr"};
    std::string file_;
};

TEST_F(EarlierCloneAttributes, TitlesAndValuesAsTexts) {
    int count = -1;
    char** titles = nullptr;
    char** values = nullptr;
    EXPECT_EQ(ZY_CLONE_ERR_NOT_INITIALISED, ZY_CLONE_ask_attribute_values(file_.c_str(), &count, &titles, &values));
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    EXPECT_EQ(ZY_CLONE_ERR_NO_SUCH_PART, ZY_CLONE_ask_attribute_values("other.prt", &count, &titles, &values));
    ASSERT_EQ(0, ZY_CLONE_add_part(file_.c_str()));
    EXPECT_EQ(1105005, ZY_CLONE_ask_attribute_values(file_.c_str(), nullptr, &titles, &values));
    ASSERT_EQ(0, ZY_CLONE_ask_attribute_values(file_.c_str(), &count, &titles, &values));
    ASSERT_EQ(2, count);
    EXPECT_STREQ("MATERIAL", titles[0]);
    EXPECT_STREQ("steel", values[0]);
    EXPECT_STREQ("COUNT", titles[1]);
    EXPECT_STREQ("42", values[1]);
    ZY_free_string_array(count, titles);
    ZY_free_string_array(count, values);
}

TEST(EarlierCloneAttributesState, NotInitialisedFirst) {
    int count = 0;
    char** titles = nullptr;
    char** values = nullptr;
    EXPECT_EQ(1105000, ZY_CLONE_ask_attribute_values("p.prt", &count, &titles, &values));
}

}  // namespace
}  // namespace zyt_clone_attr_values_test
