// The previous level's post-processing of the current result model:
// display parameter blocks, result selection and identification, export.
#define ZY_SF_PREVIOUS_LEVEL
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/exp/units.h"
#include "part_fixture.h"
#include "host/post/display.h"
#include "host/post/result_file.h"
#include "temp_dir.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_retiring.h"
#include "zy_sf.h"
#include "zy_sf_post.h"
#include "zy_sf_retired.h"

namespace zyt_sf_post_display_test {

constexpr int kNodes = 8;

// Nodal displacement (X = id, Y = -2 id, Z = 0.5) in case 1 at iterations 1
// and 3 (scaled by the iteration), nodal temperature in case 1 iteration 1
// (values below), elemental stress von Mises 100 + id in case 2.
const double kTemperature[kNodes] = {5.0, -3.0, 12.5, 0.5, 7.0, -1.25, 2.0, 9.0};

int write_file(const std::string& path) {
    SFPPR_FILE::Writer w;
    int rc = w.Begin(path);
    rc = rc ? rc : w.AddCase(1, "Static", 0);
    rc = rc ? rc : w.AddCase(2, "Other", 0);
    rc = rc ? rc : w.AddIteration(1, 1, "First");
    rc = rc ? rc : w.AddIteration(1, 3, "Last");
    rc = rc ? rc : w.AddIteration(2, 1, "Only");
    std::vector<int> ids;
    for (int i = 1; i <= kNodes; ++i) ids.push_back(i);
    const SFPPR_result_type_t disp{SFPPR_QUANTITY_DISPLACEMENT, SFPPR_LOCATION_NODAL, SFPPR_DATA_VECTOR};
    for (int iter : {1, 3}) {
        std::vector<double> x, y, z;
        for (int id : ids) {
            x.push_back(iter * id);
            y.push_back(-2.0 * iter * id);
            z.push_back(0.5 * iter);
        }
        rc = rc ? rc : w.AddValues({1, iter, disp, SFPPR_COMP_X}, SFPPR_OBJECT_NODE, ids.data(), x.data(), ids.size());
        rc = rc ? rc : w.AddValues({1, iter, disp, SFPPR_COMP_Y}, SFPPR_OBJECT_NODE, ids.data(), y.data(), ids.size());
        rc = rc ? rc : w.AddValues({1, iter, disp, SFPPR_COMP_Z}, SFPPR_OBJECT_NODE, ids.data(), z.data(), ids.size());
    }
    const SFPPR_result_type_t temp{SFPPR_QUANTITY_TEMPERATURE, SFPPR_LOCATION_NODAL, SFPPR_DATA_SCALAR};
    rc = rc ? rc
            : w.AddValues({1, 1, temp, SFPPR_COMP_SCALAR}, SFPPR_OBJECT_NODE, ids.data(), kTemperature, ids.size());
    const SFPPR_result_type_t stress{SFPPR_QUANTITY_STRESS, SFPPR_LOCATION_ELEMENTAL, SFPPR_DATA_TENSOR};
    std::vector<double> vm;
    for (int id : ids) vm.push_back(100 + id);
    rc = rc ? rc
            : w.AddValues({2, 1, stress, SFPPR_COMP_VON_MISES}, SFPPR_OBJECT_ELEMENT, ids.data(), vm.data(),
                          ids.size());
    return rc ? rc : w.Commit();
}

class SfPostDisplayTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        file_ = path("results.zyrs");
        ASSERT_EQ(0, write_file(file_));
        ASSERT_EQ(0, ZY_SF_POST_initialize());
    }
    void TearDown() override {
        ZY_SF_POST_terminate();
        PartDirTest::TearDown();
    }
    std::string read(const std::string& name) {
        std::ifstream in(name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Opens the file as the current model, the temperature selected.
    int open_current() {
        int model = 0;
        EXPECT_EQ(0, ZY_SF_POST_open_model(file_.c_str(), nullptr, SFPPR_RESULT_FILE_ZYRS, &model));
        EXPECT_EQ(0, ZY_SF_POST_initialize_model(model));
        EXPECT_EQ(0, ZY_SF_POST_set_result_state(model, 1, nullptr, 1, nullptr, SFPPR_QUANTITY_TEMPERATURE,
                                                 SFPPR_LOCATION_NODAL, SFPPR_DATA_SCALAR, nullptr, SFPPR_COMP_SCALAR,
                                                 nullptr));
        return model;
    }
    static double max_temperature() { return *std::max_element(kTemperature, kTemperature + kNodes); }
    static double min_temperature() { return *std::min_element(kTemperature, kTemperature + kNodes); }

    std::string file_;
};

// --- Display parameter blocks ---------------------------------------------------------

TEST_F(SfPostDisplayTest, InitialiseFillsTheCallersBlockAndKeepsWhatItDoesNotSet) {
    ZY_SF_POST_def_disp_params_s mine;
    std::memset(&mine, 0, sizeof mine);
    mine.reserved = 4242;
    ZY_SF_POST_def_disp_params_s* p = &mine;
    ASSERT_EQ(0, ZY_SF_POST_initialise_def_disp_params(&p, 1, 2, 150, 4, 6, 1, 9));
    EXPECT_EQ(&mine, p);  // no allocation (the fixture counts blocks)
    EXPECT_EQ(4242, mine.reserved);
    EXPECT_EQ(150, mine.scale_percent);
    EXPECT_EQ(6, mine.show_undeformed);
    EXPECT_EQ(9, mine.animation_mode);
    // The option is stored only with its flag.
    ASSERT_EQ(0, ZY_SF_POST_initialise_def_disp_params(&p, 1, 2, 150, 4, 6, 0, 9));
    EXPECT_EQ(0, mine.animation_mode);
    // A null pointer gets a new block, the caller's.
    ZY_SF_POST_undef_disp_params_s* u = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_initialise_undef_disp_params(&u, 1, 2, 3, 4));
    ASSERT_NE(nullptr, u);
    EXPECT_EQ(3, u->line_font);
    ZY_free(u);
    // A null address for the pointer is refused.
    EXPECT_EQ(1105004, ZY_SF_POST_initialise_clip_params(nullptr, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0));
    EXPECT_EQ(1105004, ZY_SF_POST_initialise_fringe_params(nullptr, 0, 8, 0, 0, 1, 0, 0, 0, 0, 0));
}

