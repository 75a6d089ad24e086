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

// The walk of attributes keeps its position in the caller's index at these
// levels too: two objects walked a step each in turn each end, and a walk
// of strings passes over a reference.
TEST_F(EarlierObjects, AttributeWalksGoOnSideBySide) {
    const zy_tag_t a = make(3), b = make(3);
    for (zy_tag_t o : {a, b}) {
        ASSERT_EQ(0, ZY_ATTR_assign(o, "A", number(1)));
        ASSERT_EQ(0, ZY_ATTR_assign(o, "B", number(2)));
    }
    char s1[] = "one", r[] = "ref", s2[] = "two";
    ZY_ATTR_value_t t;
    t.type = ZY_ATTR_string;
    t.value.string = s1;
    ASSERT_EQ(0, ZY_ATTR_assign(b, "S1", t));
    t.type = ZY_ATTR_reference;
    t.value.reference = r;
    ASSERT_EQ(0, ZY_ATTR_assign(b, "R", t));
    t.type = ZY_ATTR_string;
    t.value.string = s2;
    ASSERT_EQ(0, ZY_ATTR_assign(b, "S2", t));

    char title[ZY_ATTR_MAX_TITLE_LEN + 1], buf[ZY_ATTR_MAX_STRING_LEN + 1];
    ZY_ATTR_value_t v;
    int ia = 0, ib = 0;
    std::string seen_a, seen_b;
    for (int step = 0; step < 10 && (step == 0 || ia || ib); ++step) {
        if (step == 0 || ia) {
            ASSERT_EQ(0, ZY_ATTR_cycle(a, &ia, ZY_ATTR_integer, title, &v));
            if (ia) seen_a += title;
        }
        if (step == 0 || ib) {
            ASSERT_EQ(0, ZY_ATTR_cycle(b, &ib, ZY_ATTR_integer, title, &v));
            if (ib) seen_b += title;
        }
    }
    EXPECT_EQ(0, ia);
    EXPECT_EQ(0, ib);
    EXPECT_EQ("AB", seen_a);
    EXPECT_EQ("AB", seen_b);

    std::string strings;
    int is = 0;
    do {
        v.value.string = buf;
        ASSERT_EQ(0, ZY_ATTR_cycle(b, &is, ZY_ATTR_string, title, &v));
        if (is) strings += std::string(title) + "=" + buf + " ";
    } while (is && strings.size() < 100);
    EXPECT_EQ("S1=one S2=two ", strings);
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
