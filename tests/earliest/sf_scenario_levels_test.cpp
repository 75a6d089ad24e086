// Scenario exports at the earliest level: no creation under the newer name,
// no report, plain names, and its own label for the creation's mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "host/undo/undo.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_scenario_levels_test {

TEST(SfScenarioEarliest, ExportsOfTheLevel) {
    EXPECT_FALSE(level_exports("ZY_SF_create_scenario_kz"));
    EXPECT_FALSE(level_exports("ZY_SF_create_report"));
    EXPECT_FALSE(level_exports("ZY_SF_write_report"));
    EXPECT_TRUE(level_exports("ZY_SF_create_scenario"));
    EXPECT_TRUE(level_exports("ZY_SF_export_expression"));
    EXPECT_TRUE(level_exports("ZY_SF_switch_scenarios"));
    EXPECT_TRUE(level_exports("ZY_SF_set_update_pending"));
    EXPECT_FALSE(level_exports("_Z24ZY_SF_set_update_pendingj"));
}

namespace {
int note_label(int mark, void* labels) {
    for (const UNDO_mark_info_s& m : UNDO_ask_marks())
        if (m.id == mark) static_cast<std::vector<std::string>*>(labels)->push_back(m.name);
    return 0;
}
}  // namespace

TEST_F(PartDirTest, EarliestCreationLabelsItsMarkScenario) {
    zy_tag_t master = NULL_TAG, scenario = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master));
    ASSERT_EQ(0, ZY_PART_save());
    std::vector<std::string> labels;
    int id = 0;
    UNDO_QV_register_misc_cb(1, 0, 2, note_label, &labels, &id);
    EXPECT_EQ(0, ZY_SF_create_scenario("s", &scenario));
    UNDO_QV_unregister_misc_cb(id);
    EXPECT_NE(NULL_TAG, scenario);
    EXPECT_EQ(std::vector<std::string>{"Create Scenario (ZYAPI)"}, labels);
    EXPECT_EQ(0, ZY_SF_close_scenario());
}
}  // namespace zyt_sf_scenario_levels_test
