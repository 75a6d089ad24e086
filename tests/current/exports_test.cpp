// The current level's library carries every export of the runtime, and
// keeps its internals to itself.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_exports_test {

class CurrentExport : public ::testing::TestWithParam<const char*> {};
TEST_P(CurrentExport, IsPresent) { EXPECT_TRUE(level_exports(GetParam())) << GetParam(); }
INSTANTIATE_TEST_SUITE_P(Runtime, CurrentExport,
                         ::testing::Values("ZY_initialize", "ZY_initialize_dm", "ZY_terminate", "ZY_is_initialized",
                                           "ZY__set_custom_app_open", "ZY_sys_exit", "SYS_init_extzyapi",
                                           "SYS_init_zyapi_run_journal", "JAM_start_zy_call", "JAM_end_zy_call",
                                           "ZY_get_fail_message", "zq4599", "ZY_allocate_memory",
                                           "ZY_reallocate_memory", "ZY_free", "ZY_free_string_array",
                                           "ZY_ask_retiring_flag", "ZY_set_function_called", "ZY_set_retiring_flag",
                                           "ZY_UTIL__set_undo_mark", "ZY_UTIL__delete_undo_mark",
                                           "ZY_UTIL__undo_to_mark", "ZY_UTIL__ask_caller_name"));
// The numbered routines under their plain names.
INSTANTIATE_TEST_SUITE_P(Numbered, CurrentExport,
                         ::testing::Values("zq6560", "zy0103", "zy0302", "zy027s", "zy0504x", "zy0592", "zy4569",
                                           "zy4630", "zy0235"));

class InternalName : public ::testing::TestWithParam<const char*> {};
TEST_P(InternalName, IsNotExported) { EXPECT_FALSE(level_exports(GetParam())) << GetParam(); }
INSTANTIATE_TEST_SUITE_P(Runtime, InternalName,
                         ::testing::Values("_Z24ZY__register_error_tablev", "_Z16ZY__init_modulesv",
                                           "_Z30ZY_UTIL__report_retiring_callsv"));
// The earliest level's aliases stay local at this level.
INSTANTIATE_TEST_SUITE_P(Numbered, InternalName,
                         ::testing::Values("zy4630_", "zy0592_", "zy027s_", "zy0235_"));
// What only the earlier levels carry: the drawing upgrade, the 2D import,
// the weld layer's reference-attribute helper, the attribute searches and
// additions.
INSTANTIATE_TEST_SUITE_P(EarlierLevels, InternalName,
                         ::testing::Values("ZY_DRAW_upgrade_drawings", "ZY_KZ2D_import_file",
                                           "ZY_WELD__get_exp_name_from_ref_attr", "zq5109", "zq5113", "zq5101",
                                           "zq5123"));
}  // namespace zyt_exports_test
