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

#include "fixture.h"
#include "host/post/display.h"
#include "host/post/result_file.h"
#include "temp_dir.h"
#include "zy_core.h"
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

class SfPostDisplayTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        file_ = dir_.file("results.zyrs");
        ASSERT_EQ(0, write_file(file_));
        ASSERT_EQ(0, ZY_SF_POST_initialize());
    }
    void TearDown() override {
        ZY_SF_POST_terminate();
        ZyTest::TearDown();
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

    zytest::TempDir dir_{"zy_post_display"};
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

}  // namespace zyt_sf_post_display_test
