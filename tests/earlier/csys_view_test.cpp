// The earlier levels have the coordinate-system family and the legacy view
// and layout routines, and they behave as at the current level.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "legacy_routines.h"
#include "near.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_legacy_view.h"

namespace zyt_csys_view_test {

TEST(EarlierCsys, CarriesTheFamilyAndTheLegacyRoutines) {
    for (const char* name : {"ZY_CSYS_create_matrix", "ZY_CSYS_ask_matrix_of_object", "ZY_CSYS_set_wcs",
                             "ZY_CSYS_map_point", "zy0640", "zq0640", "zy0641", "zy0642", "zy0640__next_view_name",
                             "zy0640__find_view_by_name", "zy__regen_object", "zq6461", "zq6464", "zq6465"})
        EXPECT_NE(nullptr, zytest::legacy_routine(name)) << name;
}

class EarlierCsysTest : public NewPartTest {};

TEST_F(EarlierCsysTest, WorkCoordinateSystemMapsPointsAndLayoutsEdit) {
    const double rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1}, origin[3] = {10, 20, 30};
    zy_tag_t m = NULL_TAG, c = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &m));
    ASSERT_EQ(0, ZY_CSYS_create_csys(origin, m, &c));
    ASSERT_EQ(0, ZY_CSYS_set_wcs(c));
    const double p[3] = {7, 24, 29};
    double q[3] = {};
    ASSERT_EQ(0, ZY_CSYS_map_point(ZY_CSYS_ROOT_COORDS, p, ZY_CSYS_ROOT_WCS_COORDS, q));
    near::expect_near({4, 3, -1}, near::v(q, 3), 1e-12);
    EXPECT_EQ(ZY_CSYS_err_invalid_csys, ZY_CSYS_map_point(4, p, 1, q));

    zy_tag_t v = NULL_TAG;
    int seq = 0, work = 0;
    ASSERT_EQ(0, zq0640("FRONT", ZY_LEGACY_VIEW_MODEL, &v, &seq, &work));
    EXPECT_EQ(3, seq);
    EXPECT_EQ(0, zq6465("L1", "FRONT"));
    EXPECT_EQ(ZY_LAYOUT_WORK_VIEW, zq6465("L1", "TOP"));
}

TEST(EarlierEval, LacksOnlyTheSecondInitializer) {
    EXPECT_EQ(nullptr, zytest::legacy_routine("ZY_EVAL_initialize_2"));
    for (const char* name : {"ZY_EVAL_initialize", "ZY_EVAL_evaluate", "ZY_EVAL_free", "ZY_CURVE_create_arc_thru_3pts",
                             "ZY_CURVE_create_spline", "ZY_CURVE_convert_conic_to_gen"})
        EXPECT_NE(nullptr, zytest::legacy_routine(name)) << name;
}
}  // namespace zyt_csys_view_test
