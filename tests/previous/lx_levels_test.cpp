// The knowledge language at the previous level: every export of the
// families is there, and a new rule's model update is the host's older
// call, with the same effect.
#include <gtest/gtest.h>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_lx.h"
#include "zy_modl_exp.h"

namespace zyt_lx_levels_test {

TEST(LxPrevious, EveryFamilyIsPresent) {
    for (const char* name : {"ZY_LX_adopt_kz_objects", "ZY_LX_remove_all_rules", "ZY_LX_remove_rule_only",
                             "ZY_LX_ask_measure_of_value", "ZY_LX_set_measure_of_value",
                             "ZY_LX_ask_base_unit_of_measure", "ZY_LX_ask_kz_classes_enabled",
                             "ZY_LX_set_kz_classes_enabled", "ZY_LX_create_rule", "ZY_LX_create_rule_no_update",
                             "ZY_LX_is_initialized", "ZY_LX_ask_user_class_dir"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class LxPreviousTest : public NewPartTest {};

TEST_F(LxPreviousTest, ANewRuleDrivesAnExpressionAtTheUpdate) {
    int rc = ZY_LX_init_part(part_);
    if (rc == 3270069) GTEST_SKIP() << "the engine's part models are not built yet";
    ASSERT_EQ(0, rc);
    zy_tag_t exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("len=10", &exp));
    ASSERT_EQ(0, ZY_LX_create_rule_no_update(nullptr, "len", "number", "20", nullptr));
    double v = 0;
    ASSERT_EQ(0, ZY_MODL_eval_exp("len", &v));
    EXPECT_EQ(10.0, v);  // no update yet
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "len", "number", "30", nullptr));
    ASSERT_EQ(0, ZY_MODL_eval_exp("len", &v));
    EXPECT_EQ(30.0, v);
}
}  // namespace zyt_lx_levels_test
