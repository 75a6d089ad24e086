// The earliest level has the datum axes and planes and three of the datum
// coordinate system's exports; the offset creator, the transform setter,
// scaling and visibility are absent.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_datum_levels_test {

TEST(ModlDatumEarliest, FourCoordinateSystemExportsAreAbsent) {
    for (const char* name : {"ZY_MODL_create_datum_csys_offset", "ZY_MODL_set_xform_tag_of_datum_csys",
                             "ZY_MODL_set_datum_csys_scaling", "ZY_MODL_set_datum_csys_visibility"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name :
         {"ZY_MODL_create_point_dirr_daxis", "ZY_MODL_create_point_dirr_dplane", "ZY_MODL_edit_point_dirr_daxis_size",
          "ZY_MODL_ask_daxis_size", "ZY_MODL_create_fixed_daxis", "ZY_MODL_create_fixed_dplane",
          "ZY_MODL_create_relative_daxis", "ZY_MODL_create_frenet_daxis", "ZY_MODL_create_relative_dplane",
          "ZY_MODL_reverse_datum_axis", "ZY_MODL_is_datum_axis_reversed", "ZY_MODL_reverse_datum_plane",
          "ZY_MODL_is_datum_plane_reversed", "ZY_MODL_create_datum_csys", "ZY_MODL_ask_datum_csys_components",
          "ZY_MODL_ask_xform_tag_of_datum_csys"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_modl_datum_levels_test
