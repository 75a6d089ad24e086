// Datum planes where curves take a plane: the support of lines and arcs by
// constraints, and the plane a curve is intersected with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "zy_csys.h"
#include "zy_curve.h"

namespace zyt_datum_wiring_test {

namespace {
class DatumWiringTest : public FeaturePartTest {
public:
    // The YZ plane through `x` as an absolute datum plane.
    zy_tag_t yz_plane(double x) {
        const double origin[3] = {x, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
        tag_t feature = NULL_TAG, plane = NULL_TAG;
        EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
        return plane;
    }
    zy_tag_t point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
};
}  // namespace

TEST_F(DatumWiringTest, AnArcByConstraintsLiesOnItsSupportingDatumPlane) {
    const zy_tag_t plane = yz_plane(2);
    zy_tag_t feature = NULL_TAG, arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc_center_radius(point(2, 0, 0), 4, point(2, 0, 4), nullptr, plane, 1, &feature));
    ASSERT_EQ(0, ZY_CURVE_ask_line_arc_output(feature, &arc));
    ZY_CURVE_arc_t d;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arc, &d));
    EXPECT_NEAR(4, d.radius, 1e-9);
    double m[9];
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(d.matrix_tag, m));
    EXPECT_NEAR(1, std::fabs(m[6]), 1e-9);  // its normal is the plane's
    double c[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) c[i] += d.arc_center[k] * m[3 * k + i];
    EXPECT_NEAR(2, c[0], 1e-9);
    ZY_CURVE_line_arc_data_t back;
    std::memset(&back, 0, sizeof back);
    ASSERT_EQ(0, ZY_CURVE_ask_line_arc_data(feature, &back));
    EXPECT_EQ(plane, back.support_plane);
}

TEST_F(DatumWiringTest, ACurveMeetsADatumPlaneAsItsInfinitePlane) {
    const zy_tag_t plane = yz_plane(1);
    ZY_CURVE_line_t across = {{-5, 1, 2}, {5, 1, 2}}, beside = {{2, 0, 0}, {6, 3, 0}},
                     parallel = {{2, 0, 0}, {2, 3, 0}};
    zy_tag_t a = NULL_TAG, b = NULL_TAG, c = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&across, &a));
    ASSERT_EQ(0, ZY_CURVE_create_line(&beside, &b));
    ASSERT_EQ(0, ZY_CURVE_create_line(&parallel, &c));
    const double ref[3] = {0, 0, 0};
    ZY_CURVE_intersect_t hit;
    ASSERT_EQ(0, ZY_CURVE_intersect(a, plane, ref, &hit));
    EXPECT_EQ(1, hit.type_of_intersection);
    EXPECT_NEAR(1, hit.curve_point[0], 1e-9);
    EXPECT_NEAR(1, hit.curve_point[1], 1e-9);
    EXPECT_NEAR(2, hit.curve_point[2], 1e-9);
    EXPECT_EQ(0, hit.entity_parms[0]);
    // A curve that stops short of the plane is taken beyond its ends.
    ASSERT_EQ(0, ZY_CURVE_intersect(b, plane, ref, &hit));
    EXPECT_EQ(1, hit.type_of_intersection);
    EXPECT_NEAR(1, hit.curve_point[0], 1e-9);
    EXPECT_NEAR(-0.75, hit.curve_point[1], 1e-9);
    ASSERT_EQ(0, ZY_CURVE_intersect(c, plane, ref, &hit));
    EXPECT_EQ(0, hit.type_of_intersection);
    EXPECT_EQ(1105006, ZY_CURVE_intersect(a, plane, ref, nullptr));
}

}  // namespace zyt_datum_wiring_test
