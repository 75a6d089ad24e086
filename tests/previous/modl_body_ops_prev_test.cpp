// The previous level carries every export of trimmed, split and mirrored
// bodies.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_body_ops_prev_test {

TEST(BodyOpsPrevious, EveryExportIsThere) {
    for (const char* name : {"ZY_MODL_trim_body", "ZY_MODL_split_body", "ZY_MODL_split_body_retain_tool",
                             "ZY_MODL_create_mirror_body"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_modl_body_ops_prev_test
