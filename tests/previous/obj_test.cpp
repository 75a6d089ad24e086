// Object type inquiry at the previous interface level: no display entity of
// references and no smart-container subtype; type and subtype are still
// preset to -1 and subtype 10 of type 100 is still refined by the object.
#include <gtest/gtest.h>

#include "fixture.h"
#include "zy_obj.h"

namespace zyt_obj_test {

TEST_F(ZyTest, PreviousObjTypeIgnoresTheDisplayEntityOfAReference) {
    zy_tag_t shown = HOST_TEST_create_object(70, 2);
    zy_tag_t ref = HOST_TEST_create_object(5, 0);
    HOST_TEST_object_facts_s f{};
    f.display_entity = shown;
    ASSERT_EQ(0, HOST_TEST_set_object_facts(ref, &f));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(ref, &type, &subtype));
    EXPECT_EQ(5, type);
    EXPECT_EQ(0, subtype);
}

TEST_F(ZyTest, PreviousObjTypeKeepsTheHostSubtypeOfASmartContainer) {
    zy_tag_t tag = HOST_TEST_create_object(113, 9);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(tag, &type, &subtype));
    EXPECT_EQ(113, type);
    EXPECT_EQ(9, subtype);
}

TEST_F(ZyTest, PreviousObjTypeRefinesAndPresets) {
    zy_tag_t tag = HOST_TEST_create_object(100, 10);
    HOST_TEST_object_facts_s f{};
    f.own_subtype = 42;
    ASSERT_EQ(0, HOST_TEST_set_object_facts(tag, &f));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(tag, &type, &subtype));
    EXPECT_EQ(42, subtype);
    type = subtype = 7;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_type_and_subtype(HOST_TEST_create_untyped_object(), &type, &subtype));
    EXPECT_EQ(-1, type);
    EXPECT_EQ(-1, subtype);
}
}  // namespace zyt_obj_test
