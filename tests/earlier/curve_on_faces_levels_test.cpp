// Curves on faces at the earlier levels: the projected curves' long-record
// forms, initialisers and curve-fit edit, the intersection curves' collector
// read-back and curve-fit edit are absent at the earliest level; the rest is
// present at both.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_curve_on_faces_levels_test {

TEST(CurveOnFacesLevels, ExportsOfEachLevel) {
    const bool early = level_exports("zy4630_");
    for (const char* name :
         {"ZY_CURVE_create_proj_curves", "ZY_CURVE_edit_proj_curves", "ZY_CURVE_ask_proj_curves",
          "ZY_CURVE_ask_proj_curve_parents", "ZY_CURVE_create_int_object", "ZY_CURVE_edit_int_object",
          "ZY_CURVE_ask_int_parms", "ZY_CURVE_ask_int_curves", "ZY_CURVE_ask_int_curve_parents",
          "ZY_CURVE_edit_offset_curves_with_rebuild", "ZY_MODL__face_collector_from_tags"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name :
         {"ZY_CURVE_create_proj_curves1", "ZY_CURVE_edit_proj_curves1", "ZY_CURVE_edit_proj_curves_with_rebuild",
          "ZY_CURVE_init_proj_curves_data", "ZY_CURVE_init_proj_curves_data1", "ZY_CURVE_ask_int_parms_sc",
          "ZY_CURVE_edit_int_object_with_rebuild"})
        EXPECT_EQ(!early, level_exports(name)) << name;
}

}  // namespace zyt_curve_on_faces_levels_test
