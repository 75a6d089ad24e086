// The sketch exports of the earliest level: the life cycle, geometry and
// geometric constraints, but not the active-sketch, out-of-date and
// sketch-feature inquiries.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"
#include "zy_sket.h"

namespace zyt_sket_levels_test {

TEST(SketEarliest, ExportsOfThisLevel) {
    ASSERT_EQ(0, ZY_is_initialized());  // the level's library is loaded
    for (const char* name :
         {"ZY_SKET_initialize_sketch", "ZY_SKET_create_sketch", "ZY_SKET_terminate_sketch", "ZY_SKET_update_sketch",
          "ZY_SKET_attach_to_face", "ZY_SKET_ask_sketch_status", "ZY_SKET_ask_sketch_info",
          "ZY_SKET__print_sketch_info", "ZY_SKET_add_objects", "ZY_SKET_add_conics", "ZY_SKET_create_point",
          "ZY_SKET_create_line", "ZY_SKET_create_arc", "ZY_SKET_create_ellipse", "ZY_SKET_create_spline",
          "ZY_SKET_create_rectangle", "ZY_SKET_create_fillet", "ZY_SKET_create_geometric_constraint",
          "ZY_SKET_delete_constraints", "ZY_SKET__init_con_geom", "ZY_SKET__is_vertex_geometry",
          "ZY_SKET__is_help_data_missing"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
    for (const char* name : {"ZY_SKET_ask_active_sketch", "ZY_SKET_is_out_of_date", "ZY_SKET_ask_sket_frec_eid"})
        EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

}  // namespace zyt_sket_levels_test
