// Curves meeting faces: ZY_CURVE_intersect with a face or a body of one
// face, the curve taken beyond its ends, edges that miss.
#include <gtest/gtest.h>

#include <cmath>

#include "feature_fixture.h"
#include "near.h"
#include "zy_curve.h"
#include "zy_modl.h"

namespace zyt_curve_face_test {

namespace {

class CurveFaceTest : public FeaturePartTest {
protected:
    zy_tag_t line(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // The face of the block whose outward normal is +Z.
    zy_tag_t top(zy_tag_t body) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, dir = 0;
            double p[3], d[3], box[6], r = 0, rd = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &dir));
            if (type == ZY_MODL_PLANAR_FACE && d[2] * dir > 0.5) return f;
        }
        return NULL_TAG;
    }
};

TEST_F(CurveFaceTest, LineThroughAFaceGivesPointParameterAndFaceParameters) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t face = top(body);
    const zy_tag_t l = line(3, 4, 0, 3, 4, 20);
    const double ref[3] = {0, 0, 0};
    ZY_CURVE_intersect_t out;
    ASSERT_EQ(0, ZY_CURVE_intersect(l, face, ref, &out));
    EXPECT_EQ(1, out.type_of_intersection);
    near::expect_near({3, 4, 10}, near::v(out.curve_point, 3), 1e-9);
    EXPECT_NEAR(10, out.curve_parm, 1e-9);
    // The face's parameters lead back to the point.
    ZY_MODL_face_eval_t e;
    ASSERT_EQ(0, ZY_MODL_evaluate_face(face, 0, out.entity_parms, &e));
    near::expect_near({3, 4, 10}, near::v(e.position, 3), 1e-9);
}

TEST_F(CurveFaceTest, ACurveShortOfTheFaceIsTakenBeyondItsEndsAnEdgeIsNot) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t face = top(body);
    const zy_tag_t l = line(3, 4, 20, 3, 4, 30);
    const double ref[3] = {0, 0, 0};
    ZY_CURVE_intersect_t out;
    ASSERT_EQ(0, ZY_CURVE_intersect(l, face, ref, &out));
    EXPECT_EQ(1, out.type_of_intersection);
    near::expect_near({3, 4, 10}, near::v(out.curve_point, 3), 1e-9);
    EXPECT_NEAR(-10, out.curve_parm, 1e-9);
    // An edge of the bottom face misses the top: nothing, and no error.
    zy_tag_t bottom_edge = NULL_TAG;
    for (zy_tag_t e : edges(body)) {
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(e, box));
        if (box[5] < 1e-9) bottom_edge = e;
    }
    ASSERT_NE(NULL_TAG, bottom_edge);
    out.type_of_intersection = 9;
    ASSERT_EQ(0, ZY_CURVE_intersect(bottom_edge, face, ref, &out));
    EXPECT_EQ(0, out.type_of_intersection);
}

TEST_F(CurveFaceTest, EntitiesAndTheirCodes) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t l = line(3, 4, 0, 3, 4, 20);
    const double ref[3] = {0, 0, 0};
    ZY_CURVE_intersect_t out;
    EXPECT_EQ(1105005, ZY_CURVE_intersect(l, body, ref, &out));  // six faces
    EXPECT_EQ(1105006, ZY_CURVE_intersect(l, top(body), ref, nullptr));
    EXPECT_EQ(1105004, ZY_CURVE_intersect(top(body), l, ref, &out));
}

}  // namespace
}  // namespace zyt_curve_face_test
