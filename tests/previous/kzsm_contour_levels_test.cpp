// The previous level makes the section of a contour flange's sketch with
// its own number of the feature-curve rule (26); the flange is the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/so/section.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_kzsm.h"
#include "zy_sket.h"

namespace zyt_kzsm_contour_levels_test {

namespace {

class KzsmContourLevelsTest : public FeaturePartTest {};

TEST_F(KzsmContourLevelsTest, SectionFromASketchUsesRule26) {
    char name[31] = "CFPREV";
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
    const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
    const int reference[2] = {1, 1};
    ASSERT_EQ(0, ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &s));
    ZY_CURVE_line_t a = {{0, 0, 0}, {50, 0, 0}}, b = {{50, 0, 0}, {50, 30, 0}};
    zy_tag_t lines[2];
    ASSERT_EQ(0, ZY_CURVE_create_line(&a, &lines[0]));
    ASSERT_EQ(0, ZY_CURVE_create_line(&b, &lines[1]));
    ASSERT_EQ(0, ZY_SKET_add_objects(s, 2, lines));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());

    ZY_KZSM_base_cflange_data_t d;
    ASSERT_EQ(0, ZY_KZSM_init_base_cflange_data(&d));
    d.profile = s;
    std::snprintf(d.length_a, sizeof d.length_a, "2");
    d.use_pref_length_a = 0;
    std::snprintf(d.length_b, sizeof d.length_b, "40");
    std::snprintf(d.bend_options.length_1, sizeof d.bend_options.length_1, "3");
    d.bend_options.use_pref_length_1 = 0;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_KZSM_create_base_cflange(&d, &made));
    const zy_tag_t f = made[0];
    ZY_free(made);
    ZY_KZSM_base_cflange_data_t asked = d;
    ASSERT_EQ(0, ZY_KZSM_ask_base_cflange(f, &asked));
    EXPECT_EQ(std::vector<int>{SC_rule_feature_curves_previous}, SC_section_ask_rule_types(asked.profile));
    // The L of legs 50 and 30, thickness 2, inner radius 3, width 40.
    const double expect = ((50 - 5) + (30 - 5)) * 2 * 40 + 3.14159265358979323846 / 4 * (25 - 9) * 40;
    EXPECT_NEAR(expect, KN::volume(FEAT_ask_body_shape(body_of(f))), 1e-7 * expect);
    UNDO_QV_delete_all_marks();
}

}  // namespace

}  // namespace zyt_kzsm_contour_levels_test
