// The earliest level has the edge blends but not the inquiry of their
// multi-radius form.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_blend_levels_test {

TEST(ModlBlendEarliest, TheMultiRadiusInquiryIsAbsent) {
    EXPECT_FALSE(level_exports("ZY_MODL_ask_edge_blend_is_mult"));
    for (const char* name : {"ZY_MODL_create_blend", "ZY_MODL_create_edge_blend", "ZY_MODL_edit_edge_blend",
                             "ZY_MODL_ask_edge_blend", "ZY_MODL_ask_edge_blend1", "ZY_MODL_ask_blend_parms",
                             "ZY_MODL_register_var_blend", "ZY_MODL_unregister_var_blend",
                             "ZY_MODL_register_cliff_blend", "ZY_MODL_unregister_cliff_blend"})
        EXPECT_TRUE(level_exports(name)) << name;
}
}  // namespace zyt_modl_blend_levels_test