TEST_F(SfPostDisplayTest, FringeThresholdsKeptOnlyWhenTheyAreAUsablePair) {
    open_current();
    struct Row {
        double first, second;
        unsigned char whole, host;
        bool kept;
    } rows[] = {
        {100.0, 10.0, 0, 0, true},   // a valid pair
        {10.0, 100.0, 0, 0, false},  // the wrong way round
        {50.0, 50.0, 0, 0, false},   // equal
        {100.0, 10.0, 0, 1, false},  // the host's asked for
        {100.0, 10.0, 1, 0, false},  // the whole model's
    };
    for (const Row& r : rows) {
        ZY_SF_POST_fringe_params_s* p = nullptr;
        ASSERT_EQ(0, ZY_SF_POST_initialise_fringe_params(&p, 0, 8, 0, r.whole, r.first, r.second, 2, 1, 0, r.host));
        if (r.kept) {
            EXPECT_EQ(r.first, p->first_threshold);
            EXPECT_EQ(r.second, p->second_threshold);
        } else {
            EXPECT_EQ(max_temperature(), p->first_threshold) << r.first << " " << r.second;
            EXPECT_EQ(min_temperature(), p->second_threshold);
        }
        ZY_free(p);
    }
}

TEST_F(SfPostDisplayTest, EachBlockRoundTripsThroughTheCurrentModel) {
    // Without a current model the set exports do nothing.
    ZY_SF_POST_clip_params_s* clip = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_initialise_clip_params(&clip, 1, 0, 1, 0, 5, 6, 0.25, 0, 1, 0, 0, 2.0));
    EXPECT_EQ(0, ZY_SF_POST_set_clipping(clip));
    EXPECT_EQ(0, ZY_SF_POST_get_clipping());
    open_current();
    EXPECT_EQ(0, ZY_SF_POST_get_clipping());
    ASSERT_EQ(0, ZY_SF_POST_set_clipping(clip));
    EXPECT_EQ(1, ZY_SF_POST_get_clipping());
    clip->on = 0;
    ASSERT_EQ(0, ZY_SF_POST_set_clipping(clip));
    EXPECT_EQ(0, ZY_SF_POST_get_clipping());
    ZY_free(clip);

    ZY_SF_POST_def_disp_params_s* def = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_initialise_def_disp_params(&def, 1, 2, 250, 4, 6, 1, 3));
    ASSERT_EQ(0, ZY_SF_POST_set_def_disp_params(def));
    ZY_SF_POST_def_disp_params_s got_def;
    std::memset(&got_def, 0, sizeof got_def);
    got_def.reserved = 77;
    ASSERT_EQ(0, ZY_SF_POST_get_def_disp_params(&got_def));
    EXPECT_EQ(1, got_def.style);
    EXPECT_EQ(250, got_def.scale_percent);
    EXPECT_EQ(6, got_def.show_undeformed);
    EXPECT_EQ(1, got_def.animate);
    EXPECT_EQ(3, got_def.animation_mode);
    EXPECT_EQ(77, got_def.reserved);
    ZY_free(def);

    ZY_SF_POST_undef_disp_params_s undef{1, 2, 3, 4}, got_undef{};
    ASSERT_EQ(0, ZY_SF_POST_set_undef_disp_params(&undef));
    ASSERT_EQ(0, ZY_SF_POST_get_undef_disp_params(&got_undef));
    EXPECT_EQ(0, std::memcmp(&undef, &got_undef, sizeof undef));

    ZY_SF_POST_fringe_params_s* fr = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_initialise_fringe_params(&fr, 1, 12, 3, 0, 40.0, -4.0, 2, 1, 5, 0));
    ASSERT_EQ(0, ZY_SF_POST_set_fringe_params(fr));
    ZY_SF_POST_fringe_params_s got{};
    got.host_thresholds = 9;
    ASSERT_EQ(0, ZY_SF_POST_get_fringe_params(&got));
    EXPECT_EQ(12, got.bands);
    EXPECT_EQ(40.0, got.first_threshold);
    EXPECT_EQ(-4.0, got.second_threshold);
    EXPECT_EQ(5, got.legend_position);
    EXPECT_EQ(9, got.host_thresholds);  // left alone
    ZY_free(fr);
    EXPECT_EQ(1105004, ZY_SF_POST_set_fringe_params(nullptr));
    EXPECT_EQ(1105004, ZY_SF_POST_get_def_disp_params(nullptr));
}

