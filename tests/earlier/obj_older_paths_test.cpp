// What the object services do differently at both earlier levels: the
// older attribute path (no locking, no ownership rule, no element titles of
// its own) and category names in capitals without blanks.
#include <cstring>
#include <string>

#include "level_exports.h"
#include "object_fixture.h"
#include "zy_attr.h"
#include "zy_layer.h"
#include "zy_obj.h"

namespace zyt_obj_older_paths_test {

namespace {
using EarlierObjects = ObjectTest;

ZY_ATTR_value_t number(int i) {
    ZY_ATTR_value_t v;
    v.type = ZY_ATTR_integer;
    v.value.integer = i;
    return v;
}

TEST(EarlierObjectExports, NoLockingAndNoReferenceStrings) {
    for (const char* name : {"ZY_ATTR_set_locked", "ZY_ATTR_ask_locked", "ZY_ATTR_read_reference_string"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_ATTR_assign", "ZY_ATTR_cycle", "ZY_OBJ_set_name", "ZY_LAYER_create_category",
                             "ZY_GROUP_create_group", "ZY_UNDO_set_mark", "ZY_OBJ_delete_object"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(EarlierObjects, AttributesTakeTheOlderPath) {
    zy_tag_t o = make(3);
    ASSERT_EQ(0, ZY_ATTR_assign(o, "SYS", number(1)));
    ASSERT_EQ(0, HOST_TEST_set_attribute_flags(o, "SYS", 1, 0, 0, 0));
    EXPECT_EQ(0, ZY_ATTR_assign(o, "SYS", number(2))) << "no ownership rule";
    EXPECT_EQ(1105034, ZY_ATTR_assign(o, std::string(51, 't').c_str(), number(1)));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_ATTR_assign(o, nullptr, number(1)));
    ASSERT_EQ(0, HOST_TEST_add_attribute_description(o, "ARR", 1, 1));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "ARR[1]", number(5)));
    int tt = 0;
    ASSERT_EQ(0, ZY_ATTR_find_attribute(o, ZY_ATTR_any, "ARR[1]", &tt));
    EXPECT_EQ(ZY_ATTR_integer, tt) << "the whole title names an attribute of its own";
    ASSERT_EQ(0, HOST_TEST_set_attribute_flags(o, "SYS", 0, 0, 1, 1));
    EXPECT_EQ(1105036, ZY_ATTR_delete(o, ZY_ATTR_integer, "SYS"));
    EXPECT_EQ(1105036, ZY_ATTR_delete_all(o, ZY_ATTR_integer));
}

TEST_F(EarlierObjects, CategoryNamesAreCapitalsWithoutBlanks) {
    ZY_LAYER_category_info_t info;
    std::memset(&info, 0, sizeof info);
    std::strcpy(info.name, "lower");
    zy_tag_t cat = NULL_TAG;
    ASSERT_EQ(0, ZY_LAYER_create_category(&info, &cat));
    ZY_LAYER_category_info_t out;
    ASSERT_EQ(0, ZY_LAYER_ask_category_info(cat, &out));
    EXPECT_STREQ("LOWER", out.name);
    std::strcpy(info.name, "with blank");
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_create_category(&info, &cat));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LAYER_edit_category_name(cat, "a b"));
    EXPECT_EQ(0, ZY_LAYER_edit_category_name(cat, "renamed"));
    ASSERT_EQ(0, ZY_LAYER_ask_category_info(cat, &out));
    EXPECT_STREQ("RENAMED", out.name);
}
}  // namespace
}  // namespace zyt_obj_older_paths_test
