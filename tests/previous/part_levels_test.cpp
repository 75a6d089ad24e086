// The part exports of the previous level: all of open, create, save and
// close, import of part and VERDEX files; not the two modified-flag
// setters nor the import of transmit files.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"
#include "temp_dir.h"
#include "zy_part.h"

namespace zyt_part_levels_test {

TEST(PartPrevious, ExportsOfThisLevel) {
    ASSERT_EQ(0, ZY_is_initialized());  // the level's library is loaded
    for (const char* name : {"ZY_PART_new", "ZY_PART_open", "ZY_PART_check_part_writable", "ZY_PART_save_work_only",
                             "ZY_PART_free_load_status", "ZY_PART_evaluate_write_state",
                             "ZY_PART_ask_enforce_piece_part", "ZY_PART_file_name_for_display", "ZY_PART_import",
                             "ZY_PART_import_verdex", "ZY_PART_update_family_instance", "zq5003",
                             "ZY_PART_ask_part_history_with_rename_info", "ZY_PART_ask_last_modified_version",
                             "ZY_PART_ask_lvf_info_of_part", "ZY_PART_update_lvf_brep", "ZY_PART_update_lvf_facets",
                             "ZY_XS_extract_spreadsheet", "ZY_XS_store_spreadsheet", "ZY_ZENTA_set_item_guid_map",
                             "ZY_ZENTA_set_migration_progress_listener_info", "ZY_QVVERDEX_ANN3D_export_doc",
                             "ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
    for (const char* name : {"ZY_PART_clear_modified", "ZY_PART_set_modified", "ZY_PART_import_xt_hidden",
                             "ZY_PART_ask_minor_version"})
        EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

class PartPreviousTest : public ZyTest {};

TEST_F(PartPreviousTest, CreateSaveAndReopen) {
    zytest::TempDir dir("zy_part_prev");
    ASSERT_TRUE(dir.ok());
    std::string file = dir.file("p.prt");
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_ENGLISH, &part));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part, &ls));
    int units = 0;
    EXPECT_EQ(0, ZY_PART_ask_units(part, &units));
    EXPECT_EQ(ZY_PART_ENGLISH, units);
    EXPECT_EQ(0, ZY_PART_free_load_status(&ls));
    EXPECT_EQ(0, ZY_PART_close_all());
}
}  // namespace zyt_part_levels_test
