// Assembly structure at the previous level: no constrained instance-set
// arrays; the other array, explosion and arrangement exports are there.
#include "fixture.h"
#include "level_exports.h"

namespace zyt_assem_struct_levels_test {

TEST(PreviousAssemStructExports, LevelHasItsFamilies) {
    EXPECT_FALSE(level_exports("ZY_ASSEM_create_constrained_iset_array"));
    EXPECT_TRUE(level_exports("ZY_ASSEM_create_iset_array"));
    EXPECT_TRUE(level_exports("ZY_ASSEM_ask_explosions"));
    EXPECT_TRUE(level_exports("ZY_ASSEM_where_used_report"));
    EXPECT_TRUE(level_exports("ZY_FAM_create_family"));
}
}  // namespace zyt_assem_struct_levels_test
