// What the current level keeps of the earlier levels' finite-element calls:
// the analysis library loaders as stubs that load nothing, no scenario
// marking, no session step; and its FEM and simulation parts reached
// through the host's automation interfaces.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "host/ldr/ldr.h"
#include "host/part/unjournalled.h"
#include "host/sf/sf_session.h"
#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "trace_capture.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_loaders_test {

TEST(SfCurrent, LoadersAreStubs) {
    int (*const loaders[])() = {ZY_SF_load_hypopt_lib, ZY_SF_load_adams_lib, ZY_SF_load_vdm_lib,
                                ZY_SF_load_vki_mesh_lib};
    for (auto l : loaders) EXPECT_EQ(0, l()) << "before initialisation";
    ASSERT_EQ(0, ZY_initialize());
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", "/nonexistent");
    std::string log = zytest::traced([] { EXPECT_EQ(0, ZY_SF_load_vki_mesh_lib()); });
    EXPECT_EQ("JAM_start_zy_call, ZY_SF_load_vki_mesh_lib\nJAM_end_zy_call\n", log);
    for (auto l : loaders) EXPECT_EQ(0, l());
    EXPECT_EQ(0, LDR_ask_module_count());
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", nullptr);
    ZY_terminate();
}

TEST(SfCurrent, NoScenarioMarkingNorSessionStep) {
    EXPECT_FALSE(level_exports("ZY_SF_set_scenario_part"));
    EXPECT_FALSE(level_exports("ZY_SF_unset_scenario_part"));
    EXPECT_FALSE(level_exports("ZY_SF__init_zy_ext_sfem_module"));
    EXPECT_FALSE(level_exports("ZY_OBJ__ask_methodic_object_of_tag"));
    EXPECT_TRUE(level_exports("_Z34ZY_OBJ__ask_methodic_object_of_tagj"));
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, SF_TEST_session_callbacks_installed());
    ZY_terminate();
}

TEST_F(PartDirTest, PartsReachedThroughTheAutomationInterfaces) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master));
    ASSERT_EQ(0, ZY_SF_create_fem(path("m").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    EXPECT_GT(JAM_TEST_unjournalled_requests("CAE.FemSynchronizeOptions"), 0);
    EXPECT_GT(JAM_TEST_unjournalled_requests("CAE.FemPart"), 0);
    ASSERT_EQ(0, ZY_SF_create_simulation(path("m").c_str(), fem, 0, nullptr, &sim));
    EXPECT_EQ(fem, ZY_SF_simulation_ask_fem(sim));
    EXPECT_GT(JAM_TEST_unjournalled_requests("CAE.SimPart"), 0);
}
}  // namespace zyt_sf_loaders_test
