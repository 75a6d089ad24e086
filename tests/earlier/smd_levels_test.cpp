// The older sheet-metal application at the earlier levels: every ZY_SMD
// export is there, the started state behaves as at the current level, and
// host failures come back as codes through each level's frame.
#include <string>

#include "fixture.h"
#include "level_exports.h"
#include "temp_dir.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_smd.h"

namespace zyt_smd_levels_test {

namespace {

const char* const kSmdExports[] = {
    "ZY_SMD_initialize", "ZY_SMD_terminate", "ZY_SMD_is_initialized", "ZY_SMD_create_flat_pattern",
    "ZY_SMD_update_flat_pattern", "ZY_SMD_delete_flat_pattern", "ZY_SMD_ask_flat_pattern", "ZY_SMD_ask_fp_faces",
    "ZY_SMD_ask_fp_add_curves", "ZY_SMD_ask_bend_lines", "ZY_SMD_ask_bend_tan_lines", "ZY_SMD_ask_contour_lines",
    "ZY_SMD_ask_formblk_lines", "ZY_SMD_ask_fp_children", "ZY_SMD_ask_fp_parent", "ZY_SMD_create_form_tbl",
    "ZY_SMD_ask_form_tbl", "ZY_SMD_clear_form_tbl", "ZY_SMD_ask_form_tbl_current_seq", "ZY_SMD_ask_form_tbl_count",
    "ZY_SMD_ask_form_tbl_data", "ZY_SMD_create_bend_sequence", "ZY_SMD_delete_bend_sequence",
    "ZY_SMD_ask_bend_seq_rec_data", "ZY_SMD_ask_bend_seq_tbl_data", "ZY_SMD_create_pip_node", "ZY_SMD_edit_pip_node",
    "ZY_SMD_ask_pip_node_data", "ZY_SMD_ask_child_pip_nodes", "ZY_SMD_delete_pip_node", "ZY_SMD_execute_pip_node",
    "ZY_SMD_exec_sequence", "ZY_SMD_exec_formed", "ZY_SMD_exec_unformed", "ZY_SMD_ask_general_prefs",
    "ZY_SMD_set_general_prefs", "ZY_SMD_ask_fp_prefs", "ZY_SMD_set_fp_prefs", "ZY_SMD_create_representation",
    "ZY_SMD_delete_representation", "ZY_SMD_load_standards", "ZY_SMD_ask_standards", "ZY_SMD_chk_entire_part_stds",
    "ZY_SMD_chk_feature_stds", "ZY_SMD_free_std_results", "ZY_SMD_free_std_chk_results", "ZY_SMD_ask_bend_line_data",
    "ZY_SMD_ask_formable_feats", "ZY_SMD_eval_trim_angles"};

class SmdLevels : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(temp_.ok());
        ASSERT_EQ(0, ZY_PART_new(temp_.file("part.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    void TearDown() override {
        if (ZY_SMD_is_initialized()) ZY_SMD_terminate();
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    zytest::TempDir temp_{"zy_smd_levels"};
    zy_tag_t part_ = NULL_TAG;
};

}  // namespace

TEST_F(SmdLevels, EveryExportIsThere) {
    EXPECT_EQ(49u, sizeof kSmdExports / sizeof kSmdExports[0]);
    for (const char* name : kSmdExports) EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(SmdLevels, StateAndFailures) {
    EXPECT_EQ(ZY_SMD_ERR_NOT_STARTED, ZY_SMD_terminate());
    HOST_TEST_fail_service("SMDFLAT_init_module", 2345, 1);
    EXPECT_EQ(2345, ZY_SMD_initialize());
    EXPECT_EQ(0, ZY_SMD_is_initialized());
    ASSERT_EQ(0, ZY_SMD_initialize());
    EXPECT_EQ(1, ZY_SMD_is_initialized());
    // A tag that is no flat pattern; a table of the wrong type.
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("2")};
    zy_tag_t block = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &block));
    EXPECT_EQ(1105004, ZY_SMD_delete_flat_pattern(block));
    EXPECT_EQ(ZY_SMD_ERR_WRONG_TABLE, ZY_SMD_clear_form_tbl(block));
    EXPECT_EQ(0, ZY_SMD_terminate());
    EXPECT_EQ(ZY_SMD_ERR_NOT_STARTED, ZY_SMD_terminate());
}

}  // namespace zyt_smd_levels_test
