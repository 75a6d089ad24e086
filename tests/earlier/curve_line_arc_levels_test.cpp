// Lines and arcs by constraints at the earlier levels: present at the
// previous level, absent at the earliest.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_curve_line_arc_levels_test {

TEST(CurveLineArcLevels, PresentAtThePreviousLevelAbsentAtTheEarliest) {
    const bool early = level_exports("zy4630_");
    for (const char* name :
         {"ZY_CURVE_create_line_arc", "ZY_CURVE_edit_line_arc", "ZY_CURVE_ask_line_arc_data",
          "ZY_CURVE_ask_line_arc_output", "ZY_CURVE_create_line_point_point", "ZY_CURVE_create_line_point_tangent",
          "ZY_CURVE_create_line_tangent_point", "ZY_CURVE_create_line_point_angle",
          "ZY_CURVE_create_line_point_principal_axis", "ZY_CURVE_create_arc_3point",
          "ZY_CURVE_create_arc_point_point_radius", "ZY_CURVE_create_arc_point_point_tangent",
          "ZY_CURVE_create_arc_point_tangent_point", "ZY_CURVE_create_arc_tangent_point_point",
          "ZY_CURVE_create_arc_point_tangent_radius", "ZY_CURVE_create_arc_tangent_tangent_radius",
          "ZY_CURVE_create_arc_point_tangent_tangent", "ZY_CURVE_create_arc_tangent_point_tangent",
          "ZY_CURVE_create_arc_tangent_tangent_point", "ZY_CURVE_create_arc_3tangent",
          "ZY_CURVE_create_arc_center_radius", "ZY_CURVE_create_arc_center_tangent",
          "ZY_CURVE_create_arc_point_center", "ZY_CURVE_LINE_ARC__is_line_equal", "ZY_CURVE_LINE_ARC__is_arc_equal"})
        EXPECT_EQ(!early, level_exports(name)) << name;
}

}  // namespace zyt_curve_line_arc_levels_test
