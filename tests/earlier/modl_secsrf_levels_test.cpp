// Section surfaces at the earlier levels: the four exports are there, a
// sheet builds, and a refused record comes back as its code through the
// level's frame, leaving nothing.
#include <gtest/gtest.h>

#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_secsrf.h"

namespace zyt_modl_secsrf_levels_test {

TEST(EarlierSectionSurfaces, ExportsArePresent) {
    for (const char* name : {"ZY_MODL_init_section_surface", "ZY_MODL_create_section_surface",
                             "ZY_MODL_edit_section_surface", "ZY_MODL_ask_section_surface"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierSectionSurfaceTest : public NewPartTest {};

TEST_F(EarlierSectionSurfaceTest, AStraightSectionBuildsAndARefusalGivesItsCode) {
    ZY_CURVE_line_t l1 = {{0, 0, 0}, {10, 0, 0}}, l2 = {{0, 3, 4}, {10, 3, 4}}, l3 = {{0, 0, 0}, {10, 0, 0}};
    zy_tag_t a = NULL_TAG, b = NULL_TAG, s = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l1, &a));
    ASSERT_EQ(0, ZY_CURVE_create_line(&l2, &b));
    ASSERT_EQ(0, ZY_CURVE_create_line(&l3, &s));
    int one = 1, dir = 1;
    string_list sa = {1, &one, &dir, &a}, sb = {1, &one, &dir, &b}, ss = {1, &one, &dir, &s};
    ZY_MODL_secsrf_data_t d;
    ASSERT_EQ(0, ZY_MODL_init_section_surface(&d));
    d.type = 7;
    d.form_option = 0;
    d.curves[0] = &sa;
    d.curves[1] = &sb;
    d.spine = &ss;
    zy_tag_t f = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_section_surface(&d, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    EXPECT_NEAR(50, KN::surface_area(FEAT_ask_body_shape(body)), 1e-6);
    const size_t features = FEAT_ask_features(part_).size();
    const int marks = UNDO_QV_ask_number_of_marks(0);
    d.type = 19;
    EXPECT_EQ(875207, ZY_MODL_create_section_surface(&d, &f));
    d.type = 14;
    d.radius.law_type = 1;
    d.radius.value = -1;
    EXPECT_EQ(875191, ZY_MODL_create_section_surface(&d, &f));
    EXPECT_EQ(features, FEAT_ask_features(part_).size());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
}

}  // namespace zyt_modl_secsrf_levels_test
