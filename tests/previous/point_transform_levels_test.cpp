// Point features and transforming entities at the previous level: point
// features are there and make a feature; transforming entities is not.
#include <gtest/gtest.h>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_point.h"
#include "zy_so.h"

namespace zyt_point_transform_levels_test {

class PointPrevious : public NewPartTest {};

TEST_F(PointPrevious, PointFeaturesAreThereTransformingEntitiesIsNot) {
    EXPECT_FALSE(level_exports("ZY_MODL_transform_entities"));
    EXPECT_FALSE(level_exports("ZY_MODL_ask_entity_parents"));
    ZY_CURVE_line_t l = {{0, 0, 0}, {4, 0, 0}};
    zy_tag_t line = NULL_TAG, t = NULL_TAG, f = NULL_TAG, p = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ASSERT_EQ(0, ZY_SO_create_scalar_double(part_, ZY_SO_update_within_modeling, 0.25, &t));
    ASSERT_EQ(0, ZY_POINT_create_on_curve(line, t, &f));
    ASSERT_EQ(0, ZY_POINT_ask_point_output(f, &p));
    double xyz[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(p, xyz));
    EXPECT_NEAR(1.0, xyz[0], 1e-12);
}

}  // namespace zyt_point_transform_levels_test
