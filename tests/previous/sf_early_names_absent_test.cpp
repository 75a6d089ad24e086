// The earliest level's own finite-element exports are absent from the
// previous level's library (the combined load cases are there as stubs).
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_sf_early_names_absent_test {

TEST(SfEarliestNames, AbsentFromThePreviousLevel) {
    for (const char* name :
         {"ZY_SF_copy_lbc_to_case", "ZY_SF_add_to_lbc_case", "ZY_SF__init_module", "ZY_SF_create_load",
          "ZY_SF_create_bc", "ZY_SF_create_bearing_load", "ZY_SF_ask_bearing_load", "ZY_SF_locate_load",
          "ZY_SF_locate_bc", "ZY_SF_create_2d_ansys_mesh", "ZY_SF_create_ansys_tet_mesh", "ZY_SF_create_vki_tet_mesh",
          "ZY_SF_ansys_set_err_msg_opt", "ZY_SF_ansys_ask_err_msg_opt", "ZY_SF_set_mesh_param",
          "ZY_SF_ask_ansys_params", "ZY_SF_load_ansys_mesh_lib",
          "ZY_SF_perform_auto_compositing", "ZY_SF_create_composite_faces", "ZY_SF_edit_composite_face"})
        EXPECT_FALSE(level_exports(name)) << name;
}

}  // namespace zyt_sf_early_names_absent_test
