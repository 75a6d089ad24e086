// The simulation frame and CAE parts at the previous level: plain names, no
// table of the range, use-all-bodies passed as 1.
#include <gtest/gtest.h>

#include "fixture.h"
#include "host/sf/sf.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf.h"

TEST(SfPrevious, PlainNames) {
    EXPECT_TRUE(level_exports("ZY_SF__is_work_part_scenario"));
    EXPECT_TRUE(level_exports("ZY_SF__init_sfem_module"));
    EXPECT_FALSE(level_exports("_Z28ZY_SF__is_work_part_scenariov"));
    EXPECT_FALSE(level_exports("_Z23ZY_SF__init_sfem_modulev"));
    EXPECT_TRUE(level_exports("ZY_SF_create_fem"));
    EXPECT_TRUE(level_exports("ZY_SF_fem_ask_cad_part"));
}

TEST(SfPrevious, NoTableOfTheRange) {
    ASSERT_EQ(0, ZY_initialize());
    char message[ZY_FAIL_MESSAGE_SIZE] = {};
    EXPECT_EQ(1, ZY_get_fail_message(1765069, message));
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
