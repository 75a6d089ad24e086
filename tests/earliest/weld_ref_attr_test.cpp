// The earliest level's weld helper: the expression behind a reference
// attribute.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/testing.h"
#include "object_fixture.h"
#include "zy_attr.h"
#include "zy_curve.h"
#include "zy_modl_exp.h"
#include "zy_weld.h"

namespace zyt_weld_ref_attr_test {

class WeldRefAttr : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        ZY_CURVE_line_t l = {{0, 0, 0}, {10, 0, 0}};
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &object_));
        ASSERT_EQ(0, ZY_MODL_create_exp_tag("w_len=12.5", &exp_));
    }
    void assign(const char* title, int type, const char* text) {
        ZY_ATTR_value_t v{};
        v.type = type;
        v.value.string = const_cast<char*>(text);
        ASSERT_EQ(0, ZY_ATTR_assign(object_, title, v));
    }
    zy_tag_t object_ = NULL_TAG, exp_ = NULL_TAG;
};

TEST_F(WeldRefAttr, AReferenceAttributeGivesItsExpression) {
    assign("LENGTH", ZY_ATTR_reference, "w_len");
    char name[ZY_WELD_EXP_NAME_SIZE + 4];
    std::memset(name, '#', sizeof name);
    zy_tag_t exp = NULL_TAG;
    ASSERT_EQ(0, ZY_WELD__get_exp_name_from_ref_attr(object_, "LENGTH", name, &exp));
    EXPECT_STREQ("w_len", name);
    EXPECT_EQ(exp_, exp);
}

TEST_F(WeldRefAttr, WhatIsNoReferenceToAnExpressionWritesNothing) {
    assign("PLAIN", ZY_ATTR_string, "w_len");
    assign("DANGLING", ZY_ATTR_reference, "no_such_exp");
    struct Case {
        const char* what;
        zy_tag_t object;
        const char* title;
        int code;
    } cases[] = {{"object 0", NULL_TAG, "LENGTH", 1105004},
                 {"no attribute of the title", object_, "LENGTH", 1510002},
                 {"a plain string", object_, "PLAIN", 1510002},
                 {"a reference to no expression", object_, "DANGLING", 1050007}};
    for (const Case& c : cases) {
        char name[ZY_WELD_EXP_NAME_SIZE] = "kept";
        zy_tag_t exp = 77;
        EXPECT_EQ(c.code, ZY_WELD__get_exp_name_from_ref_attr(c.object, c.title, name, &exp)) << c.what;
        EXPECT_STREQ("kept", name) << c.what;
        EXPECT_EQ(77u, exp) << c.what;
    }
    char name[ZY_WELD_EXP_NAME_SIZE];
    zy_tag_t exp = NULL_TAG;
    EXPECT_EQ(1105005, ZY_WELD__get_exp_name_from_ref_attr(object_, nullptr, name, &exp));
    EXPECT_EQ(1105006, ZY_WELD__get_exp_name_from_ref_attr(object_, "PLAIN", nullptr, &exp));
    EXPECT_EQ(1105007, ZY_WELD__get_exp_name_from_ref_attr(object_, "PLAIN", name, nullptr));
    HOST_TEST_error_handlers_s h{};
    HOST_TEST_ask_error_handlers(&h);
    EXPECT_EQ(0, h.live);
}

TEST(WeldRefAttrUninitialised, NotInitialised) {
    char name[ZY_WELD_EXP_NAME_SIZE];
    zy_tag_t exp = NULL_TAG;
    EXPECT_EQ(1105000, ZY_WELD__get_exp_name_from_ref_attr(NULL_TAG, "T", name, &exp));
}

}  // namespace zyt_weld_ref_attr_test
