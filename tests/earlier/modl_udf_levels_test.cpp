// User-defined features at the earlier levels: the previous level has
// every export, the earliest only the definitions, the two inquiries and
// the plain insertion.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_udf_levels_test {

TEST(EarlierModlUdf, LevelsCarryTheirExports) {
    const bool earliest = !level_exports("ZY_MODL_create_instantiated_udf1");
    for (const char* name : {"ZY_MODL_udfs_create_def", "ZY_MODL_udfs_redefine_def", "ZY_MODL_udfs_ask_def_data",
                             "ZY_MODL_free_udfs_def_data", "ZY_MODL_ask_udf_definition",
                             "ZY_MODL_ask_features_of_udf", "ZY_MODL_create_instantiated_udf"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name :
         {"ZY_MODL_udf_init_exp_data", "ZY_MODL_udf_init_ref_data", "ZY_MODL_udf_init_mapping_data",
          "ZY_MODL_udf_free_exp_data", "ZY_MODL_udf_free_ref_data", "ZY_MODL_udf_free_mapping_data",
          "ZY_MODL_udf_init_insert_data_from_def", "ZY_MODL_ask_instantiated_udf",
          "ZY_MODL_register_udf_mapping_routine", "ZY_MODL_unregister_udf_mapping_routine",
          "ZY_MODL_ask_udf_mapping_routine", "ZY_MODL_ask_udf_mapping_for_insert", "ZY_MODL_ask_udf_mapping_for_edit",
          "ZY_MODL_require_udf_mapping_for_insert", "ZY_MODL_require_udf_mapping_for_edit",
          "ZY_MODL_edit_instantiated_udf"})
        EXPECT_EQ(!earliest, level_exports(name)) << name;
}

}  // namespace zyt_modl_udf_levels_test

namespace zyt_modl_udf_levels_test {

// The section services the user-defined features call are at every level;
// the container subtype is not at the earliest.
TEST(EarlierModlUdf, SectionServicesAtTheirLevels) {
    const bool earliest = !level_exports("ZY_MODL_create_instantiated_udf1");
    for (const char* name : {"ZY_MODL_init_sc_input_data", "ZY_MODL_free_sc_input_data",
                             "ZY_MODL_initialize_section_data", "ZY_MODL_free_section_data", "ZY_MODL_create_section",
                             "ZY_MODL_ask_section", "ZY_MODL_add_rules_to_section",
                             "ZY_MODL_remove_rules_from_section"})
        EXPECT_TRUE(level_exports(name)) << name;
    EXPECT_EQ(!earliest, level_exports("ZY_MODL_ask_smart_container_subtype"));
}

}  // namespace zyt_modl_udf_levels_test
