// The matrix of a face (ZY_CSYS_ask_matrix_of_object) and the legacy
// surface output of a face (zyoutsur) on the faces of known bodies.
#include <cmath>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "zy_csys.h"
#include "zy_legacy_view.h"
#include "zy_modl.h"

namespace zyt_face_matrix_test {

namespace {

struct Surface {
    int type = 0, sense = 0, subtype = -1, status = -1;
    double point[3], dir[3], dir2[3] = {0, 0, 0}, r1 = 0, r2 = 0, bounds[4];
};

Surface surface_of(zy_tag_t face) {
    Surface s;
    zyoutsur(&face, &s.type, s.point, s.dir, s.dir2, &s.r1, &s.r2, &s.sense, s.bounds, &s.subtype, &s.status);
    return s;
}

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

class FaceMatrix : public FeaturePartTest {
protected:
    // The first face of the body of a feature whose legacy type is `type`.
    zy_tag_t face_of_type(zy_tag_t feature, int type) {
        for (zy_tag_t f : faces(body_of(feature)))
            if (surface_of(f).type == type) return f;
        ADD_FAILURE() << "no face of type " << type;
        return NULL_TAG;
    }
    zy_tag_t cylinder() {
        double origin[3] = {1, 2, 3}, dir[3] = {0, 1, 0};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("10"), const_cast<char*>("8"), dir, &f));
        return f;
    }
};

TEST_F(FaceMatrix, KnownFacesGiveRightHandedFrames) {
    zy_tag_t blk = block("10", "10", "10");
    zy_tag_t cyl = cylinder();
    double origin[3] = {30, 0, 0}, zdir[3] = {0, 0, 1};
    char* diameters[2] = {const_cast<char*>("10"), const_cast<char*>("4")};
    zy_tag_t cone = NULL_TAG, sphere = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cone1(ZY_SIGN_NONE, origin, const_cast<char*>("6"), diameters, zdir, &cone));
    double centre[3] = {60, 0, 0};
    ASSERT_EQ(0, ZY_MODL_create_sphere1(ZY_SIGN_NONE, centre, const_cast<char*>("10"), &sphere));
    struct Row {
        zy_tag_t feature;
        int type;
        double z[3];  // the third row up to its sign
    } rows[] = {
        {blk, 4001, {NAN, NAN, NAN}}, {cyl, 4002, {0, 1, 0}}, {cone, 4003, {0, 0, 1}}, {sphere, 4004, {NAN, NAN, NAN}},
    };
    for (const Row& r : rows) {
        zy_tag_t face = face_of_type(r.feature, r.type);
        zy_tag_t m1 = NULL_TAG, m2 = NULL_TAG;
        ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(face, &m1)) << r.type;
        ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(face, &m2)) << r.type;
        ASSERT_NE(NULL_TAG, m1) << r.type;
        EXPECT_NE(m1, m2);  // a new matrix each call
        double a[9], b[9];
        ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(m1, a));
        ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(m2, b));
        EXPECT_EQ(0, std::memcmp(a, b, sizeof a));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(i == j ? 1 : 0, dot(a + 3 * i, a + 3 * j), 1e-12) << r.type;
        // Right-handed: X x Y = Z.
        const double cz[3] = {a[1] * a[5] - a[2] * a[4], a[2] * a[3] - a[0] * a[5], a[0] * a[4] - a[1] * a[3]};
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[6 + k], cz[k], 1e-12) << r.type;
        // The third row is the surface's normal or axis.
        Surface s = surface_of(face);
        const double* want = std::isnan(r.z[0]) ? s.dir : r.z;
        EXPECT_NEAR(1.0, std::fabs(dot(a + 6, want)), 1e-12) << r.type;
    }
}

TEST_F(FaceMatrix, CylinderSurfaceOutput) {
    zy_tag_t face = face_of_type(cylinder(), 4002);
    Surface s = surface_of(face);
    EXPECT_EQ(0, s.status);
    EXPECT_NEAR(4.0, s.r1, 1e-12);
    EXPECT_NEAR(1.0, std::fabs(s.dir[1]), 1e-12);
    EXPECT_NEAR(1.0, s.point[0], 1e-9);  // on the axis through (1, ., 3)
    EXPECT_NEAR(3.0, s.point[2], 1e-9);
    EXPECT_NEAR(0.0, dot(s.dir, s.dir2), 1e-12);  // the reference direction is radial
    EXPECT_NEAR(1.0, dot(s.dir2, s.dir2), 1e-12);
    EXPECT_LT(s.bounds[0], s.bounds[1]);
    EXPECT_TRUE(s.sense == 0 || s.sense == 1);
}

TEST_F(FaceMatrix, ObjectsWithoutAFaceMatrix) {
    // Not a face: the status says so and the sense keeps its value.
    zy_tag_t blk = block("10", "10", "10");
    Surface s;
    s.sense = 1;
    zy_tag_t body = body_of(blk);
    zyoutsur(&body, &s.type, s.point, s.dir, s.dir2, &s.r1, &s.r2, &s.sense, s.bounds, &s.subtype, &s.status);
    EXPECT_NE(0, s.status);
    EXPECT_EQ(1, s.sense);
    // Null arguments are refused without a write.
    zyoutsur(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // A body is of the kernel's type but has no face surface: no matrix.
    zy_tag_t m = 1;
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(body, &m));
    EXPECT_EQ(NULL_TAG, m);
}

}  // namespace zyt_face_matrix_test
