// The earliest level has the trim, split and mirror of bodies but not the
// split that retains its tool.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_body_ops_early_test {

TEST(BodyOpsEarliest, TheSplitRetainingItsToolIsAbsent) {
    EXPECT_FALSE(level_exports("ZY_MODL_split_body_retain_tool"));
    for (const char* name : {"ZY_MODL_trim_body", "ZY_MODL_split_body", "ZY_MODL_create_mirror_body"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_modl_body_ops_early_test
