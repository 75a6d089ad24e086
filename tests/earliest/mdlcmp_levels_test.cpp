// Model comparison at the earliest level: the first variant only.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_mdlcmp_levels_test {

TEST(EarliestMdlcmpExports, FirstVariantOnly) {
    EXPECT_TRUE(level_exports("ZY_MODL_model_compare"));
    EXPECT_TRUE(level_exports("ZY_MODL_initialize_compare_data"));
    EXPECT_TRUE(level_exports("ZY_MODL_free_compare_data"));
    EXPECT_FALSE(level_exports("ZY_MODL_model_compare_2"));
    EXPECT_FALSE(level_exports("ZY_MODL_model_compare_3"));
    EXPECT_FALSE(level_exports("ZY_MODL_free_compare_data_3"));
}

}  // namespace zyt_mdlcmp_levels_test
