// The earliest level has the edge blends but neither the inquiry of their
// multi-radius form nor that form's exports.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_blend_levels_test {

TEST(ModlBlendEarliest, TheMultiRadiusInquiryIsAbsent) {
    for (const char* name : {"ZY_MODL_ask_edge_blend_is_mult", "ZY_MODL_init_edge_blend_mult",
                             "ZY_MODL_init_edge_blend_set_mult", "ZY_MODL_init_edge_blend_point_mult",
                             "ZY_MODL_init_edge_blend_setback_mult", "ZY_MODL_init_edge_blend_stopshort_mult",
                             "ZY_MODL_create_edge_blend_mult", "ZY_MODL_edit_edge_blend_mult",
                             "ZY_MODL_ask_edge_blend_mult"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_MODL_create_blend", "ZY_MODL_create_edge_blend", "ZY_MODL_edit_edge_blend",
                             "ZY_MODL_ask_edge_blend", "ZY_MODL_ask_edge_blend1", "ZY_MODL_ask_blend_parms",
                             "ZY_MODL_register_var_blend", "ZY_MODL_unregister_var_blend",
                             "ZY_MODL_register_cliff_blend", "ZY_MODL_unregister_cliff_blend"})
        EXPECT_TRUE(level_exports(name)) << name;
}
}  // namespace zyt_modl_blend_levels_test
