// Offset faces: a face whose surface is the kernel's offset of a free-form
// face answers class 65 and, as its base, the face it was offset from while
// that face is there; the exports that look through an offset face to its
// base (the matrix of an object, the numbered routines' curve-mesh look-up)
// continue with that face, and end where there is none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/topo/topo.h"
#include "legacy_routines.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_legacy_surface.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"

namespace zyt_offset_face_base_test {

class OffsetFaceBaseTest : public FeaturePartTest {
protected:
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // A twisted curve-mesh face over the corners (0,0,0), (4,0,0), (0,4,0)
    // and (4,4,3): a free-form face the kernel offsets as an offset surface.
    zy_tag_t mesh() {
        auto zy5380 = ZY_LEGACY_ROUTINE(zy5380);
        first_[0] = segment(0, 0, 0, 4, 0, 0), first_[1] = segment(0, 4, 0, 4, 4, 3);
        second_[0] = segment(0, 0, 0, 0, 4, 0), second_[1] = segment(4, 0, 0, 4, 4, 3);
        const int two = 2;
        zy_tag_t face = NULL_TAG;
        zy5380(first_, second_, &two, &two, &face);
        EXPECT_NE(NULL_TAG, face);
        return face;
    }
    static zy_tag_t body_of(zy_tag_t face) {
        zy_tag_t body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_face_body(face, &body));
        return body;
    }
    // The face of a body whose name has the role given ("far(", "near(").
    zy_tag_t face_with_role(zy_tag_t body, const std::string& role) {
        for (zy_tag_t f : faces(body))
            if (TOPO_ask_name(f).find(":" + role) != std::string::npos) return f;
        ADD_FAILURE() << "no face " << role;
        return NULL_TAG;
    }
    // The sizes of the curve families the look-up finds for a face.
    static std::vector<int> families(zy_tag_t face) {
        auto zy5381 = ZY_LEGACY_ROUTINE(zy5381);
        int a = -1, b = -1;
        zy5381(&face, &a, &b);
        return {a, b};
    }
    // The matrix of an object (a new matrix object or NULL_TAG) and the code.
    static std::pair<int, zy_tag_t> matrix(zy_tag_t object) {
        zy_tag_t m = 99;
        const int rc = ZY_CSYS_ask_matrix_of_object(object, &m);
        return {rc, m};
    }
    zy_tag_t first_[2] = {}, second_[2] = {};
};

TEST_F(OffsetFaceBaseTest, OffsetFacesLookThroughToTheFaceTheyWereOffsetFrom) {
    auto zy5382 = ZY_LEGACY_ROUTINE(zy5382);
    auto zy5450 = ZY_LEGACY_ROUTINE(zy5450);
    const zy_tag_t base = mesh();
    // An offset surface of the face, and the sheet thickened to one side:
    // its far side is the face offset by 2, named after the sheet's face;
    // its near side is the sheet's face itself and its walls are planes.
    const double one = 1, zero = 0;
    zy_tag_t offset = NULL_TAG;
    zy5450(&base, &one, &zero, nullptr, &offset);
    ASSERT_NE(NULL_TAG, offset);
    zy_tag_t thick = NULL_TAG;
    char first[] = "0", second[] = "2";
    ASSERT_EQ(0, ZY_MODL_create_thicken_sheet(body_of(base), first, second, ZY_SIGN_NONE, &thick));
    zy_tag_t solid = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(thick, &solid));
    const zy_tag_t far = face_with_role(solid, "far("), near = face_with_role(solid, "near(");
    struct Row {
        const char* what;
        zy_tag_t face;
        int kind;
        zy_tag_t base;
        std::vector<int> families;
    };
    const Row rows[] = {
        {"the mesh face", base, 43, NULL_TAG, {2, 2}},
        {"its offset surface", offset, 65, base, {2, 2}},
        {"the thickened far side", far, 65, base, {2, 2}},
        {"the thickened near side (the thicken's own face)", near, 43, NULL_TAG, {0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.kind, pxpsus(r.face));
        EXPECT_EQ(r.base, pxbase(r.face));
        EXPECT_EQ(r.families, families(r.face));
        // A B-spline base gets no matrix: NULL_TAG with success.
        EXPECT_EQ((std::pair<int, zy_tag_t>{0, NULL_TAG}), matrix(r.face));
    }
    // The look-up reads the base's families through the far side.
    for (int n = 1; n <= 2; ++n) {
        zy_tag_t c = NULL_TAG;
        zy5382(&far, &n, &c);
        EXPECT_EQ(first_[n - 1], c);
    }
    // The walls (ruled between the near and far edges) are no offset faces.
    for (zy_tag_t f : faces(solid)) {
        if (f == far || f == near) continue;
        EXPECT_NE(65, pxpsus(f));
        EXPECT_EQ(NULL_TAG, pxbase(f));
    }
    EXPECT_EQ(NULL_TAG, pxbase(NULL_TAG));
    EXPECT_EQ(NULL_TAG, pxbase(solid));
    // Deleting the base's sheet takes its offsets with it: nothing is left
    // to look through, and the look-up finds no families.
    ASSERT_EQ(0, ZY_OBJ_delete_object(body_of(base)));
    ASSERT_EQ(0, ZY_MODL_update());
    for (zy_tag_t f : {offset, far}) {
        EXPECT_EQ(0, pxpsus(f));
        EXPECT_EQ(NULL_TAG, pxbase(f));
        EXPECT_EQ((std::vector<int>{0, 0}), families(f));
    }
}

}  // namespace zyt_offset_face_base_test
