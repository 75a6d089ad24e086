// Booleans of bodies at the earlier levels: every export is there, and
// the booleans combine and refuse as at the current level, through each
// level's own frame.
#include <gtest/gtest.h>

#include <cmath>

#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_modl.h"

namespace zyt_modl_boolean_levels_test {

TEST(EarlierModlBoolean, LevelsHaveEveryExport) {
    for (const char* name :
         {"ZY_MODL_unite_bodies", "ZY_MODL_subtract_bodies", "ZY_MODL_intersect_bodies",
          "ZY_MODL_unite_bodies_with_retained_options", "ZY_MODL_subtract_bodies_with_retained_options",
          "ZY_MODL_intersect_bodies_with_retained_options", "ZY_MODL_ask_boolean_with_retained_options",
          "ZY_MODL_edit_boolean_with_retained_options", "ZY_MODL_operations", "ZY_MODL_replace_boolean_body",
          "ZY_MODL_active_part", "ZY_MODL_ask_nested_frecs"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierModlBooleanTest : public NewPartTest {
protected:
    zy_tag_t box(double x) {
        double corner[3] = {x, 0, 0};
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
        zy_tag_t f = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
        return body;
    }
};

TEST_F(EarlierModlBooleanTest, BooleansCombineAndRefuse) {
    zy_tag_t a = box(0), b = box(5), c = box(8);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_subtract_bodies_with_retained_options(a, b, false, true, &f));
    EXPECT_NEAR(500, KN::volume(FEAT_ask_body_shape(a)), 1e-6);
    EXPECT_NEAR(1000, KN::volume(FEAT_ask_body_shape(b)), 1e-6);
    EXPECT_EQ(875283, ZY_MODL_unite_bodies(a, a));
    EXPECT_EQ(875032, ZY_MODL_operations(a, f, 1));
    EXPECT_EQ(1105006, ZY_MODL_operations(a, c, 0));
    EXPECT_NEAR(500, KN::volume(FEAT_ask_body_shape(a)), 1e-6);
}

}  // namespace zyt_modl_boolean_levels_test