TEST_F(SfPostDisplayTest, ThresholdsOfTheHostFollowTheSelectedResult) {
    const int model = open_current();
    // Another result selected: its own extremes.
    ASSERT_EQ(0, ZY_SF_POST_set_result_state(model, 2, nullptr, 1, nullptr, SFPPR_QUANTITY_STRESS,
                                             SFPPR_LOCATION_ELEMENTAL, SFPPR_DATA_TENSOR, nullptr,
                                             SFPPR_COMP_VON_MISES, nullptr));
    ZY_SF_POST_fringe_params_s* p = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_initialise_fringe_params(&p, 0, 8, 0, 0, 0.0, 0.0, 2, 1, 0, 0));
    EXPECT_EQ(100.0 + kNodes, p->first_threshold);
    EXPECT_EQ(101.0, p->second_threshold);
    ZY_free(p);
}

// --- Result selection and identification ---------------------------------------------

TEST_F(SfPostDisplayTest, ResultBlockTakesTheLastIterationAndLooksUpTheLocation) {
    open_current();
    ZY_SF_POST_result_parms_s* p = nullptr;
    // Iteration 2 is not one of case 1's (1 and 3): the last, 3.
    ASSERT_EQ(0, ZY_SF_POST_initialise_result_parms(&p, SFPPR_COMP_Y, 0, 1, 2, 0.0, 0, SFPPR_QUANTITY_DISPLACEMENT,
                                                    SFPPR_DATA_VECTOR, 0, 0));
    EXPECT_EQ(3, p->iteration);
    EXPECT_EQ(SFPPR_LOCATION_NODAL, p->location);
    EXPECT_EQ(1, p->reserved15);
    ASSERT_EQ(0, ZY_SF_POST_select_results(p));
    float v = 0;
    ASSERT_EQ(0, ZY_SF_POST_get_id_result(SFPPR_OBJECT_NODE, 4, &v));
    EXPECT_FLOAT_EQ(-2.0f * 3 * 4, v);
    ZY_SF_POST_result_parms_s got{};
    ASSERT_EQ(0, ZY_SF_POST_get_result_params(&got));
    EXPECT_EQ(SFPPR_COMP_Y, got.component);
    EXPECT_EQ(3, got.iteration);
    // A type the iteration lacks: 1, the location left, the rest filled.
    p->location = -9;
    EXPECT_EQ(1, ZY_SF_POST_initialise_result_parms(&p, SFPPR_COMP_SCALAR, 0, 1, 3, 0.0, 0,
                                                    SFPPR_QUANTITY_TEMPERATURE, SFPPR_DATA_SCALAR, 0, 0));
    EXPECT_EQ(-9, p->location);
    EXPECT_EQ(SFPPR_QUANTITY_TEMPERATURE, p->quantity);
    ZY_free(p);
    int count = 0;
    int* iters = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_get_result_iters(1, &count, &iters));
    ASSERT_EQ(2, count);
    EXPECT_EQ(1, iters[0]);
    EXPECT_EQ(3, iters[1]);
    ZY_free(iters);
}

