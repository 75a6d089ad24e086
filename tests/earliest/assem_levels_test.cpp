// Assemblies at the earliest level: no part-occurrence repositioning, no
// single-component open-as, no automatic addition to reference sets.
#include "fixture.h"
#include "level_exports.h"

namespace zyt_assem_levels_test {

TEST(EarliestAssemExports, LevelLacksItsMissingFamilies) {
    EXPECT_FALSE(level_exports("ZY_ASSEM_reposition_part_occurrence"));
    EXPECT_FALSE(level_exports("ZY_PART_open_single_component_as"));
    EXPECT_FALSE(level_exports("ZY_ASSEM_set_auto_add_new_comps"));
    EXPECT_FALSE(level_exports("ZY_ASSEM_ask_auto_add_new_comps"));
    EXPECT_FALSE(level_exports("ZY_ASSEM_is_component_ngc"));
    EXPECT_TRUE(level_exports("ZY_ASSEM_add_part_to_assembly"));
    EXPECT_TRUE(level_exports("ZY_PART_reopen"));
}
}  // namespace zyt_assem_levels_test
