// Spherical corners: the patch tangent to three orthogonal planes (area,
// sphere, centre), the body fields' translation to references and back,
// the edit and update, and save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "zy_modl.h"
#include "zy_modl_corner.h"

namespace zyt_sph_corner_test {

constexpr double kPi = 3.14159265358979323846;

class SphCornerTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        // Sheets on the faces x = 0, y = 0 and z = 0 of a block: their
        // normals point out of the block, so the corner inside takes the
        // other side of each.
        const zy_tag_t body = body_of(block("10", "10", "10"));
        for (int axis = 0; axis < 3; ++axis)
            for (zy_tag_t f : faces(body)) {
                double box[6];
                ASSERT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
                if (std::fabs(box[axis]) < 1e-9 && std::fabs(box[axis + 3]) < 1e-9) {
                    ASSERT_EQ(0, ZY_MODL_ask_feat_body(HOST_TEST_create_offset_surface(f, "0"), &sheets_[axis]));
                    break;
                }
            }
    }
    void corner_record(ZY_MODL_spherical_corner_t* r, const char* radius) {
        ASSERT_EQ(0, ZY_MODL_init_spherical_corner_data(r));
        std::snprintf(r->radius, sizeof r->radius, "%s", radius);
        for (int i = 0; i < 3; ++i) r->reverse[i] = 1, r->bodies[i] = sheets_[i];
    }
    // The patch's sphere: its centre and radius, and its area.
    void patch(zy_tag_t feature, double centre[3], double* radius, double* area) {
        const zy_tag_t body = body_of(feature);
        const std::vector<zy_tag_t> f = faces(body);
        ASSERT_EQ(1u, f.size());
        int type = 0, nd = 0;
        double dir[3], box[6], rd = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(f[0], &type, centre, dir, box, radius, &rd, &nd));
        EXPECT_EQ(18, type);
        *area = HOST_TEST_body_area(body);
    }
    zy_tag_t sheets_[3] = {0, 0, 0};
};

TEST_F(SphCornerTest, OrthogonalPlanesGiveAnOctant) {
    for (double r : {2.0, 3.5}) {
        SCOPED_TRACE(r);
        ZY_MODL_spherical_corner_t rec;
        char text[32];
        std::snprintf(text, sizeof text, "%g", r);
        corner_record(&rec, text);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_spherical_corner(&rec, &f));
        double c[3], radius = 0, area = 0;
        patch(f, c, &radius, &area);
        EXPECT_NEAR(r, radius, 1e-9);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(r, c[i], 1e-9);  // at r from each plane
        EXPECT_NEAR(kPi * r * r / 2, area, 1e-6 * area);  // the area's integration
    }
}

TEST_F(SphCornerTest, BodyFieldsHoldReferencesAfterTheCall) {
    ZY_MODL_spherical_corner_t rec;
    corner_record(&rec, "2");
    rec.options[1] = 7;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_spherical_corner(&rec, &f));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(sheets_[i], rec.bodies[i]);
        EXPECT_NE(NULL_TAG, rec.bodies[i]);
    }
    ZY_MODL_spherical_corner_t got;
    std::memset(&got, 0, sizeof got);
    ASSERT_EQ(0, ZY_MODL_ask_spherical_corner(f, &got));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sheets_[i], got.bodies[i]);
    EXPECT_STREQ("2", got.radius);
    EXPECT_EQ(7, got.options[1]);
    EXPECT_EQ(1, got.reverse[2]);
    // An edit of the radius takes effect with the update.
    std::snprintf(got.radius, sizeof got.radius, "%s", "4");
    ASSERT_EQ(0, ZY_MODL_edit_spherical_corner(f, &got));
    ASSERT_EQ(0, ZY_MODL_update());
    double c[3], radius = 0, area = 0;
    patch(f, c, &radius, &area);
    EXPECT_NEAR(4, radius, 1e-9);
    EXPECT_NEAR(kPi * 8, area, 1e-6 * area);
    // Stored with the part.
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    unsigned spheres = 0;
    for (zy_tag_t b : objects_of_type(70, 0))
        for (zy_tag_t face : faces(b)) spheres += pxpsus(face) == 18;
    EXPECT_EQ(1u, spheres);
}

// A curved sheet: the centre settles by Newton steps at R from the
// cylinder (inside it) and from the two planes.
TEST_F(SphCornerTest, ACylinderAndTwoPlanes) {
    double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("10"), const_cast<char*>("10"), axis, &cyl));
    zy_tag_t side = NULL_TAG, bottom = NULL_TAG, wall = NULL_TAG;
    for (zy_tag_t f : faces(body_of(cyl))) {
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(HOST_TEST_create_offset_surface(f, "0"), pxpsus(f) == 16 ? &side : &wall));
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
        if (pxpsus(f) != 16 && box[5] < 1e-9) bottom = wall;
    }
    // The plane y = 0, its normal +Y.
    for (zy_tag_t f : faces(body_of(block("20", "10", "20", -10, -10, -5)))) {
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
        if (std::fabs(box[1]) < 1e-9 && std::fabs(box[4]) < 1e-9) {
            ASSERT_EQ(0, ZY_MODL_ask_feat_body(HOST_TEST_create_offset_surface(f, "0"), &wall));
        }
    }
    ASSERT_NE(NULL_TAG, side);
    ASSERT_NE(NULL_TAG, bottom);
    ZY_MODL_spherical_corner_t rec;
    ASSERT_EQ(0, ZY_MODL_init_spherical_corner_data(&rec));
    std::snprintf(rec.radius, sizeof rec.radius, "%s", "1");
    rec.bodies[0] = side, rec.bodies[1] = bottom, rec.bodies[2] = wall;
    rec.reverse[0] = 1, rec.reverse[1] = 1, rec.reverse[2] = 0;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_spherical_corner(&rec, &f));
    double c[3], radius = 0, area = 0;
    patch(f, c, &radius, &area);
    EXPECT_NEAR(1, radius, 1e-9);
    EXPECT_NEAR(4, std::hypot(c[0], c[1]), 1e-6);  // 5 - R from the axis
    EXPECT_NEAR(1, c[1], 1e-6);
    EXPECT_NEAR(1, c[2], 1e-6);
    EXPECT_GT(area, 0);
    EXPECT_LT(area, 2 * kPi);
}

TEST_F(SphCornerTest, Refusals) {
    ZY_MODL_spherical_corner_t rec;
    corner_record(&rec, "2");
    rec.bodies[1] = 0x7ffffff0u;
    zy_tag_t f = 5;
    EXPECT_NE(0, ZY_MODL_create_spherical_corner(&rec, &f));
    EXPECT_EQ(NULL_TAG, f);
    corner_record(&rec, "0");
    EXPECT_NE(0, ZY_MODL_create_spherical_corner(&rec, &f));
    corner_record(&rec, "2");
    rec.bodies[2] = rec.bodies[0];  // two planes the same: no point
    EXPECT_NE(0, ZY_MODL_create_spherical_corner(&rec, &f));
    EXPECT_NE(0, ZY_MODL_ask_spherical_corner(sheets_[0], &rec));
    EXPECT_NE(0, ZY_MODL_init_spherical_corner_data(nullptr));
}

}  // namespace zyt_sph_corner_test