TEST_F(SfPostDisplayTest, WithoutACurrentModelTheLookupFails) {
    ZY_SF_POST_deformed_result_params_s block{};
    EXPECT_EQ(1765125, ZY_SF_POST_initialise_deformed_result_params(&block, 1, 1, 1, 2, 0.0, 0, 0));
    EXPECT_EQ(1765125, ZY_SF_POST_initialise_deformed_result_params(nullptr, 1, 1, 1, 2, 0.0, 0, 0));
    EXPECT_EQ(1765125, ZY_SF_POST_query_loc(&block));  // caught at its edge
    EXPECT_EQ(1105004, ZY_SF_POST_query_loc(nullptr));
    ZY_SF_POST_result_parms_s* p = nullptr;
    EXPECT_EQ(1765125, ZY_SF_POST_initialise_result_parms(&p, 0, 0, 1, 1, 0.0, 0, 1, 2, 0, 0));
    ZY_free(p);
    // The select and get exports do nothing.
    float v = 0;
    EXPECT_EQ(0, ZY_SF_POST_get_id_result(SFPPR_OBJECT_NODE, 1, &v));
    EXPECT_EQ(0, ZY_SF_POST_select_deformed_results(&block));
}

TEST_F(SfPostDisplayTest, DeformationBlockSelectsTheDisplacements) {
    open_current();
    ZY_SF_POST_deformed_result_params_s block{};
    block.location = -1;
    ASSERT_EQ(0, ZY_SF_POST_initialise_deformed_result_params(&block, 1, 3, SFPPR_QUANTITY_DISPLACEMENT,
                                                              SFPPR_DATA_VECTOR, 0.5, 6, 7));
    EXPECT_EQ(SFPPR_LOCATION_NODAL, block.location);
    ASSERT_EQ(0, ZY_SF_POST_select_deformed_results(&block));
    ZY_SF_POST_deformed_result_params_s got{};
    ASSERT_EQ(0, ZY_SF_POST_get_deformed_results(&got));
    EXPECT_EQ(3, got.iteration);
    EXPECT_EQ(7, got.reserved7);
    EXPECT_EQ(0.5, got.reference);
}

TEST_F(SfPostDisplayTest, UnitTagsAnswerTheirUnitAndMeasure) {
    // Without a work part: none.
    EXPECT_EQ(NULL_TAG, ZY_SF_POST_get_unit_tag(SFPPR_QUANTITY_STRESS, "MPa"));
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("u.prt").c_str(), ZY_PART_METRIC, &part));
    const zy_tag_t mpa = ZY_SF_POST_get_unit_tag(SFPPR_QUANTITY_STRESS, "MPa");
    ASSERT_NE(NULL_TAG, mpa);
    EXPECT_EQ(mpa, ZY_SF_POST_get_unit_tag(SFPPR_QUANTITY_STRESS, "MPa"));
    std::string name;
    int measure = 0;
    ASSERT_TRUE(UNITS_ask_unit_type(mpa, &name, &measure));
    EXPECT_EQ("MPa", name);
    EXPECT_STREQ("Pressure", UNITS_measure_name(measure));
    struct Row {
        int quantity;
        const char* unit;
        bool found;
    } rows[] = {{SFPPR_QUANTITY_STRESS, "mm", false},  // another measure
                {SFPPR_QUANTITY_STRAIN, "mm", false},  // no measure
                {SFPPR_QUANTITY_HEAT_FLUX, "W", false},
                {SFPPR_QUANTITY_REACTION_FORCE, "kN", true},
                {SFPPR_QUANTITY_TEMPERATURE, "C", true},
                {SFPPR_QUANTITY_DISPLACEMENT, "in", true},
                {99, "mm", false}};
    for (const Row& r : rows)
        EXPECT_EQ(r.found, ZY_SF_POST_get_unit_tag(r.quantity, r.unit) != NULL_TAG) << r.quantity << r.unit;
    // A component of the selected result (temperature's scalar).
    EXPECT_EQ(NULL_TAG, ZY_SF_POST_get_component_unit_tag(SFPPR_COMP_SCALAR, "C"));  // no current model
    open_current();
    EXPECT_NE(NULL_TAG, ZY_SF_POST_get_component_unit_tag(SFPPR_COMP_SCALAR, "C"));
    EXPECT_EQ(NULL_TAG, ZY_SF_POST_get_component_unit_tag(SFPPR_COMP_X, "C"));
}

