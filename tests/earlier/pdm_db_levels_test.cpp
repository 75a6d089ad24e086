// The PDM database at the earlier levels: which exports each level has, and
// the exports that both have working in a managed session (at the earliest
// level in that level's own frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "level_exports.h"
#include "managed_session.h"
#include "zy_qvmgr.h"

namespace zyt_pdm_db_levels_test {

namespace {

// Only the current level has these.
const char* const kCurrentOnly[] = {"ZY_QVMGR_refresh_assy_pdi_date", "ZY_start_arinteg_statistics",
                                    "ZY_end_arinteg_statistics", "ZY_report_arinteg_statistics",
                                    "ZY_ask_session_arinteg_statistics", "ZY_LX_QVMGR_initialize_import"};
// The earliest level lacks these too.
const char* const kNotEarliest[] = {
    "ZY_QVMGR_ask_family_member_handles", "ZY_QVMGR_ask_partrev_part_tag", "ZY_QVMGR_save_precise_assembly",
    "ZY_QVMGR_create_component_part", "ZY_QVMGR_reg_saveas_dataset_info", "ZY_QVMGR_ask_saveas_dataset_info",
    "ZY_QVMGR_reg_new_alternate_part_no", "ZY_QVMGR_ask_new_alternate_part_no", "ZY_QVMGR_list_parts_in_folder",
    "ZY_QVMGR_find_configured_rev", "ZY_QVMGR_list_id_display_rules", "ZY_QVMGR_ask_id_display_rule",
    "ZY_QVMGR_set_id_display_rule", "ZY_QVMGR_list_contexts", "ZY_QVMGR_list_id_types",
    "ZY_QVMGR_assign_alternate_part_id", "ZY_QVMGR_validate_alternate_part_id", "ZY_QVMGR_attach_alternate",
    "ZY_QVMGR_add_product_assembly_part", "ZY_QVMGR_remove_product_assembly_part"};
// Every level has these.
const char* const kEveryLevel[] = {
    "ZY_QVMGR_ask_part_tag", "ZY_QVMGR_list_part_revisions", "ZY_QVMGR_ask_dependent_files",
    "ZY_QVMGR_new_part_from_template", "ZY_QVMGR_reg_new_part_no", "ZY_QVMGR_set_clone_auto_trans",
    "ZY_QVMGR_ask_root_folder", "ZY_QVMGR_set_default_folder", "ZY_QVMGR_ask_configured_rev",
    "ZY_QVMGR_set_variant_configurations_for_load", "ZY_QVMGR_find_product_assemblies",
    "ZY_QVMGR_invoke_pdm_server", "ZY_QVMGR_set_dialog_display", "ZY_LX_QVMGR_ask_user_dfa_classes",
    "ZY_QVMGR_LX_export_dfa_in_part", "ZY_QVMGR_LX__perform_export_dfa"};

bool earliest() { return !level_exports("ZY_QVMGR_decode_part_file_name"); }

}  // namespace

TEST(PdmDbLevels, ExportsOfThisLevel) {
    for (const char* name : kCurrentOnly) EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : kNotEarliest) EXPECT_EQ(!earliest(), level_exports(name)) << name;
    for (const char* name : kEveryLevel) EXPECT_TRUE(level_exports(name)) << name;
}

class PdmDbLevelsSession : public zytest::ManagedSessionTest {};

TEST_F(PdmDbLevelsSession, PartsRevisionsAndFoldersWork) {
    zy_tag_t loaded = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new("LV;A", ZY_PART_METRIC, &loaded));
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_part_tag("LV", &part));
    int n = 0;
    zy_tag_t* revisions = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_list_part_revisions(part, &n, &revisions));
    ASSERT_EQ(1, n);
    char id[ZY_QVMGR_REVISION_SIZE];
    EXPECT_EQ(0, ZY_QVMGR_ask_part_revision_id(revisions[0], id));
    EXPECT_STREQ("A", id);
    ZY_free(revisions);
    char number[ZY_QVMGR_PART_NUMBER_SIZE] = "x";
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_TAG, ZY_QVMGR_ask_part_number(0, number)) << "the code through this level's frame";
    EXPECT_STREQ("", number);
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOLDER, ZY_QVMGR_set_default_folder(part));
}

}  // namespace zyt_pdm_db_levels_test
