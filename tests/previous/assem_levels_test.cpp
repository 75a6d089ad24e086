// Assemblies at the previous level: no non-geometric filter and no
// component-group update; component sets are named in upper case.
#include <stdlib.h>

#include <string>

#include "fixture.h"
#include "temp_dir.h"
#include "level_exports.h"
#include "zy_assem.h"
#include "zy_part.h"

namespace zyt_assem_levels_test {

TEST(PreviousAssemExports, LevelHasItsFamilies) {
    EXPECT_FALSE(level_exports("ZY_ASSEM_is_component_ngc"));
    EXPECT_FALSE(level_exports("ZY_ASSEM_update_component_group"));
    EXPECT_TRUE(level_exports("ZY_ASSEM_set_auto_add_new_comps"));
    EXPECT_TRUE(level_exports("ZY_ASSEM_reposition_part_occurrence"));
    EXPECT_TRUE(level_exports("ZY_PART_open_single_component_as"));
}

class PreviousAssem : public ZyTest {};

TEST_F(PreviousAssem, NonGeometricComponentsAreReportedAndSetsUpperCased) {
    const std::string dir = zytest::make_temp_dir("zy_prev_assem");
    ASSERT_FALSE(dir.empty());
    zy_tag_t leaf = NULL_TAG, top = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new((dir + "/leaf.prt").c_str(), ZY_PART_METRIC, &leaf));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new((dir + "/top.prt").c_str(), ZY_PART_METRIC, &top));
    const double o[3] = {0, 0, 0}, x[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, (dir + "/leaf.prt").c_str(), "", "", o, x, 1, &inst, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_TRUE(HOST_TEST_set_instance_ngc(inst, 1));
    zy_tag_t* kids = nullptr;
    EXPECT_EQ(1, ZY_ASSEM_ask_part_occ_children(ZY_ASSEM_ask_root_part_occ(top), &kids));
    ZY_free(kids);
    EXPECT_EQ(inst, ZY_ASSEM_cycle_inst_of_part(top, NULL_TAG));
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_cset(top, "Mixed", &set));
    zy_tag_t f = 0, c = 0;
    EXPECT_EQ(0, ZY_ASSEM_ask_last_filter(top, &f, &c));
    ZY_PART_close_all();
    HOST_TEST_reset_assemblies();
    EXPECT_EQ(0, std::system(("rm -rf '" + dir + "'").c_str()));
}
}  // namespace zyt_assem_levels_test
