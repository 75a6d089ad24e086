// The earliest level has the two traced chamfer creators but not the one
// with the instance switch.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_chamfer_levels_test {

TEST(ModlChamferEarliest, TheInstanceSwitchCreatorIsAbsent) {
    EXPECT_FALSE(level_exports("ZY_MODL_cre_chamfer_with_instance_and_flip_option"));
    for (const char* name : {"ZY_MODL_create_chamfer", "ZY_MODL_cre_chamfer_with_flip_option"})
        EXPECT_TRUE(level_exports(name)) << name;
}
}  // namespace zyt_modl_chamfer_levels_test
