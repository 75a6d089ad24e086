// The earliest level lacks the weld location by feature type and the
// helpers of feature types; it has the other weld exports, the weld
// symbols among them.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_weld_levels_test {

TEST(WeldEarliest, FeatureTypeExportsAreAbsent) {
    for (const char* name : {"ZY_WELD_locate_welds2", "ZY_WELD__ask_feat_type_of_set2", "ZY_WELD__ask_welds_in_part2"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_WELD_locate_welds", "ZY_WELD__ask_feat_type_of_set", "ZY_WELD__ask_welds_in_part",
                             "ZY_WELD_ask_seam_weld_info"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_DRF_set_weld_symbol_standard", "ZY_DRF_create_weld_symbol", "ZY_DRF_edit_weld_symbol",
                             "ZY_DRF_ask_weld_symbol", "ZY_DRF_add_compound_weld_symbol", "ZY_DRF_create_top_seam",
                             "ZY_DRF_create_side_seam", "ZY_WELD__grv_edg_edit_get_data",
                             "ZY_WELD__cre_sm_dir_tangent_to_crv", "ZY_WELD__get_curve_related_to_face"})
        EXPECT_TRUE(level_exports(name)) << name;
}
}  // namespace zyt_weld_levels_test
