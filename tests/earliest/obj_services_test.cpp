// The object services at the earliest level: fewer exports, colour 11 for
// colours outside the palette, the older undo mark defaults and no undo
// callback log lines.
#include <string>

#include "level_exports.h"
#include "object_fixture.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_obj_services_test {

namespace {
using EarliestObjects = ObjectTest;

TEST(EarliestObjectExports, Absent) {
    for (const char* name : {"ZY_OBJ_set_layer_allow_hidden", "ZY_OBJ_ask_translucency", "ZY_OBJ_set_translucency",
                             "ZY_GROUP_ask_all_owning_groups", "ZY_GROUP_del_member_with_refresh",
                             "ZY_GROUP_is_unique_membership_group", "ZY_GROUP_set_unique_membership",
                             "ZY_GROUP_set_non_unique_membership"})
        EXPECT_FALSE(level_exports(name)) << name;
}

TEST_F(EarliestObjects, ColourOutsideThePaletteIsEleven) {
    zy_tag_t line = make(3);
    ASSERT_EQ(0, HOST_TEST_set_raw_display(line, 1, 999, 0, 1));
    ZY_OBJ_disp_props_t p;
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(line, &p));
    EXPECT_EQ(11, p.color);
}

TEST_F(EarliestObjects, OlderMarkDefaults) {
    ZY_UNDO_mark_t m = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(2, nullptr, &m)) << "visibility 2 is accepted";
    ASSERT_EQ(1u, HOST_TEST_undo_mark_names().size());
    EXPECT_EQ("QV Open User Mark", HOST_TEST_undo_mark_names()[0]);
}

TEST_F(EarliestObjects, CallbacksWriteNoLogLines) {
    HOST_TEST_capture_log(1);
    int id = 0;
    ASSERT_EQ(0, ZY_UNDO_register_misc_cb(0, 0, 2, [](int, void*) { return 0; }, nullptr, &id));
    ASSERT_EQ(0, ZY_UNDO_unregister_misc_cb(id));
    ASSERT_EQ(0, ZY_UNDO_delete_all_misc_cbs());
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ(std::string::npos, log.find("KZ Open"));
}
}  // namespace
}  // namespace zyt_obj_services_test
