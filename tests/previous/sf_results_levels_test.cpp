// The previous level's durability family beside its fatigue cases, its
// seven-string measured-data import, adaptivity set-ups and analysis
// curves, and the combined-load-case stubs.
#define ZY_SF_PREVIOUS_LEVEL
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../current/sf_mesh_fixture.h"
#include "host/curve/line_arc.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/adapt.h"
#include "zy_curve.h"
#include "zy_sf_adapt.h"
#include "zy_sf_curve.h"
#include "zy_sf_dursol.h"
#include "zy_sf_lang.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"

namespace zyt_sf_results_levels_test {

class SfResultsLevelsTest : public sf_mesh_fixture::SfStaticsSimTest {};

TEST_F(SfResultsLevelsTest, DurabilityAndFatigueCasesShareTheSolutions) {
    zy_tag_t step = NULL_TAG, dursol = NULL_TAG, lv = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_step_kz(SFOM_LANG_find_step_descriptor(desc_, "Subcase - Statics"), "pull", solution_,
                                      &step));
    ASSERT_EQ(0, ZY_SF_create_dursol_kz("fatigue", solution_, &dursol));
    ASSERT_EQ(0, ZY_SF_create_lv_kz("pull", 2.0, 3, 1, step, dursol, &lv));
    // The working load adding of this level puts a load variation into the
    // first event; the fatigue case exports see the same solution.
    ASSERT_EQ(0, ZY_SF_dursol_add_load_kz(dursol, step));
    int count = 0;
    ASSERT_EQ(0, ZY_SF_dursol_ask_load_count_kz(dursol, &count));
    EXPECT_EQ(2, count);
    zy_tag_t first = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_dursol_ask_load_kz(dursol, 0, &first));
    EXPECT_NE(lv, first) << "the first event's load";
    zy_tag_t current = NULL_TAG;
    char* name = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_current_lv_case(&current, &name));
    EXPECT_EQ(dursol, current);
    EXPECT_STREQ("fatigue", name);
    ZY_free(name);
}

TEST_F(SfResultsLevelsTest, SevenStringImportSetUpsCurvesAndStubs) {
    const std::string file = path("points.txt");
    std::ofstream(file) << "A 1 2 3\nB 4 5 6\n";
    ASSERT_EQ(0, ZY_SF_cmm_import(0, file.c_str(), "run", "", "", "x", "y", "z"));
    const auto* d = OM_cast<TRX::CaeSim::MeasuredData>(TAG_ask_pointer_of_tag(SFOM_CMM_locate("run")));
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(2u, d->labels.size());
    EXPECT_EQ(1765011, ZY_SF_cmm_import(2, file.c_str(), "other", "", "", nullptr, nullptr, nullptr));

    zy_tag_t setup = NULL_TAG, found = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_adaptivity_setup("refine", solution_, &setup));
    ASSERT_EQ(0, ZY_SF_locate_adaptivity_setup("refine", &found));
    EXPECT_EQ(setup, found);

    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    const double a[3] = {0, 0, 0}, b[3] = {0, 5, 0};
    zy_tag_t pa = NULL_TAG, pb = NULL_TAG, curve = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(a, &pa));
    ASSERT_EQ(0, ZY_CURVE_create_point(b, &pb));
    ASSERT_EQ(0, ZY_SF_CURVE_create_line_point_point(pa, pb, nullptr, 0, 1, &curve));
    EXPECT_TRUE(ABC_is_cae_curve(curve));

    zy_tag_t made = 5;
    EXPECT_EQ(0, ZY_SF_create_combined_load_case("c", 1, &solution_, nullptr, &made));
    EXPECT_EQ(5u, made);
}

}  // namespace zyt_sf_results_levels_test