TEST_F(SfPostDisplayTest, IdentificationListsTheValuesOfTheFile) {
    open_current();
    const std::string out = path("ident.txt");
    ZY_SF_POST_ident_params_s* p = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_initialise_ident_params(&p, 16, 0, "2, 5-6", 0));
    ASSERT_EQ(0, ZY_SF_POST_write_ident_data(p, out.c_str()));
    std::ostringstream want;
    for (int id : {2, 5, 6}) want << "Node " << id << " " << kTemperature[id - 1] << "\n";
    EXPECT_EQ(want.str(), read(out));
    // By identifier alone, with the header.
    ASSERT_EQ(0, ZY_SF_POST_initialise_ident_params(&p, 15, 3, nullptr, 1));
    ASSERT_EQ(0, ZY_SF_POST_write_ident_data(p, out.c_str()));
    EXPECT_EQ("# Temperature - Nodal, Scalar, Static, First\nNode 3 12.5\n", read(out));
    // Kinds outside the table: -1, nothing written.
    const std::string none = path("none.txt");
    for (int kind : {10, 18, -1}) {
        ASSERT_EQ(0, ZY_SF_POST_initialise_ident_params(&p, kind, 3, nullptr, 0));
        EXPECT_EQ(-1, ZY_SF_POST_write_ident_data(p, none.c_str())) << kind;
    }
    // An id without a value: a failure, nothing written.
    ASSERT_EQ(0, ZY_SF_POST_initialise_ident_params(&p, 16, 0, "1 99", 0));
    EXPECT_EQ(SFPPR_ERR_no_result, ZY_SF_POST_write_ident_data(p, none.c_str()));
    EXPECT_FALSE(std::ifstream(none).good());
    // A text of 200 characters is read as its first 132: the 66th id "1," is
    // the last, the next (which would be 999) never read.
    std::string text;
    for (int i = 0; i < 66; ++i) text += "1,";
    text += std::string(200 - text.size(), '9');
    ASSERT_EQ(0, ZY_SF_POST_initialise_ident_params(&p, 16, 0, text.c_str(), 0));
    ASSERT_EQ(0, ZY_SF_POST_write_ident_data(p, out.c_str()));
    std::string lines;
    for (int i = 0; i < 66; ++i) lines += "Node 1 5\n";
    EXPECT_EQ(lines, read(out));
    ZY_free(p);
}

// --- Retiring accounting --------------------------------------------------------------

// The report at the closing terminate: the retired family counts its use;
// the lookup, the target and the post views (not retiring) do not.
std::string retiring_report(int mode) {
    ZY_set_retiring_flag(mode);
    EXPECT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, ZY_SF_POST_get_clipping());
    EXPECT_EQ(0, ZY_SF_POST_exit_overlay());
    EXPECT_EQ(1, ZY_SF_marker_display(0));
    EXPECT_EQ(1105004, ZY_SF_POST_query_loc(nullptr));
    EXPECT_EQ(1, ZY_SF_post_set_target(0));
    EXPECT_EQ(0, ZY_SF_POST_view_layout(2));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, ZY_terminate());
    return ::testing::internal::GetCapturedStderr();
}
TEST(SfPostDisplayLevels, RetiringTotal) {
    const std::string err = retiring_report(1);
    EXPECT_NE(std::string::npos, err.find("There were 3 functions called")) << err;
}
TEST(SfPostDisplayLevels, RetiringByName) {
    const std::string err = retiring_report(2);
    for (const char* name : {"ZY_SF_POST_get_clipping", "ZY_SF_POST_exit_overlay", "ZY_SF_marker_display"})
        EXPECT_NE(std::string::npos, err.find(std::string(name) + " was called 1 times")) << err;
    for (const char* name : {"ZY_SF_POST_query_loc", "ZY_SF_post_set_target", "ZY_SF_POST_view_layout"})
        EXPECT_EQ(std::string::npos, err.find(name)) << err;
}

}  // namespace zyt_sf_post_display_test
