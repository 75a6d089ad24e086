// Assembly structure at the earliest level: no list of a part's
// explosions; constrained instance-set arrays are there.
#include "fixture.h"
#include "level_exports.h"

namespace zyt_assem_struct_levels_test {

TEST(EarliestAssemStructExports, LevelHasItsFamilies) {
    EXPECT_FALSE(level_exports("ZY_ASSEM_ask_explosions"));
    EXPECT_TRUE(level_exports("ZY_ASSEM_create_explosion"));
    EXPECT_TRUE(level_exports("ZY_ASSEM_create_constrained_iset_array"));
    EXPECT_TRUE(level_exports("ZY_ASSEM_suppress_instances"));
    EXPECT_TRUE(level_exports("ZY_FAM_create_family"));
}
}  // namespace zyt_assem_struct_levels_test
