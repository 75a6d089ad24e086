// Point features and transforming entities at the earliest level: neither
// family is there.
#include "fixture.h"
#include "level_exports.h"

namespace zyt_point_transform_levels_test {

TEST(EarliestPointExports, LevelLacksPointFeaturesAndTransformingEntities) {
    for (const char* name :
         {"ZY_POINT_create_on_curve", "ZY_POINT_create_with_offset", "ZY_POINT_create_at_conic_center",
          "ZY_POINT_create_at_intersection_of_two_curves", "ZY_POINT_create_on_surface", "ZY_POINT_create_3_scalars",
          "ZY_POINT_create_on_arc_angle", "ZY_POINT_create_along_curve", "ZY_POINT_create_surface_curve_intersection",
          "ZY_POINT_ask_point_output", "ZY_MODL_transform_entities", "ZY_MODL_ask_entity_parents"})
        EXPECT_FALSE(level_exports(name)) << name;
    EXPECT_TRUE(level_exports("ZY_SO_create_point_on_curve"));
}

}  // namespace zyt_point_transform_levels_test
