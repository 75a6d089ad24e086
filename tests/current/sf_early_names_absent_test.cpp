// The earlier levels' finite-element families (cases, loads by type code,
// fatigue cases, solver runs, sections by type code) and the earliest
// level's own exports are absent from the current level's library (the
// combined load cases are there as stubs: sf_adapt_test.cpp).
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_sf_early_names_absent_test {

TEST(SfEarlierNames, AbsentFromTheCurrentLevel) {
    for (const char* name :
         {"ZY_SF_locate_all_lbc_cases", "ZY_SF_copy_lbc_to_case", "ZY_SF_add_to_lbc_case", "ZY_SF__init_module",
          "ZY_SF_set_cur_anl_lang", "ZY_SF_abaqus_create_step", "ZY_SF_create_load", "ZY_SF_ask_load",
          "ZY_SF_locate_bc", "ZY_SF_create_lv_case", "ZY_SF_edit_lv", "ZY_SF_analysis_abaqus",
          "ZY_SF_format_solve_ansys_analysis", "ZY_SF_create_section", "ZY_SF_ask_section_data",
          "ZY_SF_create_2d_ansys_mesh", "ZY_SF_create_vki_tet_mesh", "ZY_SF_set_mesh_param",
          "ZY_SF_load_ansys_mesh_lib",
          "ZY_SF_perform_auto_compositing", "ZY_SF_create_composite_faces", "ZY_SF_edit_composite_face"})
        EXPECT_FALSE(level_exports(name)) << name;
}

}  // namespace zyt_sf_early_names_absent_test
