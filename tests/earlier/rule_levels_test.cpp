// Design rules at every level: the whole family is exported and works the
// same (rules, violations, the since filter, overrides).
#include <vector>

#include "host/testing.h"
#include "level_exports.h"
#include "route_fixture.h"
#include "zy_rule.h"

namespace zyt_rule_levels_test {

TEST(RuleLevelExports, EveryDesignRuleExportIsThere) {
    for (const char* name :
         {"ZY_RULE_check_rules", "ZY_RULE_check_rule", "ZY_RULE_create_rule", "ZY_RULE_ask_rule_name",
          "ZY_RULE_ask_rule_description", "ZY_RULE_ask_rule_application", "ZY_RULE_set_rule_name",
          "ZY_RULE_set_rule_description", "ZY_RULE_set_rule_application", "ZY_RULE_ask_rule_check_function",
          "ZY_RULE_set_rule_check_function", "ZY_RULE_add_rule_violations", "ZY_RULE_set_rule_violations",
          "ZY_RULE_ask_rule_vios", "ZY_RULE_ask_rule_vios_since", "ZY_RULE_create_function",
          "ZY_RULE_ask_function_name", "ZY_RULE_ask_function_library", "ZY_RULE_set_function_name",
          "ZY_RULE_set_function_library", "ZY_RULE_resolve_function", "ZY_RULE_ask_function_rules",
          "ZY_RULE_create_violation", "ZY_RULE_create_or_update_vio", "ZY_RULE_find_vio_by_obj_rule",
          "ZY_RULE_delete_vio_by_obj_rule", "ZY_RULE_ask_object_violations", "ZY_RULE_ask_vio_short_desc",
          "ZY_RULE_set_vio_short_desc", "ZY_RULE_ask_vio_long_desc", "ZY_RULE_set_vio_long_desc",
          "ZY_RULE_add_violation_objects", "ZY_RULE_set_vio_objects", "ZY_RULE_ask_vio_objects",
          "ZY_RULE_ask_vio_override", "ZY_RULE_set_vio_override", "ZY_RULE_is_violation_overridden",
          "ZY_RULE_ask_vio_time_stamp", "ZY_RULE_set_vio_time_stamp", "ZY_RULE_is_violation_since",
          "ZY_RULE_ask_vio_rule", "ZY_RULE_create_override", "ZY_RULE_ask_override_user",
          "ZY_RULE_set_override_user", "ZY_RULE_ask_override_reason", "ZY_RULE_set_override_reason",
          "ZY_RULE_ask_override_time_stamp", "ZY_RULE_set_override_time_stamp", "ZY_RULE_ask_override_violations"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class RuleLevels : public RoutePartTest {};

TEST_F(RuleLevels, ViolationsOfAnObjectSinceAStampAndOverrides) {
    HOST_TEST_set_rule_clock(1000);
    zy_tag_t s = segment(rcp(0, 0), rcp(1, 0));
    zy_tag_t r = NULL_TAG, v = NULL_TAG, o = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_create_rule(NULL_TAG, "r", "d", "a", NULL_TAG, &r));
    ASSERT_EQ(0, ZY_RULE_create_or_update_vio(s, r, "short", "long", 0, nullptr, &v));
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_find_vio_by_obj_rule(s, r, &found));
    EXPECT_EQ(v, found);
    EXPECT_TRUE(ZY_RULE_is_violation_since(v, 1000));
    EXPECT_FALSE(ZY_RULE_is_violation_since(v, 1001));
    ASSERT_EQ(0, ZY_RULE_create_override(NULL_TAG, "u", "why", 0, &o));
    ASSERT_EQ(0, ZY_RULE_set_vio_override(v, o));
    EXPECT_TRUE(ZY_RULE_is_violation_overridden(v));
    EXPECT_EQ(580014, ZY_RULE_ask_vio_rule(r, &found));
}

}  // namespace zyt_rule_levels_test
