// Flanges and inset flanges at the earliest level: the nine exports are there,
// and the plain creation has no initialisation check (its argument checks
// answer before the interface is open), while the record's creation has.
#include <gtest/gtest.h>

#include "level_exports.h"
#include "zy_modl_flange.h"
#include "zy_types.h"

namespace zyt_modl_flange_levels_test {

TEST(FlangeLevels, ExportsAndTheInitialisationCheck) {
    for (const char* name : {"ZY_MODL_create_flange", "ZY_MODL_create_smd_flange", "ZY_MODL_create_inset_flange",
                             "ZY_MODL_edit_smd_flange", "ZY_MODL_edit_inset_flange", "ZY_MODL_ask_flange_parms",
                             "ZY_MODL_ask_inset_flange_parms", "ZY_MODL_ask_flange_proc_factor",
                             "ZY_MODL_set_flange_proc_factor"})
        EXPECT_TRUE(level_exports(name)) << name;
    double v[3] = {0, 0, 1};
    char n[] = "1";
    EXPECT_EQ(ZY_ERR_ARG_13, ZY_MODL_create_flange(v, v, v, NULL_TAG, NULL_TAG, nullptr, nullptr, n, n, n, n, n, 0, 0,
                                                   0, nullptr));
    double a = 1, b = 1, c = 1;
    zy_tag_t f = 5;
    EXPECT_EQ(1105000, ZY_MODL_create_smd_flange(NULL_TAG, NULL_TAG, &a, &b, &c, nullptr, &f));
    EXPECT_EQ(0.0, a + b + c);  // set before the check
}

}  // namespace zyt_modl_flange_levels_test
