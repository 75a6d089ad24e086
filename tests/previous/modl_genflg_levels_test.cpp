// General flanges at the previous level: the plain family, the states and
// the record family are all there, each with its initialisation check.
#include <gtest/gtest.h>

#include "level_exports.h"
#include "zy_modl_genflg.h"
#include "zy_types.h"

namespace zyt_modl_genflg_levels_test {

TEST(GenflgLevels, ExportsAndTheInitialisationCheck) {
    for (const char* name : {"ZY_MODL_create_general_flange", "ZY_MODL_edit_general_flange",
                             "ZY_MODL_ask_general_flange", "ZY_MODL_genflg_ask_num_states",
                             "ZY_MODL_genflg_ask_state_data", "ZY_MODL_genflg_create_state",
                             "ZY_MODL_genflg_edit_state", "ZY_MODL_genflg_delete_state", "ZY_MODL_create_gflange",
                             "ZY_MODL_edit_gflange", "ZY_MODL_ask_gflange", "ZY_MODL_free_gflange_data"})
        EXPECT_TRUE(level_exports(name)) << name;
    int count = 7;
    EXPECT_EQ(1105000, ZY_MODL_genflg_ask_num_states(NULL_TAG, &count));
    EXPECT_EQ(0, count);  // set before the check
    zy_tag_t f = 5;
    EXPECT_EQ(1105000, ZY_MODL_create_gflange(nullptr, &f));
}

}  // namespace zyt_modl_genflg_levels_test
