// The simulation frame and CAE parts at the previous level: plain names, the
// range's texts decoded by the host, use-all-bodies passed as 1.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"
#include "host/part/unjournalled.h"
#include "host/sf/sf.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_levels_test {

TEST(SfPrevious, PlainNames) {
    EXPECT_TRUE(level_exports("ZY_SF__is_work_part_scenario"));
    EXPECT_TRUE(level_exports("ZY_SF__init_sfem_module"));
    EXPECT_FALSE(level_exports("_Z28ZY_SF__is_work_part_scenariov"));
    EXPECT_FALSE(level_exports("_Z23ZY_SF__init_sfem_modulev"));
    EXPECT_TRUE(level_exports("ZY_SF_create_fem"));
    EXPECT_TRUE(level_exports("ZY_SF_fem_ask_cad_part"));
    EXPECT_TRUE(level_exports("ZY_SF_create_fem_with_geom_opts"));
    EXPECT_TRUE(level_exports("ZY_OBJ__ask_methodic_object_of_tag"));
    EXPECT_FALSE(level_exports("_Z34ZY_OBJ__ask_methodic_object_of_tagj"));
    for (const char* name : {"ZY_SF_set_scenario_part", "ZY_SF_unset_scenario_part", "ZY_SF_load_hypopt_lib",
                             "ZY_SF_load_adams_lib", "ZY_SF_load_vdm_lib", "ZY_SF_load_vki_mesh_lib",
                             "ZY_SF__init_zy_ext_sfem_module"})
        EXPECT_TRUE(level_exports(name)) << name;
}

// The level stores no table of the range: the host decodes it, with the
// texts the current level stores.
TEST(SfPrevious, TheHostDecodesTheRange) {
    ASSERT_EQ(0, ZY_initialize());
    const struct {
        int code;
        const char* text;
    } rows[] = {
        {1765000, "Simulation is not initialized"},
        {1765011, "Invalid input."},
        {1765054, "Not a Scenario part"},
        {1765056, "Invalid part tag"},
        {1765064, "Analysis model exists. Cannot remove the scenario part identifier"},
        {1765069, "Language not defined"},
        {1765114, "Invalid solve option"},
        {1765119, "The ABAQUS analysis failed"},
        {1765120, "The current language is not ABAQUS"},
        {1765129, "No active solution"},
        {1765130, "The active solution is not of this solver's language"},
        {1765137, "The load could not be created"},
        {1765139, "Input object is not from fem part"},
    };
    for (const auto& r : rows) {
        char message[ZY_FAIL_MESSAGE_SIZE] = {};
        EXPECT_EQ(0, ZY_get_fail_message(r.code, message)) << r.code;
        EXPECT_STREQ(r.text, message) << r.code;
    }
    char message[ZY_FAIL_MESSAGE_SIZE] = {};
    EXPECT_EQ(1, ZY_get_fail_message(1765001, message));
    EXPECT_STREQ("NO error text found for error 1765001", message);
    EXPECT_EQ(1, SF_TEST_app_callbacks_installed());
    ZY_terminate();
}

TEST_F(PartDirTest, PreviousLevelPassesUseAllBodiesAsOne) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master));
    ASSERT_EQ(0, ZY_SF_create_fem(path("m").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    EXPECT_EQ(1, SF__ask_fem_use_all_bodies(fem));
    ASSERT_EQ(0, ZY_SF_create_simulation(path("m").c_str(), fem, 0, nullptr, &sim));
    EXPECT_EQ(fem, ZY_SF_simulation_ask_fem(sim));
}

namespace {
// The previous level's creation with options: the out tag before the options.
using prev_create_with_opts_t = int (*)(const char*, zy_tag_t, const char*, unsigned char, int, const zy_tag_t*,
                                        const char*, const char*, int, const char**, zy_tag_t*,
                                        ZY_SF_fem_geom_opts_t);
prev_create_with_opts_t prev_create_with_opts() {
    return reinterpret_cast<prev_create_with_opts_t>(
        dlsym(zytest::interface_library(), "ZY_SF_create_fem_with_geom_opts"));
}
}  // namespace

TEST_F(PartDirTest, PreviousLevelTakesTheOutTagBeforeTheOptions) {
    auto create = prev_create_with_opts();
    ASSERT_NE(nullptr, create);
    zy_tag_t master = NULL_TAG, fem = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master));
    ZY_SF_fem_geom_opts_t opts{{0, 1, 0, 0, 1, 0, 1}};
    EXPECT_EQ(1105037, create(path("m").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, nullptr, opts));
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
    ASSERT_EQ(0, create(path("m").c_str(), master, nullptr, 0, 0, nullptr, "", "", 0, nullptr, &fem, opts));
    EXPECT_TRUE(ZY_SF_is_fem(fem));
    SFOM_sync_data_s kept = SF__ask_fem_sync_options(fem);
    const bool want[7] = {false, true, false, false, true, false, true};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(want[i], kept.flags[i]) << "flag " << i;
    EXPECT_EQ(0, SF__ask_fem_use_all_bodies(fem));
    EXPECT_EQ(1765056, create(path("n").c_str(), fem, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem, opts));
    EXPECT_EQ(NULL_TAG, fem);
}

// The previous level calls the host's functions, not its automation
// interfaces: no interface is asked for by name.
TEST_F(PartDirTest, PreviousLevelCallsTheHostFunctionsDirectly) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master));
    ASSERT_EQ(0, ZY_SF_create_fem(path("m").c_str(), master, path("m").c_str(), 1, 0, nullptr, "", "", 0, nullptr,
                                  &fem));
    ASSERT_EQ(0, ZY_SF_create_simulation(path("m").c_str(), fem, 0, nullptr, &sim));
    unsigned char idealized = 0;
    EXPECT_NE(NULL_TAG, ZY_SF_fem_ask_cad_part(fem, &idealized));
    EXPECT_EQ(1, idealized);
    EXPECT_EQ(fem, ZY_SF_simulation_ask_fem(sim));
    for (const char* name : {"CAE.FemPart", "CAE.FemSynchronizeOptions", "CAE.SimPart"})
        EXPECT_EQ(0, JAM_TEST_unjournalled_requests(name)) << name;
}
TEST(SfPrevious, CaeGeometryQueries) {
    for (const char* name : {"ZY_SF_ask_all_polygon_bodies", "ZY_SF_face_ask_area", "ZY_SF_edge_ask_end_points",
                             "ZY_SF_find_minimum_distance", "ZY_SF_ask_closest_point"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_sf_levels_test
