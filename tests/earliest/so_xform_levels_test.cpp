// Smart transformations at the earliest level: no offset, three-plane or
// three-point transformations; the others are there.
#include "fixture.h"
#include "level_exports.h"

namespace zyt_so_xform_levels_test {

TEST(EarliestXformExports, LevelLacksTheNewerConstructions) {
    for (const char* name :
         {"ZY_SO_create_xform_offset_xform", "ZY_SO_create_xform_three_planes", "ZY_SO_create_xform_three_points"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_SO_create_xform_doubles", "ZY_SO_create_xform_assy_ctxt", "ZY_SO_ask_matrix_of_xform",
                             "ZY_SO_set_scale_of_xform"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_so_xform_levels_test
