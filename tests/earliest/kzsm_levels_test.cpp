// The earliest level has none of the newer sheet-metal features.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace zyt_kzsm_levels_test {

TEST(KzsmEarliest, NoSheetMetalExports) {
    for (const char* name :
         {"ZY_KZSM_create_flange", "ZY_KZSM_edit_flange", "ZY_KZSM_ask_flange", "ZY_KZSM_init_flange_data",
          "ZY_KZSM_init_flange_sketch_data", "ZY_KZSM_free_flange_data", "ZY_KZSM_free_flange_sketch_data",
          "ZY_KZSM_create_tab", "ZY_KZSM_edit_tab", "ZY_KZSM_ask_tab", "ZY_KZSM_init_tab_data",
          "ZY_KZSM_create_flat_solid", "ZY_KZSM_edit_flat_solid", "ZY_KZSM_ask_flat_solid", "ZY_KZSM_init_flat_solid",
          "ZY_KZSM_create_sec_tab", "ZY_KZSM_edit_sec_tab", "ZY_KZSM_ask_sec_tab", "ZY_KZSM_init_sec_tab_data",
          "ZY_KZSM_create_base_cflange", "ZY_KZSM_edit_base_cflange", "ZY_KZSM_ask_base_cflange",
          "ZY_KZSM_init_base_cflange_data", "ZY_KZSM_create_sec_cflange", "ZY_KZSM_edit_sec_cflange",
          "ZY_KZSM_ask_sec_cflange", "ZY_KZSM_init_sec_cflange_data",
          "ZY_KZSM_create_closed_corner", "ZY_KZSM_edit_closed_corner", "ZY_KZSM_ask_closed_corner",
          "ZY_KZSM_init_closed_corner_data", "ZY_KZSM_free_closed_corner_data", "ZY_KZSM_get_qualified_corner_edge"})
        EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

}  // namespace zyt_kzsm_levels_test
