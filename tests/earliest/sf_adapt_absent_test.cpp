// The earliest level has no adaptivity set-ups, measured-data import,
// durability solutions or analysis curves.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_sf_adapt_absent_test {

TEST(SfLaterFamilies, AbsentFromTheEarliestLevel) {
    for (const char* name :
         {"ZY_SF_create_adaptivity_setup", "ZY_SF_edit_adaptivity_setup", "ZY_SF_ask_adaptivity_setup",
          "ZY_SF_delete_adaptivity_setup", "ZY_SF_locate_adaptivity_setup", "ZY_SF_ask_num_adaptivity_setups",
          "ZY_SF_cmm_import", "ZY_SF_create_dursol_kz", "ZY_SF_create_lv_kz", "ZY_SF_dursol_ask_load_kz",
          "ZY_SF_delete_lv_kz"})
        EXPECT_FALSE(level_exports(name)) << name;
}

}  // namespace zyt_sf_adapt_absent_test
