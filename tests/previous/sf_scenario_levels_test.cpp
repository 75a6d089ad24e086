// Scenario exports at the previous level: the plain name of the
// update-pending mark, creation under both names and the report.
#include <gtest/gtest.h>

#include "fixture.h"
#include "level_exports.h"

namespace zyt_sf_scenario_levels_test {

TEST(SfScenarioPrevious, ExportsOfTheLevel) {
    EXPECT_TRUE(level_exports("ZY_SF_set_update_pending"));
    EXPECT_FALSE(level_exports("_Z24ZY_SF_set_update_pendingj"));
    for (const char* name : {"ZY_SF_create_scenario_kz", "ZY_SF_create_scenario", "ZY_SF_create_report",
                             "ZY_SF_write_report", "ZY_SF_export_expression", "ZY_SF_load_adams_lib"})
        EXPECT_TRUE(level_exports(name)) << name;
}
}  // namespace zyt_sf_scenario_levels_test
