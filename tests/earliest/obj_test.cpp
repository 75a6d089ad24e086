// Object type inquiry at the earliest interface level: the host's type and
// subtype as they are (no display entity of references, no smart-container
// subtype, no refined subtype), and nothing preset on failure.
#include <gtest/gtest.h>

#include "fixture.h"
#include "zy_obj.h"

namespace zyt_obj_test {

TEST_F(ZyTest, EarliestObjTypeIsTheHostsAsItIs) {
    zy_tag_t shown = HOST_TEST_create_object(70, 2);
    zy_tag_t ref = HOST_TEST_create_object(100, 10);
    HOST_TEST_object_facts_s f{};
    f.own_subtype = 42;
    f.display_entity = shown;
    ASSERT_EQ(0, HOST_TEST_set_object_facts(ref, &f));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(ref, &type, &subtype));
    EXPECT_EQ(100, type);
    EXPECT_EQ(10, subtype);
}

TEST_F(ZyTest, EarliestObjTypeOfAnUntypedObjectLeavesOutputs) {
    int type = 7, subtype = 8;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_type_and_subtype(HOST_TEST_create_untyped_object(), &type, &subtype));
    EXPECT_EQ(7, type);
    EXPECT_EQ(8, subtype);
}

TEST_F(ZyTest, EarliestObjCodeTextsAreRegistered) {
    EXPECT_EQ("Object has no name assigned to it", fail_text(1155001));
    EXPECT_EQ("Input parameter must be a point (ZY_point_type)", fail_text(1480000));
    EXPECT_EQ("Cannot edit a smart object", fail_text(1995000));
}
}  // namespace zyt_obj_test
