// Model comparison at the previous level: no persistent result.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_mdlcmp_levels_test {

TEST(PreviousMdlcmpExports, NoPersistentResult) {
    EXPECT_TRUE(level_exports("ZY_MODL_model_compare"));
    EXPECT_TRUE(level_exports("ZY_MODL_model_compare_2"));
    EXPECT_FALSE(level_exports("ZY_MODL_model_compare_3"));
    EXPECT_FALSE(level_exports("ZY_MODL_free_compare_data_3"));
}

}  // namespace zyt_mdlcmp_levels_test
