// The earliest level has the older sheet-metal bend on a face and the
// formable-feature calls, but not the corner and cylinder bends.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace zyt_modl_smd_levels_test {

TEST(ModlSmdEarliest, NoCornerOrCylinderBends) {
    for (const char* name : {"ZY_MODL_create_smbend_corner", "ZY_MODL_edit_smbend_corner", "ZY_MODL_ask_smbend_corner",
                             "ZY_MODL_create_smbend_cylinder", "ZY_MODL_edit_smbend_cylinder",
                             "ZY_MODL_ask_smbend_cylinder", "ZY_MODL_init_smcorner_ufdata",
                             "ZY_MODL_create_smcorner", "ZY_MODL_edit_smcorner", "ZY_MODL_ask_smcorner",
                             "ZY_MODL_init_ripedge_ufdata", "ZY_MODL_create_ripedge", "ZY_MODL_edit_ripedge",
                             "ZY_MODL_ask_ripedge"})
        EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
    for (const char* name : {"ZY_MODL_create_smbend", "ZY_MODL_edit_smbend", "ZY_MODL_ask_smbend",
                             "ZY_MODL_ask_bend_allowance_formula", "ZY_MODL_form_features"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

}  // namespace zyt_modl_smd_levels_test
