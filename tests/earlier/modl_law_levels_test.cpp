// Laws and law extensions at the earlier levels: every export is there,
// a law evaluates, and a law extension builds its sheet (at the earliest
// level under its own call frame).
#include <gtest/gtest.h>

#include <cstring>

#include "host/so/so.h"
#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_law.h"

namespace zyt_modl_law_levels_test {

TEST(EarlierLaw, EveryLevelHasTheLawExports) {
    for (const char* name :
         {"ZY_MODL_evaluate_parm", "ZY_MODL_create_law", "ZY_MODL_create_multi_transition_law", "ZY_MODL_free_law",
          "ZY_MODL_create_law_extension", "ZY_MODL_edit_law_extension", "ZY_MODL_ask_law_extension",
          "ZY_MODL_ask_law_extension1", "ZY_MODL_free_law_extension"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierLawTest : public NewPartTest {};

TEST_F(EarlierLawTest, ALinearLawAndALawExtensionWork) {
    ZY_MODL_law l;
    std::memset(&l, 0, sizeof l);
    l.type = 1;
    std::strcpy(l.defined_by.values.start_value, "2");
    std::strcpy(l.defined_by.values.end_value, "6");
    ZY_MODL_parm p;
    std::memset(&p, 0, sizeof p);
    p.kind = 2;
    p.defined_by.law = &l;
    double v = 0;
    ASSERT_EQ(0, ZY_MODL_evaluate_parm(&p, 0.25, &v));
    EXPECT_EQ(3, v);
    EXPECT_EQ(1105005, ZY_MODL_evaluate_parm(&p, 1.5, &v));

    ZY_CURVE_line_t line = {{0, 0, 0}, {10, 0, 0}};
    zy_tag_t base = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&line, &base));
    ZY_MODL_law_record_t r;
    std::memset(&r, 0, sizeof r);
    r.law_kind = 1;
    r.start_expression = const_cast<char*>("5");
    ZY_MODL_law_object_p_t length = nullptr, angle = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_law(r, &length));
    r.start_expression = const_cast<char*>("0");
    ASSERT_EQ(0, ZY_MODL_create_law(r, &angle));
    int one = 1, dir = 1;
    string_list curves = {1, &one, &dir, &base}, spine = {0, nullptr, nullptr, nullptr};
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    ZY_MODL_lawext_data_t d;
    std::memset(&d, 0, sizeof d);
    d.type = 1;
    d.length_law = length;
    d.angle_law = angle;
    d.curves = &curves;
    d.direction = DIRR_create_doubles(part_, SO_update_within_modeling, o, z);
    d.spine = &spine;
    d.distance_tolerance = 0.01;
    d.angle_tolerance = 0.5;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_law_extension(&d, &f));
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    EXPECT_NEAR(50, HOST_TEST_body_area(body), 1e-6);
    d.type = 7;
    EXPECT_EQ(875072, ZY_MODL_create_law_extension(&d, &f));
    ZY_MODL_free_law(length);
    ZY_MODL_free_law(angle);
}

}  // namespace zyt_modl_law_levels_test

namespace zyt_modl_law_levels_test {

TEST(EarlierLaw, EveryLevelHasTheGeneralPocketExports) {
    for (const char* name :
         {"ZY_MODL_create_general_pocket", "ZY_MODL_edit_general_pocket", "ZY_MODL_ask_general_pocket",
          "ZY_MODL_ask_general_pocket1", "ZY_MODL_free_general_pocket", "ZY_MODL_create_general_pad",
          "ZY_MODL_edit_general_pad", "ZY_MODL_ask_general_pad", "ZY_MODL_ask_general_pad1",
          "ZY_MODL_free_general_pad"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_modl_law_levels_test
