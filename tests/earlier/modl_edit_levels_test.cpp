// Edits of datums and sweeps at the earlier levels: every export is there;
// the previous level turns any datum (a plane's normal too) and the
// earliest leaves the datum check to the host, whose code differs.
#include <gtest/gtest.h>

#include "host/feat/datum.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_modl.h"

namespace zyt_modl_edit_levels_test {

TEST(EarlierModlEdit, ExportsArePresent) {
    for (const char* name :
         {"ZY_MODL_edit_datum_point", "ZY_MODL_edit_datum_direction", "ZY_MODL_convert_to_fixed_datum",
          "ZY_MODL_edit_points_parms", "ZY_MODL_edit_face_grid_count", "ZY_MODL_edit_subdiv_face",
          "ZY_MODL_edit_face_join", "ZY_MODL_replace_body_data", "ZY_MODL_ask_sweep_curves",
          "ZY_MODL_edit_sweep_curves", "ZY_MODL_replace_sweep_strings", "ZY_MODL_ask_sweep_direction",
          "ZY_MODL_set_sweep_axis", "ZY_MODL_set_sweep_tolerances", "ZY_MODL_ask_sweep_of_udf"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierModlEditTest : public NewPartTest {};

TEST_F(EarlierModlEditTest, DatumChecksOfTheLevel) {
    const bool earliest = level_exports("zy4630_");
    const double origin[3] = {0, 0, 5}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t dfeat = 0, plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &dfeat, &plane));
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    // A datum plane takes a direction as its normal at both levels.
    ASSERT_EQ(0, ZY_MODL_edit_datum_direction(dfeat, line));
    KN::Frame f;
    ASSERT_TRUE(DATUM_ask_plane_frame(plane, &f));
    EXPECT_NEAR(1, f.z[0], 1e-12);
    EXPECT_NEAR(0, f.x[0], 1e-12);
    // A feature that is no datum: the interface's code, or the host's.
    double corner[3] = {0, 0, 0};
    char one[] = "1";
    char* edges[3] = {one, one, one};
    zy_tag_t block = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block));
    const double p[3] = {1, 2, 3};
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(p, &point));
    EXPECT_EQ(earliest ? 875033 : 1105004, ZY_MODL_edit_datum_point(block, point));
}

}  // namespace zyt_modl_edit_levels_test
