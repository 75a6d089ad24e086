// User-defined objects at the earlier levels: which exports each level
// lacks (really absent from its library), and that what exists works the
// same, the double lists through the host operations of the level.
#include <dlfcn.h>

#include <vector>

#include "legacy_routines.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_udobj.h"

namespace zyt_udobj_levels_test {

namespace {
bool earliest() { return zytest::underscored_names(); }

TEST(UdobjLevels, ExportsTheLevelLacksAreAbsent) {
    for (const char* name : {"ZY_UDOBJ_register_suppress_cb", "ZY_UDOBJ_register_screen_size_fit_cb"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_UDOBJ_register_edit_cb", "ZY_UDOBJ_register_is_occurrenceable_cb",
                             "ZY_UDOBJ_ask_class_id_of_name", "ZY_UDOBJ_set_query_class_id",
                             "ZY_UDOBJ_set_user_warn_flag"})
        EXPECT_EQ(!earliest(), level_exports(name)) << name;
    for (const char* name : {"ZY_VDAC_load_ceo", "ZY_VDAC_free_ceo", "ZY_VDAC_ask_class_info",
                             "ZY_VDAC_ask_cckey_comply_errors", "ZY_VDAC_ask_cckey_fo_list",
                             "ZY_VDAC_delete_list_members", "ZY_VDAC_ask_fo_list", "ZY_VDAC_ask_log_text_list",
                             "ZY_VDAC_ask_fo_comply_errors", "ZY_VDAC_ask_fo_neighbors"})
        EXPECT_EQ(!earliest(), level_exports(name)) << name;
    for (const char* name : {"ZY_UDOBJ_create_class", "ZY_UDOBJ_register_delete_cb", "ZY_UDOBJ_add_volumes",
                             "ZY_UDOBJ_is_owned", "zq6570", "zq6573", "zq6578", "zq6582"})
        EXPECT_TRUE(level_exports(name)) << name;
    EXPECT_EQ(earliest(), level_exports("zy6586_"));
    EXPECT_EQ(!earliest(), level_exports("zy6586"));
}

using UdobjEarlier = NewPartTest;

TEST_F(UdobjEarlier, DoublesAndTheGenericEntity) {
    ZY_UDOBJ_class_t id = 0;
    ASSERT_EQ(0, ZY_UDOBJ_create_class("EARLIER", nullptr, &id));
    zy_tag_t u = NULL_TAG;
    ASSERT_EQ(0, ZY_UDOBJ_create_udo(id, &u));
    const double v[] = {1, 2}, w[] = {3, 4};
    ASSERT_EQ(0, ZY_UDOBJ_add_volumes(u, 2, v));
    ASSERT_EQ(0, ZY_UDOBJ_edit_volumes(u, w));
    ZY_UDOBJ_all_data_t d;
    ASSERT_EQ(0, ZY_UDOBJ_ask_udo_data(u, &d));
    ASSERT_EQ(2, d.num_volumes);
    EXPECT_EQ(4.0, d.volumes[1]);
    EXPECT_EQ(0, d.num_doubles);
    ASSERT_EQ(0, ZY_UDOBJ_free_udo_data(&d));

    const double origin[3] = {0, 0, 1e19};
    zy_tag_t g = NULL_TAG;
    ASSERT_EQ(0, zq6570(9, origin, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &g));
    auto status_routine = ZY_LEGACY_ROUTINE(zy6586);
    ASSERT_NE(nullptr, status_routine);
    int status = 8, result = -1;
    status_routine(&g, &status, &result);
    EXPECT_EQ(2, result);
    status = 3;
    status_routine(&g, &status, &result);
    EXPECT_EQ(0, result);
}
}  // namespace
}  // namespace zyt_udobj_levels_test
