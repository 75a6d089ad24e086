// Die engineering at the earliest level: the binder wrap, draw faces,
// material and DOL report are there; the two-body and assembly checks are
// not.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_die_levels_test {

TEST(EarliestDieExports, WrapAndQueriesWithoutTheChecks) {
    for (const char* name : {"ZY_DIE_create_binder_wrap", "ZY_DIE_edit_binder_wrap", "ZY_DIE_ask_binder_wrap",
                             "ZY_DIE_free_binder_wrap", "ZY_DIE_ask_draw_faces", "ZY_DIE_ask_material_properties",
                             "ZY_DIEENG_create_dol_report_file"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_EW_cycle_child_occ", "ZY_EW_solid_interfere_check", "ZY_EW_clash_status"})
        EXPECT_FALSE(level_exports(name)) << name;
}

}  // namespace zyt_die_levels_test
