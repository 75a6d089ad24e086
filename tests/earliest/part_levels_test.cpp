// The part exports of the earliest level: open, create, save and close, but
// not the write-state, save-work-only, load-status release, piece-part,
// file-display-name and modified-flag exports, nor the import of transmit
// and VERDEX files.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"
#include "zy_part.h"

namespace zyt_part_levels_test {

TEST(PartEarliest, ExportsOfThisLevel) {
    ASSERT_EQ(0, ZY_is_initialized());  // the level's library is loaded
    for (const char* name : {"ZY_PART_new", "ZY_PART_open", "ZY_PART_open_quiet", "ZY_PART_save", "ZY_PART_save_as",
                             "ZY_PART_save_all", "ZY_PART_close", "ZY_PART_close_all", "ZY_PART_ask_units",
                             "ZY_PART_name_for_display", "ZY_PART_rename", "ZY_PART_import", "ZY_PART_export",
                             "ZY_PART_update_family_instance", "zq5000", "ZY_PART_ask_nth_history",
                             "ZY_XS_extract_spreadsheet", "ZY_XS_store_spreadsheet", "ZY_ZENTA_migrate",
                             "ZY_ZENTA_set_migration_session_options", "ZY_ZENTA_initialize_migration_session_options",
                             "ZY_ZENTA_initialize_migration_options", "ZY_ZENTA_free_migration_error"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
    for (const char* name : {"ZY_PART_check_part_writable", "ZY_PART_evaluate_write_state", "ZY_PART_save_work_only",
                             "ZY_PART_free_load_status", "ZY_PART_clear_modified", "ZY_PART_set_modified",
                             "ZY_PART_ask_enforce_piece_part", "ZY_PART_set_enforce_piece_part",
                             "ZY_PART_file_name_for_display", "ZY_PART_import_xt_hidden", "ZY_PART_import_verdex",
                             "ZY_PART_ask_part_history_with_rename_info", "ZY_PART_ask_last_modified_version",
                             "ZY_PART_ask_minor_version", "ZY_PART_ask_lvf_info_of_part", "ZY_PART_update_lvf_brep",
                             "ZY_PART_update_lvf_facets", "ZY_ZENTA_set_migration_session_options_from_file",
                             "ZY_ZENTA_ask_migration_info_from_part", "ZY_ZENTA_free_migration_info",
                             "ZY_ZENTA_cleanup_migration_data_from_part", "ZY_ZENTA_set_empty_part_info",
                             "ZY_ZENTA_set_zenta_release_info", "ZY_ZENTA_set_migration_progress_listener_info",
                             "ZY_ZENTA_set_item_guid_map", "ZY_QVVERDEX_ANN3D_export_doc", "ZY_QVVERDEX_ANN3D_export_handler",
                             "ZY_QVVERDEX_ANN3D_resolve_attribute", "ZY_QVVERDEX_ANN3D_is_body_visible_in_view",
                             "ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name"})
        EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}
}  // namespace zyt_part_levels_test
