// B-surfaces at the earlier levels: the 2D-trim inquiry is absent from
// both; the rest of the family is there (the knot display pair only at the
// previous level).
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_bsurf_levels_test {

TEST(BsurfEarlier, TheTrimmedInquiryIsAbsentTheRestPresent) {
    EXPECT_FALSE(level_exports("ZY_MODL_ask_2dtrim_bsurf"));
    for (const char* name :
         {"ZY_MODL_create_bsurf", "ZY_MODL_cre_trim_bsurf", "ZY_MODL_cre_2dtrim_bsurf", "ZY_MODL_create_bs_edges",
          "ZY_MODL_create_bs_2d_edges", "ZY_MODL_create_bsurface", "ZY_MODL_create_bsurf_thru_pts", "ZY_MODL_ask_bsurf",
          "ZY_MODL_free_bsurf_data", "ZY_MODL_fix_bsurface_data", "ZY_MODL_smooth_bsurface_data", "ZY_MODL_edit_bsurf",
          "ZY_MODL_ask_bsurf_pole_display", "ZY_MODL_set_bsurf_pole_display"})
        EXPECT_TRUE(level_exports(name)) << name;
}
}  // namespace zyt_modl_bsurf_levels_test
