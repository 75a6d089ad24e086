// The modelling preferences: each is the work part's, stored with it,
// covered by undo and marking it modified; a part that never set one reads
// the session's value.  The tolerances' bounds, the codes of values out of
// range, and the walk building with the part's distance tolerance.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/feat/feat_internal.h"
#include "zy_modl.h"
#include "zy_assem.h"
#include "zy_modl_preference.h"
#include "zy_modl_sweep.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_modl_preference_test {

namespace {

class PreferenceTest : public FeaturePartTest {};

// One preference: its default, a value to set and how to set and read it.
struct Pref {
    const char* name;
    double fallback;
    double value;
    std::function<int(double)> set;
    std::function<double()> ask;
};

double ask_distance() {
    double t = 0;
    ZY_MODL_ask_distance_tolerance(&t);
    return t;
}
double ask_angle() {
    double t = 0;
    ZY_MODL_ask_angle_tolerance(&t);
    return t;
}
int ask_int(int (*ask)(int*)) {
    int v = -99;
    EXPECT_EQ(0, ask(&v));
    return v;
}

std::vector<Pref> prefs() {
    return {
        {"distance tolerance", 0.01, 0.002,
         [](double v) {
             int refused = -1;
             ZY_MODL_set_distance_tolerance(&v, &refused);
             return refused;
         },
         ask_distance},
        {"angle tolerance", 0.5, 0.25,
         [](double v) {
             int refused = -1;
             ZY_MODL_set_angle_tolerance(&v, &refused);
             return refused;
         },
         ask_angle},
        {"body type", 5601, 5602, [](double v) { return ZY_MODL_set_body_type_pref(int(v)); },
         [] { return double(ask_int(ZY_MODL_ask_body_type_pref)); }},
        {"curve-fit method", 0, 2, [](double v) { return ZY_MODL_set_curve_fit_method(int(v)); },
         [] { return double(ask_int(ZY_MODL_ask_curve_fit_method)); }},
        {"dynamic update", 0, 1, [](double v) { return ZY_MODL_set_dynamic_update(int(v)); },
         [] { return double(ask_int(ZY_MODL_ask_dynamic_update)); }},
        {"immediate children", 0, 1, [](double v) { return ZY_MODL_set_immediate_children(int(v)); },
         [] { return double(ask_int(ZY_MODL_ask_immediate_children)); }},
    };
}

TEST_F(PreferenceTest, EachIsThePartsStoredUndoneAndMarksItModified) {
    for (const Pref& p : prefs()) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.fallback, p.ask());
        ASSERT_EQ(0, ZY_PART_clear_modified(part_));
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
        ASSERT_EQ(0, p.set(p.value));
        EXPECT_EQ(p.value, p.ask());
        EXPECT_TRUE(ZY_PART_is_modified(part_));
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        EXPECT_EQ(p.fallback, p.ask());
        ASSERT_EQ(0, p.set(p.value));
        ASSERT_NE(NULL_TAG, reopen());
        EXPECT_EQ(p.value, p.ask());
        // Another part, which never set it, reads the session's value.
        zy_tag_t other = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path(std::string("other_") + std::to_string(p.value) + ".prt").c_str(),
                                 ZY_PART_METRIC, &other));
        EXPECT_EQ(p.fallback, p.ask());
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(part_));
        EXPECT_EQ(p.value, p.ask());
        ASSERT_EQ(0, ZY_PART_close(other, 0, 0));
    }
}

TEST_F(PreferenceTest, TolerancesHaveTheirBounds) {
    struct Case {
        const char* what;
        bool angle;
        double request;
        int refused;
        double stored;
    };
    const double precision = 1e-8;
    const Case cases[] = {
        {"just below the precision", false, precision - 5e-11, 0, precision},
        {"the precision", false, precision, 0, precision},
        {"below the precision", false, precision / 2, 1, 0.01},
        {"zero", false, 0, 1, 0.01},
        {"not a number", false, std::nan(""), 1, 0.01},
        {"the number tolerance", true, 1e-10, 0, 1e-10},
        {"below the number tolerance", true, 1e-11, 1, 0.5},
        {"an infinite angle", true, HUGE_VAL, 1, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "case", &mark));
        double v = c.request;
        int refused = -1;
        if (c.angle)
            ZY_MODL_set_angle_tolerance(&v, &refused);
        else
            ZY_MODL_set_distance_tolerance(&v, &refused);
        EXPECT_EQ(c.refused, refused);
        EXPECT_EQ(c.stored, c.angle ? ask_angle() : ask_distance());
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    }
}

TEST_F(PreferenceTest, ValuesOutOfRangeAreRefusedWithNothingChanged) {
    EXPECT_EQ(875120, ZY_MODL_set_body_type_pref(5603));
    EXPECT_EQ(875120, ZY_MODL_set_curve_fit_method(7));
    EXPECT_EQ(5601, ask_int(ZY_MODL_ask_body_type_pref));
    EXPECT_EQ(0, ask_int(ZY_MODL_ask_curve_fit_method));
    // The curve-fit data pass the method on unchecked.
    ZY_MODL_curve_fit_data_t d = {7, 5, 20};
    EXPECT_EQ(0, ZY_MODL_set_curve_fit_data(d));
    EXPECT_EQ(7, ask_int(ZY_MODL_ask_curve_fit_method));
}

// Features without a tolerance of their own build with the part's.
TEST_F(PreferenceTest, TheWalkBuildsWithThePartsDistanceTolerance) {
    const zy_tag_t blk = block("10", "10", "10");
    EXPECT_DOUBLE_EQ(0.01, FEAT__options_of(*CM_ask_object_of_eid(blk)).tolerance);
    double v = 0.002;
    int refused = -1;
    ZY_MODL_set_distance_tolerance(&v, &refused);
    ASSERT_EQ(0, refused);
    EXPECT_DOUBLE_EQ(0.002, FEAT__options_of(*CM_ask_object_of_eid(blk)).tolerance);
    // The next update walks the part again and rebuilds what uses it.
    const long builds = FEAT_ask_build_count();
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_LT(builds, FEAT_ask_build_count());
}

}  // namespace
}  // namespace zyt_modl_preference_test
