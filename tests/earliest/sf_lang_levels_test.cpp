// The earliest level has the language query alone of the language,
// property, solution, solver-deck and optimisation families.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_sf_lang_levels_test {

TEST(SfLangEarliest, OnlyTheLanguageQuery) {
    EXPECT_TRUE(level_exports("ZY_SF_ask_language"));
    for (const char* name :
         {"ZY_SFL_ask_cur_language_kz", "ZY_SFL_ask_num_element_descriptors_kz",
          "ZY_SFL_ask_solution_descriptor_by_neutral_name_kz",
          "_Z49ZY_SFL_ask_solution_descriptor_by_neutral_name_kzjPKcPj", "ZY_SF_property_ask_name_kz",
          "ZY_SF_property_set_value_kz", "ZY_SF_create_solution_kz", "ZY_SF_ask_active_step_kz",
          "ZY_SF_add_to_solution_kz", "ZY_SF_solution_ask_property_kz", "ZY_SF_solve_active_solution_kz",
          "ZY_SF_solver_import", "_Z19ZY_SF_solver_importPKcS0_iS0_S0_S0_", "ZY_SF_create_opt_setup",
          "ZY_SF_init_opt_controls", "ZY_SF_create_design_variable", "ZY_SF_do_optimization",
          "ZY_SF_ask_dv_results"})
        EXPECT_FALSE(level_exports(name)) << name;
}

// Of the solver library only the element-type lookup.
TEST(SfLangEarliest, OnlyTheElementTypeOfTheSolverLibrary) {
    EXPECT_TRUE(level_exports("ZY_SFL_locate_elm_type"));
    for (const char* name : {"ZY_SFL_ask_num_solvers_kz", "ZY_SFL_ask_solver_kz", "ZY_SFL_ask_language_kz",
                             "ZY_SFL_solution_ask_step_descriptor_kz", "ZY_SFL_step_ask_lbc_desc_valid_kz",
                             "ZY_SFL_solution_ask_step_desc_by_neutral_name_kz"})
        EXPECT_FALSE(level_exports(name)) << name;
}

}  // namespace zyt_sf_lang_levels_test
