// B-surfaces at the earlier levels: the 2D-trim inquiry is absent from
// both; the rest of the family is there (the knot display pair only at the
// previous level).
#include <gtest/gtest.h>

#include <vector>

#include "feature_fixture.h"
#include "level_exports.h"
#include "zy_modl.h"
#include "zy_modl_bsurf.h"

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

// A grid the part file could not hold (past the engine's range) or that
// spans no area is refused at these levels too; the part reopens.
class BsurfEarlierPart : public FeaturePartTest {};
TEST_F(BsurfEarlierPart, GridsFarOutOrWithoutAreaAreRefused) {
    for (double x0 : {1e200, 0.0}) {
        std::vector<std::vector<double>> grid(4);
        std::vector<ZY_MODL_bsurf_row_t> rows;
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) grid[j].insert(grid[j].end(), {x0 == 0 ? 1.0 : x0 * (1 + i), x0 == 0 ? 2.0 : j, 0});
            rows.push_back({4, grid[j].data(), nullptr});
        }
        zy_tag_t body = 5;
        EXPECT_EQ(875044, ZY_MODL_create_bsurf_thru_pts(1, 0, 0, 3, 3, 4, rows.data(), &body)) << x0;
        EXPECT_EQ(NULL_TAG, body) << x0;
    }
    EXPECT_NE(NULL_TAG, reopen());
}
}  // namespace zyt_modl_bsurf_levels_test
