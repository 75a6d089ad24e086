// The knowledge language at the previous level: every export of the
// families is there.
#include <gtest/gtest.h>

#include "level_exports.h"

TEST(LxPrevious, EveryFamilyIsPresent) {
    for (const char* name : {"ZY_LX_adopt_kz_objects", "ZY_LX_remove_all_rules", "ZY_LX_remove_rule_only",
                             "ZY_LX_ask_measure_of_value", "ZY_LX_set_measure_of_value",
                             "ZY_LX_ask_base_unit_of_measure", "ZY_LX_ask_kz_classes_enabled",
                             "ZY_LX_set_kz_classes_enabled", "ZY_LX_create_rule", "ZY_LX_create_rule_no_update",
                             "ZY_LX_is_initialized", "ZY_LX_ask_user_class_dir"})
        EXPECT_TRUE(level_exports(name)) << name;
}
