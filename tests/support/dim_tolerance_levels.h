// The dimension text of the tolerance settings and the angular formats as
// an earlier level's draft-aid inquiry gives it: the same text as the
// current level's, in the text language's tokens.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_info.h"
#include "zy_drf_prefs.h"

class DimToleranceLevelsTest : public NewPartTest {
protected:
    zy_tag_t line(double x0, double y0, double x1, double y1) {
        const ZY_CURVE_line_t c = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&c, &l));
        return l;
    }
    static ZY_DRF_object_s end_of(zy_tag_t curve, int modifier) {
        ZY_DRF_object_s o;
        ZY_DRF_init_object_structure(&o);
        o.object_tag = curve;
        o.assoc_type = ZY_DRF_ASSOC_END_POINT;
        o.assoc_modifier = modifier;
        return o;
    }
    // The first line of the dimension's main text.
    static std::string main_line(zy_tag_t d) {
        int n = 0;
        ZY_DRF_text_info_s* t = nullptr;
        EXPECT_EQ(0, ZY_DRF_ask_draft_aid_text_info(d, &n, &t));
        const std::string s = n > 0 && t[0].num_lines > 0 ? t[0].lines[0].full_string : "";
        if (t) ZY_DRF_free_text(n, &t);
        return s;
    }
    void run() {
        ZY_DRF_dimension_preferences_s dp;
        ASSERT_EQ(0, ZY_DRF_ask_dimension_preferences(&dp));
        dp.tolerance_type = 5;
        dp.values[0] = 0.1;
        dp.values[1] = -0.2;
        ZY_free(dp.chamfer_symbol_name);
        dp.chamfer_symbol_name = const_cast<char*>("");
        ASSERT_EQ(0, ZY_DRF_set_dimension_preferences(&dp));
        ZY_DRF_units_format_preferences_s u;
        ASSERT_EQ(0, ZY_DRF_ask_units_format_preferences(&u));
        u.angular_nominal_format = u.angular_tolerance_format = 3;
        ASSERT_EQ(0, ZY_DRF_set_units_format_preferences(&u));
        const zy_tag_t l = line(0, 0, 100, 0), g = line(0, 0, 30, 10);
        ZY_DRF_object_s a = end_of(l, ZY_DRF_FIRST_END_POINT), b = end_of(l, ZY_DRF_LAST_END_POINT);
        ZY_DRF_dim_text_s text;
        std::memset(&text, 0, sizeof text);
        double at[3] = {40, 10, 0};
        zy_tag_t d = NULL_TAG, ang = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_horizontal_dim(&a, &b, &text, at, &d));
        EXPECT_EQ("100.00<Qs>+0.10<Q!>-0.20<Qe>", main_line(d));
        ZY_DRF_object_s c = end_of(g, ZY_DRF_FIRST_END_POINT);
        double at2[3] = {40, 20, 0};
        ASSERT_EQ(0, ZY_DRF_create_angular_dim(1, &a, &c, &text, at2, &ang));
        EXPECT_EQ("18<#DG>26'<Qs>+0<#DG>6'<Q!>-0<#DG>12'<Qe>", main_line(ang));
        // The part's tolerance changes: both keep the one they were made with.
        dp.tolerance_type = 1;
        ASSERT_EQ(0, ZY_DRF_set_dimension_preferences(&dp));
        EXPECT_EQ("100.00<Qs>+0.10<Q!>-0.20<Qe>", main_line(d));
    }
};
