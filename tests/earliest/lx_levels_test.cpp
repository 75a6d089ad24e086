// The knowledge language at the earliest level: the families it lacks are
// absent from its library, and what it has works in its frame.
#include <gtest/gtest.h>

#include "fixture.h"
#include "level_exports.h"
#include "zy_core.h"
#include "zy_lx.h"

namespace zyt_lx_levels_test {

TEST(LxEarliest, LaterFamiliesAreAbsent) {
    for (const char* name : {"ZY_LX_adopt_kz_objects", "ZY_LX_remove_all_rules", "ZY_LX_remove_rule_only",
                             "ZY_LX_ask_measure_of_value", "ZY_LX_set_measure_of_value",
                             "ZY_LX_ask_base_unit_of_measure", "ZY_LX_ask_kz_classes_enabled",
                             "ZY_LX_set_kz_classes_enabled"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_LX_make_boolean", "ZY_LX_ask_list_count", "ZY_LX_create_rule",
                             "ZY_LX_adopt_qv_objects", "ZY_LX_evaluate_rule", "ZY_LX_free_rule_value",
                             "ZY_LX_ask_rules", "ZY_LX_is_dynamic", "ZY_LX_is_initialized",
                             "ZY_LX_set_user_class_dir", "ZY_LX_ask_edit_method", "ZY_LX_invoke_user_function",
                             "ZY_LX_invoke_user_function_dialog"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class LxEarliestTest : public ZyTest {};

// A host failure inside a protected export comes back as its code, and the
// section leaves no registration behind (the harness checks).
TEST_F(LxEarliestTest, ValuesAndTheirFailuresInTheEarliestFrame) {
    ZY_LX_value_t v = nullptr;
    ASSERT_EQ(0, ZY_LX_make_number(-2.9, &v));
    int i = 0;
    EXPECT_EQ(0, ZY_LX_ask_integer(v, &i));
    EXPECT_EQ(-2, i);
    char* s = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_string(v, &s));
    EXPECT_EQ(0, ZY_LX_free_rule_value(v));
    EXPECT_EQ(ZY_LX_ERR_NO_STRING_OF_NAME, ZY_LX_ask_string_of_name(0x7ffffff0u, &s));
    EXPECT_EQ(nullptr, s);
}
}  // namespace zyt_lx_levels_test
