// Projected curves: a circle projected along a vector onto a plane and
// along the normals onto a cylinder, the feature following an edited
// circle, copies and moves gathered in a group, and the codes of bad
// requests; points, sketches and curve features as curves to project.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "curve_length.h"
#include "feature_fixture.h"
#include "sketch_fixture.h"
#include "host/feat/datum.h"
#include "host/testing.h"
#include "near.h"
#include "zy_assem.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_group.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_curve_proj_test {

namespace {
constexpr double kPi = near::kPi;

class CurveProjTest : public SketchPartTest {
protected:
    zy_tag_t circle(double cx, double cy, double z, double r) {
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a{};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
        a.start_angle = 0;
        a.end_angle = 2 * kPi;
        a.arc_center[0] = cx, a.arc_center[1] = cy, a.arc_center[2] = z;
        a.radius = r;
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    zy_tag_t face_with_normal_z(zy_tag_t body, double z) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, dir = 0;
            double p[3], d[3], box[6], r = 0, rd = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &dir));
            if (type == ZY_MODL_PLANAR_FACE && d[2] * dir > 0.5 && std::fabs(p[2] - z) < 1e-9) return f;
        }
        ADD_FAILURE() << "no top face";
        return NULL_TAG;
    }
    zy_tag_t cylinder_face(zy_tag_t body) {
        for (zy_tag_t f : faces(body)) {
            int t = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_type(f, &t));
            if (t == ZY_MODL_CYLINDRICAL_FACE) return f;
        }
        ADD_FAILURE() << "no cylindrical face";
        return NULL_TAG;
    }
    zy_tag_t cylinder(double r, double h) {
        double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        char diameter[32], height[32];
        std::snprintf(diameter, sizeof diameter, "%g", 2 * r);
        std::snprintf(height, sizeof height, "%g", h);
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, height, diameter, dir, &f));
        return body_of(f);
    }
    std::vector<zy_tag_t> outputs(zy_tag_t feature) {
        int n = 0;
        zy_tag_t* c = nullptr;
        EXPECT_EQ(0, ZY_CURVE_ask_proj_curves(feature, &n, &c));
        std::vector<zy_tag_t> out(c, c + n);
        ZY_free(c);
        return out;
    }
    static double total_length(const std::vector<zy_tag_t>& curves) { return total_curve_length(curves); }
    // Points along the curves, five per curve.
    static std::vector<std::vector<double>> points(const std::vector<zy_tag_t>& curves) {
        std::vector<std::vector<double>> out;
        for (zy_tag_t c : curves) {
            double range[2];
            int periodic = 0;
            EXPECT_EQ(0, ZY_CURVE_ask_parameterization(c, range, &periodic));
            for (double s : {0.0, 0.2, 0.5, 0.7, 0.9}) {
                std::vector<double> p(3);
                EXPECT_EQ(0, ZY_CURVE_evaluate_curve(c, range[0] + s * (range[1] - range[0]), 0, p.data()));
                out.push_back(p);
            }
        }
        return out;
    }
    // The values of a feature's expressions.
    std::vector<double> exp_values(zy_tag_t feature) {
        int n = 0;
        zy_tag_t* e = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_exps_of_feature(feature, &n, &e));
        std::vector<double> out;
        for (int i = 0; i < n; ++i) {
            double v = 0;
            EXPECT_EQ(0, ZY_MODL_ask_exp_tag_value(e[i], &v));
            out.push_back(v);
        }
        ZY_free(e);
        return out;
    }
    static std::vector<double> xyz(zy_tag_t point) {
        std::vector<double> p(3);
        EXPECT_EQ(0, ZY_CURVE_ask_point_data(point, p.data()));
        return p;
    }
    zy_tag_t point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    zy_tag_t plain_line(double x0, double y0, double x1, double y1, double z) {
        ZY_CURVE_line_t l = {{x0, y0, z}, {x1, y1, z}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // The projection feature of the work part (after a reopen).
    zy_tag_t proj_feature() {
        for (zy_tag_t f : objects_of_type(205)) {
            int k = 0;
            zy_tag_t* got = nullptr;
            const int rc = ZY_CURVE_ask_proj_curves(f, &k, &got);
            ZY_free(got);
            if (rc == 0) return f;
        }
        ADD_FAILURE() << "no projection feature";
        return NULL_TAG;
    }
    ZY_CURVE_proj_curves_data_t along(double x, double y, double z) {
        ZY_CURVE_proj_curves_data_t d;
        EXPECT_EQ(0, ZY_CURVE_init_proj_curves_data(&d));
        d.proj_type = 3;
        d.proj_vec[0] = x, d.proj_vec[1] = y, d.proj_vec[2] = z;
        return d;
    }
};

}  // namespace

TEST_F(CurveProjTest, InitialisersSetTheDefaults) {
    ZY_CURVE_proj_curves_data1_t d;
    std::memset(&d, 0x5a, sizeof d);
    ASSERT_EQ(0, ZY_CURVE_init_proj_curves_data1(&d));
    ZY_MODL_curve_fit_data_t fit;
    ASSERT_EQ(0, ZY_MODL_ask_curve_fit_data(&fit));
    EXPECT_EQ(1, d.proj_type);
    EXPECT_EQ(NULL_TAG, d.proj_object);
    EXPECT_EQ(1.0, d.proj_vec[2]);
    EXPECT_EQ(0.0, d.proj_vec[0]);
    EXPECT_EQ(1.0, d.xvec[2]);
    EXPECT_EQ(1, d.multiplicity);
    EXPECT_EQ(0.0, d.angle);
    EXPECT_EQ(0, d.option_1 | d.option_2 | d.option_3);
    EXPECT_EQ(fit.method, d.fit_method);
    EXPECT_EQ(fit.max_degree, d.fit_degree);
    EXPECT_EQ(fit.max_segments, d.fit_segments);
}

TEST_F(CurveProjTest, AlongZOntoAPlaneReproducesTheCircleAndFollowsIt) {
    const zy_tag_t body = body_of(block("20", "20", "10"));
    const zy_tag_t top = face_with_normal_z(body, 10);
    zy_tag_t c = circle(10, 10, 30, 4);
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    zy_tag_t feature = NULL_TAG, face = top;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &c, 1, &face, 3, &d, &feature));
    const std::vector<zy_tag_t> out = outputs(feature);
    ASSERT_FALSE(out.empty());
    EXPECT_NEAR(2 * kPi * 4, total_length(out), 1e-4);
    for (const auto& p : points(out)) {
        EXPECT_NEAR(10, p[2], 1e-6);
        EXPECT_NEAR(4, std::hypot(p[0] - 10, p[1] - 10), 1e-5);
    }
    // A larger circle: the same output objects take its projection.
    ZY_CURVE_arc_t a;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(c, &a));
    a.radius = 6;
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(c, &a));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, outputs(feature));
    EXPECT_NEAR(2 * kPi * 6, total_length(out), 1e-4);
}

TEST_F(CurveProjTest, AlongTheNormalsOntoACylinderLiesOnIt) {
    zy_tag_t side = cylinder_face(cylinder(5, 10));
    zy_tag_t c = circle(0, 0, 5, 8);
    ZY_CURVE_proj_curves_data_t d;
    ASSERT_EQ(0, ZY_CURVE_init_proj_curves_data(&d));
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &c, 1, &side, 3, &d, &feature));
    const std::vector<zy_tag_t> out = outputs(feature);
    ASSERT_FALSE(out.empty());
    // The engine fits the projection within 1e-4.
    for (const auto& p : points(out)) {
        EXPECT_NEAR(5, std::hypot(p[0], p[1]), 1e-4);
        EXPECT_NEAR(5, p[2], 1e-4);
    }
    EXPECT_NEAR(2 * kPi * 5, total_length(out), 1e-3);
}

TEST_F(CurveProjTest, BothSidesOfAVectorReachFacesBehindTheCurve) {
    const zy_tag_t body = body_of(block("20", "20", "10"));
    zy_tag_t faces2[] = {face_with_normal_z(body, 10)};
    zy_tag_t c = circle(10, 10, -5, 3);  // under the block, the face behind it
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    zy_tag_t result = NULL_TAG;
    EXPECT_EQ(875124, ZY_CURVE_create_proj_curves(1, &c, 1, faces2, 1, &d, &result));
    EXPECT_EQ(NULL_TAG, result);
    d.multiplicity = 2;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &c, 1, faces2, 1, &d, &result));
    zy_tag_t* members = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_GROUP_ask_group_data(result, &members, &n));
    std::vector<zy_tag_t> got(members, members + n);
    ZY_free(members);
    ASSERT_FALSE(got.empty());
    EXPECT_NEAR(2 * kPi * 3, total_length(got), 1e-4);
}

TEST_F(CurveProjTest, CopiesKeepAndMovesDeleteTheOriginals) {
    const zy_tag_t body = body_of(block("20", "20", "10"));
    zy_tag_t top = face_with_normal_z(body, 10);
    for (int output : {1, 2}) {
        zy_tag_t cs[] = {circle(5, 5, 20, 2), circle(14, 14, 20, 3)};
        ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
        zy_tag_t group = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_proj_curves(2, cs, 1, &top, output, &d, &group)) << output;
        zy_tag_t* members = nullptr;
        int n = 0;
        ASSERT_EQ(0, ZY_GROUP_ask_group_data(group, &members, &n));
        std::vector<zy_tag_t> got(members, members + n);
        ZY_free(members);
        EXPECT_NEAR(2 * kPi * 5, total_length(got), 1e-4) << output;
        for (const auto& p : points(got)) EXPECT_NEAR(10, p[2], 1e-6);
        for (zy_tag_t t : cs) EXPECT_EQ(output == 2 ? ZY_OBJ_DELETED : ZY_OBJ_ALIVE, ZY_OBJ_ask_status(t)) << output;
    }
}

// The codes of bad requests, first failure first; none leaves anything.
TEST_F(CurveProjTest, BadRequestsGetTheirCodes) {
    const zy_tag_t body = body_of(block("20", "20", "10"));
    const zy_tag_t top = face_with_normal_z(body, 10);
    const zy_tag_t c = circle(10, 10, 30, 4);
    const zy_tag_t gone = circle(1, 1, 30, 1);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    struct Case {
        const char* what;
        int num_curves, num_faces;
        zy_tag_t curve, face;
        int type;
        double vec[3];
        double angle;
        int option_3;
        zy_tag_t object;
        int code;
    };
    const Case cases[] = {
        {"no curve", 0, 1, c, top, 3, {0, 0, -1}, 0, 0, NULL_TAG, 875005},
        {"no face", 1, 0, c, top, 3, {0, 0, -1}, 0, 0, NULL_TAG, 875005},
        {"kind 7", 1, 1, c, top, 7, {0, 0, -1}, 0, 0, NULL_TAG, 875159},
        {"option 4", 1, 1, c, top, 3, {0, 0, -1}, 0, 4, NULL_TAG, 875120},
        {"angle 90.5", 1, 1, c, top, 4, {0, 0, -1}, 90.5, 0, NULL_TAG, 875178},
        {"angle -90.5", 1, 1, c, top, 4, {0, 0, -1}, -90.5, 0, NULL_TAG, 875178},
        {"deleted curve", 1, 1, gone, top, 3, {0, 0, -1}, 0, 0, NULL_TAG, 875027},
        {"a face as curve", 1, 1, top, top, 3, {0, 0, -1}, 0, 0, NULL_TAG, 875033},
        {"solid body as face", 1, 1, c, body, 3, {0, 0, -1}, 0, 0, NULL_TAG, 875033},
        {"curve as face", 1, 1, c, c, 3, {0, 0, -1}, 0, 0, NULL_TAG, 875033},
        {"zero vector", 1, 1, c, top, 3, {0, 0, 0}, 0, 0, NULL_TAG, 875041},
        {"point kind with a curve", 1, 1, c, top, 2, {0, 0, -1}, 0, 0, c, 875033},
        {"line kind without a line", 1, 1, c, top, 5, {0, 0, -1}, 0, 0, NULL_TAG, 875033},
    };
    for (const Case& k : cases) {
        ZY_CURVE_proj_curves_data_t d = along(k.vec[0], k.vec[1], k.vec[2]);
        d.proj_type = k.type;
        d.angle = k.angle;
        d.proj_object = k.object;
        ZY_CURVE_proj_curves_data1_t d1;
        ASSERT_EQ(0, ZY_CURVE_init_proj_curves_data1(&d1));
        std::memcpy(&d1, &d, sizeof d);
        d1.option_3 = k.option_3;
        zy_tag_t curve = k.curve, face = k.face;
        for (int output : {3, 1}) {
            zy_tag_t result = 42;
            EXPECT_EQ(k.code, ZY_CURVE_create_proj_curves1(k.num_curves, &curve, k.num_faces, &face, output, &d1, &result))
                << k.what << " " << output;
            EXPECT_EQ(NULL_TAG, result) << k.what;
        }
    }
    // The limits themselves pass the angle check.
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    d.proj_type = 4;
    d.angle = 90;
    zy_tag_t curve = c, face = top, result = NULL_TAG;
    EXPECT_NE(875178, ZY_CURVE_create_proj_curves(1, &curve, 1, &face, 3, &d, &result));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(c));
}

TEST_F(CurveProjTest, InquiryRefusesWhatIsNoProjection) {
    int n = 5;
    zy_tag_t* c = reinterpret_cast<zy_tag_t*>(8);
    EXPECT_EQ(875033, ZY_CURVE_ask_proj_curves(block("1", "1", "1"), &n, &c));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, c);
}

TEST_F(CurveProjTest, AnUnchangedEditKeepsEveryOutputAndADroppedCurveKeepsTheOthers) {
    const zy_tag_t body = body_of(block("40", "40", "10"));
    zy_tag_t top = face_with_normal_z(body, 10);
    zy_tag_t cs[] = {circle(10, 10, 30, 3), circle(30, 30, 30, 5)};
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(2, cs, 1, &top, 3, &d, &feature));
    const std::vector<zy_tag_t> before = outputs(feature);
    ASSERT_EQ(2u, before.size());
    ASSERT_EQ(0, ZY_CURVE_edit_proj_curves(feature, 2, cs, 1, &top, &d));
    EXPECT_EQ(before, outputs(feature));
    // Which output came from which circle.
    zy_tag_t f = NULL_TAG, from = NULL_TAG, onto = NULL_TAG;
    zy_tag_t of_second = NULL_TAG;
    for (zy_tag_t out : before) {
        ASSERT_EQ(0, ZY_CURVE_ask_proj_curve_parents(out, &f, &from, &onto));
        EXPECT_EQ(feature, f);
        EXPECT_EQ(top, onto);
        if (from == cs[1]) of_second = out;
    }
    ASSERT_NE(NULL_TAG, of_second);
    // Without the first circle the second's output stays itself.
    ASSERT_EQ(0, ZY_CURVE_edit_proj_curves(feature, 1, &cs[1], 1, &top, &d));
    const std::vector<zy_tag_t> after = outputs(feature);
    ASSERT_EQ(1u, after.size());
    EXPECT_EQ(of_second, after[0]);
    EXPECT_NEAR(2 * kPi * 5, total_length(after), 1e-4);
    // A new curve in place of the kept one takes its place (second pass).
    zy_tag_t other = circle(20, 20, 30, 2);
    ASSERT_EQ(0, ZY_CURVE_edit_proj_curves(feature, 1, &other, 1, &top, &d));
    EXPECT_EQ(after, outputs(feature));
    EXPECT_NEAR(2 * kPi * 2, total_length(outputs(feature)), 1e-4);
}

TEST_F(CurveProjTest, TheAngleExpressionFollowsTheKind) {
    const zy_tag_t body = body_of(block("60", "60", "10"));
    zy_tag_t top = face_with_normal_z(body, 10);
    zy_tag_t c = circle(30, 30, 30, 4);
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &c, 1, &top, 3, &d, &feature));
    EXPECT_TRUE(exp_values(feature).empty());
    d.proj_type = 4;
    d.angle = 30;
    ASSERT_EQ(0, ZY_CURVE_edit_proj_curves(feature, 1, &c, 1, &top, &d));
    EXPECT_EQ(std::vector<double>{30}, exp_values(feature));
    d.angle = 45;
    ASSERT_EQ(0, ZY_CURVE_edit_proj_curves(feature, 1, &c, 1, &top, &d));
    EXPECT_EQ(std::vector<double>{45}, exp_values(feature));
    d.proj_type = 3;
    ASSERT_EQ(0, ZY_CURVE_edit_proj_curves(feature, 1, &c, 1, &top, &d));
    EXPECT_TRUE(exp_values(feature).empty());
    EXPECT_NEAR(2 * kPi * 4, total_length(outputs(feature)), 1e-4);
}

// Kind 4 tilts the vector away from the angle point, kind 5 goes square
// to the line.
TEST_F(CurveProjTest, AtAnAngleAndTowardALine) {
    const zy_tag_t body = body_of(block("60", "60", "10"));
    zy_tag_t top = face_with_normal_z(body, 10);
    zy_tag_t c = circle(30, 30, 30, 4);
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    d.proj_type = 4;
    d.angle = 45;
    d.angle_point[0] = 30, d.angle_point[1] = 30, d.angle_point[2] = 30;
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &c, 1, &top, 3, &d, &feature));
    std::vector<zy_tag_t> out = outputs(feature);
    EXPECT_NEAR(2 * kPi * 24, total_length(out), 1e-3);  // 20 down, 20 out
    for (const auto& p : points(out)) EXPECT_NEAR(24, std::hypot(p[0] - 30, p[1] - 30), 1e-3);

    zy_tag_t side = cylinder_face(cylinder(5, 10));
    zy_tag_t ring = circle(0, 0, 5, 8);
    double a[3] = {0, 0, 0}, b[3] = {0, 0, 1};
    ZY_CURVE_line_t l{};
    std::memcpy(l.start_point, a, sizeof a);
    std::memcpy(l.end_point, b, sizeof b);
    zy_tag_t axis = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &axis));
    ZY_CURVE_proj_curves_data_t t;
    ASSERT_EQ(0, ZY_CURVE_init_proj_curves_data(&t));
    t.proj_type = 5;
    t.proj_object = axis;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &ring, 1, &side, 3, &t, &feature));
    out = outputs(feature);
    EXPECT_NEAR(2 * kPi * 5, total_length(out), 1e-3);
    for (const auto& p : points(out)) {
        EXPECT_NEAR(5, std::hypot(p[0], p[1]), 1e-4);
        EXPECT_NEAR(5, p[2], 1e-6);
    }
}

// Kind 6 lays the curve on the target keeping its lengths along xvec: a
// line 12 long wraps a cylinder of radius 5 through 2.4 radians (beyond
// what a projection along the vector reaches), and a circle laid on a
// plane square to the direction is the circle.
TEST_F(CurveProjTest, ByArcLengthKeepsTheLengthsAlongX) {
    zy_tag_t side = cylinder_face(cylinder(5, 10));
    ZY_CURVE_line_t l{};
    l.start_point[0] = 20, l.start_point[1] = -6, l.start_point[2] = 3;
    l.end_point[0] = 20, l.end_point[1] = 6, l.end_point[2] = 3;
    zy_tag_t line = NULL_TAG, point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    const double at[3] = {20, 0, 5};
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    ZY_CURVE_proj_curves_data_t d = along(-1, 0, 0);
    d.proj_type = 6;
    d.proj_object = point;
    d.xvec[0] = 0, d.xvec[1] = 1, d.xvec[2] = 0;
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &line, 1, &side, 3, &d, &feature));
    std::vector<zy_tag_t> out = outputs(feature);
    ASSERT_EQ(1u, out.size());
    EXPECT_NEAR(12, total_length(out), 1e-3);
    for (const auto& p : points(out)) {
        EXPECT_NEAR(5, std::hypot(p[0], p[1]), 1e-4);
        EXPECT_NEAR(3, p[2], 1e-6);
    }
    double range[2], end[3], start[3];
    int periodic = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_parameterization(out[0], range, &periodic));
    ASSERT_EQ(0, ZY_CURVE_evaluate_curve(out[0], range[0], 0, start));
    ASSERT_EQ(0, ZY_CURVE_evaluate_curve(out[0], range[1], 0, end));
    near::expect_near({5 * std::cos(1.2), -5 * std::sin(1.2), 3}, near::v(start, 3), 1e-4);
    near::expect_near({5 * std::cos(1.2), 5 * std::sin(1.2), 3}, near::v(end, 3), 1e-4);

    // Onto a plane square to the direction, as a copy.
    const zy_tag_t body = body_of(block("60", "60", "10"));
    zy_tag_t top = face_with_normal_z(body, 10);
    zy_tag_t c = circle(30, 30, 30, 4);
    const double above[3] = {25, 28, 40};
    zy_tag_t o = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(above, &o));
    ZY_CURVE_proj_curves_data_t flat = along(0, 0, -1);
    flat.proj_type = 6;
    flat.proj_object = o;
    flat.xvec[0] = 1, flat.xvec[1] = 1, flat.xvec[2] = 0;
    zy_tag_t group = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &c, 1, &top, 1, &flat, &group));
    zy_tag_t* members = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_GROUP_ask_group_data(group, &members, &n));
    out.assign(members, members + n);
    ZY_free(members);
    EXPECT_NEAR(2 * kPi * 4, total_length(out), 1e-3);
    for (const auto& p : points(out)) {
        EXPECT_NEAR(4, std::hypot(p[0] - 30, p[1] - 30), 1e-4);
        EXPECT_NEAR(10, p[2], 1e-6);
    }

    // An x vector along the direction lays nothing.
    const long before = HOST_TEST_live_blocks();
    flat.xvec[0] = 0, flat.xvec[1] = 0, flat.xvec[2] = 2;
    group = NULL_TAG;
    EXPECT_EQ(875124, ZY_CURVE_create_proj_curves(1, &c, 1, &top, 1, &flat, &group));
    EXPECT_EQ(NULL_TAG, group);
    EXPECT_EQ(875124, ZY_CURVE_create_proj_curves(1, &c, 1, &top, 3, &flat, &group));
    EXPECT_EQ(NULL_TAG, group);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
}

TEST_F(CurveProjTest, OntoADatumPlaneFollowingIt) {
    const double origin[3] = {0, 0, 3}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t dfeature = 0, plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &dfeature, &plane));
    zy_tag_t c = circle(0, 0, 20, 2), target = plane;
    ZY_CURVE_proj_curves_data_t d;
    ASSERT_EQ(0, ZY_CURVE_init_proj_curves_data(&d));  // along the normal
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &c, 1, &target, 3, &d, &feature));
    const std::vector<zy_tag_t> out = outputs(feature);
    EXPECT_NEAR(2 * kPi * 2, total_length(out), 1e-4);
    for (const auto& p : points(out)) EXPECT_NEAR(3, p[2], 1e-6);
    zy_tag_t f = NULL_TAG, from = NULL_TAG, onto = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_ask_proj_curve_parents(out[0], &f, &from, &onto));
    EXPECT_EQ(c, from);
    EXPECT_EQ(plane, onto);
    // Survives a save and reopen, then follows its edited circle.
    const size_t n = out.size();
    ASSERT_NE(NULL_TAG, reopen());
    c = objects_of_type(5).at(0);
    feature = NULL_TAG;
    for (zy_tag_t f : objects_of_type(205)) {
        int k = 0;
        zy_tag_t* got = nullptr;
        if (ZY_CURVE_ask_proj_curves(f, &k, &got) == 0) feature = f;
        ZY_free(got);
    }
    ASSERT_NE(NULL_TAG, feature);
    const std::vector<zy_tag_t> kept = outputs(feature);
    EXPECT_EQ(n, kept.size());
    ZY_CURVE_arc_t a;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(c, &a));
    a.radius = 3;
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(c, &a));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(kept, outputs(feature));
    EXPECT_NEAR(2 * kPi * 3, total_length(outputs(feature)), 1e-4);
}

TEST_F(CurveProjTest, EditsAndParentsRefuseBadRequests) {
    const zy_tag_t body = body_of(block("20", "20", "10"));
    zy_tag_t top = face_with_normal_z(body, 10);
    zy_tag_t c = circle(10, 10, 30, 4);
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &c, 1, &top, 3, &d, &feature));
    const std::vector<zy_tag_t> out = outputs(feature);
    const zy_tag_t blk = block("1", "1", "1", 50, 50, 50);
    ZY_CURVE_proj_curves_data_t bad = d;
    bad.proj_vec[2] = 0;
    struct Case {
        const char* what;
        zy_tag_t feature;
        int num_curves;
        const ZY_CURVE_proj_curves_data_t* data;
        int code;
    } cases[] = {
        {"no feature", NULL_TAG, 1, &d, 875008},
        {"a block", blk, 1, &d, 875004},
        {"no curve", feature, 0, &d, 875005},
        {"zero vector", feature, 1, &bad, 875041},
        {"null record", feature, 1, nullptr, 1105014},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.code, ZY_CURVE_edit_proj_curves(k.feature, k.num_curves, &c, 1, &top,
                                                    const_cast<ZY_CURVE_proj_curves_data_t*>(k.data)))
            << k.what;
        EXPECT_EQ(out, outputs(feature)) << k.what;
    }
    // The curve-fit edit.
    EXPECT_EQ(875120, ZY_CURVE_edit_proj_curves_with_rebuild(feature, 3, 3, 10));
    EXPECT_EQ(875008, ZY_CURVE_edit_proj_curves_with_rebuild(NULL_TAG, 2, 3, 10));
    EXPECT_EQ(875004, ZY_CURVE_edit_proj_curves_with_rebuild(blk, 2, 3, 10));
    EXPECT_EQ(0, ZY_CURVE_edit_proj_curves_with_rebuild(feature, 2, 5, 4));
    EXPECT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, outputs(feature));
    // Parents of what is no projected curve.
    zy_tag_t f = 1, a = 1, b = 1;
    EXPECT_EQ(875033, ZY_CURVE_ask_proj_curve_parents(c, &f, &a, &b));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(875033, ZY_CURVE_ask_proj_curve_parents(top, &f, &a, &b));
    EXPECT_EQ(875033, ZY_CURVE_ask_proj_curve_parents(NULL_TAG, &f, &a, &b));
    EXPECT_EQ(1105006, ZY_CURVE_ask_proj_curve_parents(out[0], &f, nullptr, &b));
}

TEST_F(CurveProjTest, ObjectsOfAnotherPartAreRefused) {
    const zy_tag_t body = body_of(block("20", "20", "10"));
    zy_tag_t top = face_with_normal_z(body, 10);
    zy_tag_t mine = circle(10, 10, 30, 4);
    const zy_tag_t here = part_;
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    zy_tag_t foreign = circle(10, 10, 30, 4);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(here));
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    for (int output : {3, 1}) {
        zy_tag_t result = NULL_TAG;
        EXPECT_EQ(875161, ZY_CURVE_create_proj_curves(1, &foreign, 1, &top, output, &d, &result)) << output;
        EXPECT_EQ(NULL_TAG, result);
    }
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &mine, 1, &top, 3, &d, &feature));
    EXPECT_EQ(875161, ZY_CURVE_edit_proj_curves(feature, 1, &foreign, 1, &top, &d));
}

// A point projects to points: on a plane and on a cylinder of radius 5
// about Z, each kind where the geometry puts it, as a feature and as
// copies, or 875124 where it lands nowhere.
TEST_F(CurveProjTest, APointLandsAtItsAnalyticPlaces) {
    const zy_tag_t top = face_with_normal_z(body_of(block("20", "20", "10")), 10);
    const zy_tag_t side = cylinder_face(cylinder(5, 10));
    ZY_CURVE_line_t along_z = {{0, 0, 0}, {0, 0, 10}};
    zy_tag_t axis = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&along_z, &axis));
    const zy_tag_t eye = point(0, 0, 30), origin = point(0, 0, 20);
    const double r24 = std::sqrt(24.0), c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);
    struct Case {
        const char* what;
        double at[3];
        zy_tag_t target;
        int kind;
        double vec[3];
        int multiplicity;
        zy_tag_t object;
        std::vector<double> want;  // x, y, z of each output in order; none: 875124
    };
    const Case cases[] = {
        {"normal onto the plane", {3, 4, 25}, top, 1, {0, 0, 1}, 1, NULL_TAG, {3, 4, 10}},
        {"down onto the plane", {3, 4, 25}, top, 3, {0, 0, -1}, 1, NULL_TAG, {3, 4, 10}},
        {"up, away from the plane", {3, 4, 25}, top, 3, {0, 0, 1}, 1, NULL_TAG, {}},
        {"both ways to the plane", {3, 4, 25}, top, 3, {0, 0, 1}, 2, NULL_TAG, {3, 4, 10}},
        {"from the eye point", {4, 4, 20}, top, 2, {0, 0, 1}, 1, eye, {8, 8, 10}},
        {"the eye point itself", {0, 0, 30}, top, 2, {0, 0, 1}, 1, eye, {}},
        {"by arc length on the plane", {3, 4, 25}, top, 6, {0, 0, -1}, 1, origin, {3, 4, 10}},
        {"normal onto the cylinder from outside", {8 * c30, 8 * s30, 5}, side, 1, {0, 0, 1}, 1, NULL_TAG,
         {5 * c30, 5 * s30, 5}},
        {"normal onto the cylinder from inside", {2, 0, 3}, side, 1, {0, 0, 1}, 1, NULL_TAG, {5, 0, 3}},
        {"across the cylinder", {20, 1, 5}, side, 3, {-1, 0, 0}, 1, NULL_TAG, {r24, 1, 5, -r24, 1, 5}},
        {"ahead from inside", {0, 1, 5}, side, 3, {-1, 0, 0}, 1, NULL_TAG, {-r24, 1, 5}},
        {"both ways from inside", {0, 1, 5}, side, 3, {-1, 0, 0}, 2, NULL_TAG, {r24, 1, 5, -r24, 1, 5}},
        {"toward the axis", {8, 0, 5}, side, 5, {0, 0, 1}, 1, axis, {5, 0, 5}},
        {"past the cylinder's height", {8, 0, 15}, side, 1, {0, 0, 1}, 1, NULL_TAG, {}},
    };
    for (const Case& k : cases) {
        zy_tag_t p = point(k.at[0], k.at[1], k.at[2]), target = k.target;
        ZY_CURVE_proj_curves_data_t d = along(k.vec[0], k.vec[1], k.vec[2]);
        d.proj_type = k.kind;
        d.multiplicity = k.multiplicity;
        d.proj_object = k.object;
        if (k.kind == 6) d.xvec[0] = 1, d.xvec[2] = 0;
        for (int output : {3, 1}) {
            zy_tag_t result = NULL_TAG;
            const int rc = ZY_CURVE_create_proj_curves(1, &p, 1, &target, output, &d, &result);
            if (k.want.empty()) {
                EXPECT_EQ(875124, rc) << k.what << " " << output;
                continue;
            }
            ASSERT_EQ(0, rc) << k.what << " " << output;
            std::vector<zy_tag_t> got;
            if (output == 3) {
                got = outputs(result);
            } else {
                zy_tag_t* members = nullptr;
                int n = 0;
                ASSERT_EQ(0, ZY_GROUP_ask_group_data(result, &members, &n));
                got.assign(members, members + n);
                ZY_free(members);
            }
            std::vector<double> at;
            for (zy_tag_t t : got) {
                int type = 0, subtype = 0;
                ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(t, &type, &subtype));
                EXPECT_EQ(2, type) << k.what;
                for (double v : xyz(t)) at.push_back(v);
            }
            near::expect_near(k.want, at, 1e-6);
            if (output != 3) continue;
            zy_tag_t f = NULL_TAG, from = NULL_TAG, onto = NULL_TAG;
            ASSERT_EQ(0, ZY_CURVE_ask_proj_curve_parents(got[0], &f, &from, &onto)) << k.what;
            EXPECT_EQ(result, f);
            EXPECT_EQ(p, from);
            EXPECT_EQ(target, onto);
        }
    }
}

// A point's output is a point object of the feature: it follows the point
// at the update with its tag, undo puts it back, and it persists.
TEST_F(CurveProjTest, APointOutputFollowsUndoesAndPersists) {
    zy_tag_t top = face_with_normal_z(body_of(block("20", "20", "10")), 10);
    zy_tag_t p = point(3, 4, 25);
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &p, 1, &top, 3, &d, &feature));
    const std::vector<zy_tag_t> out = outputs(feature);
    ASSERT_EQ(1u, out.size());
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "move", &mark));
    const double moved[3] = {6, 7, 25};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(p, moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, outputs(feature));
    near::expect_near({6, 7, 10}, xyz(out[0]), 1e-9);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "move"));
    EXPECT_EQ(out, outputs(feature));
    near::expect_near({3, 4, 10}, xyz(out[0]), 1e-9);

    ASSERT_NE(NULL_TAG, reopen());
    feature = proj_feature();
    const std::vector<zy_tag_t> kept = outputs(feature);
    ASSERT_EQ(1u, kept.size());
    near::expect_near({3, 4, 10}, xyz(kept[0]), 1e-9);
    zy_tag_t f = NULL_TAG, from = NULL_TAG, onto = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_ask_proj_curve_parents(kept[0], &f, &from, &onto));
    const double again[3] = {1, 2, 40};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(from, again));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(kept, outputs(feature));
    near::expect_near({1, 2, 10}, xyz(kept[0]), 1e-9);
}

// A sketch stands for its curves: three lines give three outputs, a line
// added later a fourth at the update, the others keeping their tags; and
// so after a reopen.
TEST_F(CurveProjTest, ASketchStandsForItsCurves) {
    zy_tag_t top = face_with_normal_z(body_of(block("20", "20", "10", 0, 0, -20)), -10);
    const zy_tag_t s = xy_sketch("S1");
    const zy_tag_t members[] = {line(s, 2, 2, 12, 2), line(s, 12, 2, 2, 12), line(s, 2, 12, 2, 2)};
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    zy_tag_t feature = NULL_TAG, sketch = s;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &sketch, 1, &top, 3, &d, &feature));
    const std::vector<zy_tag_t> out = outputs(feature);
    ASSERT_EQ(3u, out.size());
    EXPECT_NEAR(20 + 10 * std::sqrt(2.0), total_length(out), 1e-6);
    for (const auto& p : points(out)) EXPECT_NEAR(-10, p[2], 1e-9);
    for (size_t i = 0; i < 3; ++i) {
        zy_tag_t f = NULL_TAG, from = NULL_TAG, onto = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_ask_proj_curve_parents(out[i], &f, &from, &onto));
        EXPECT_EQ(members[i], from);
        EXPECT_EQ(top, onto);
    }
    line(s, 14, 14, 18, 14);
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<zy_tag_t> more = outputs(feature);
    ASSERT_EQ(4u, more.size());
    EXPECT_EQ(out, std::vector<zy_tag_t>(more.begin(), more.begin() + 3));
    EXPECT_NEAR(24 + 10 * std::sqrt(2.0), total_length(more), 1e-6);
    ZY_SKET_terminate_sketch();

    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(4u, outputs(proj_feature()).size());
    EXPECT_NEAR(24 + 10 * std::sqrt(2.0), total_length(outputs(proj_feature())), 1e-6);
}

// The outputs of an offset feature as curves to project: the projection
// follows an edit of the offset distance at the update, with its tags.
TEST_F(CurveProjTest, ProjectingAnOffsetFollowsItsDistance) {
    zy_tag_t top = face_with_normal_z(body_of(block("40", "40", "10", -10, -10, -20)), -10);
    std::vector<zy_tag_t> square = {plain_line(0, 0, 10, 0, 0), plain_line(10, 0, 10, 10, 0),
                                    plain_line(10, 10, 0, 10, 0), plain_line(0, 10, 0, 0, 0)};
    string_list chain = {0, nullptr, nullptr, nullptr};
    ZY_MODL_create_string_list(1, 4, &chain);
    chain.sizes[0] = 4;
    chain.directions[0] = 1;
    for (int i = 0; i < 4; ++i) chain.objects[i] = square[i];
    ZY_CURVE_offset_distance_t r = {const_cast<char*>("off=5"), 0};
    ZY_CURVE_offset_data_t od = {&chain, 0.001, 0, 3, &r};  // sharp corners
    zy_tag_t offset = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_offset_object(&od, &offset));
    ZY_MODL_free_string_list(&chain);
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &offset, 1, &top, 3, &d, &feature));
    const std::vector<zy_tag_t> out = outputs(feature);
    ASSERT_EQ(4u, out.size());
    EXPECT_NEAR(80, total_length(out), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp("off=2"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, outputs(feature));
    EXPECT_NEAR(56, total_length(out), 1e-6);
    for (const auto& p : points(out)) EXPECT_NEAR(-10, p[2], 1e-9);
}

// Edits that swap a curve for a sketch (and back) carry the outputs over
// through the sketch's members; a curve given with its sketch counts once.
TEST_F(CurveProjTest, EditsSwappingACurveForASketchCarryOutputsOver) {
    zy_tag_t top = face_with_normal_z(body_of(block("20", "20", "10", 0, 0, -20)), -10);
    const zy_tag_t s = xy_sketch("S2");  // a projection takes no later feature's sketch (671258)
    const zy_tag_t m1 = line(s, 2, 4, 12, 4), m2 = line(s, 2, 6, 8, 6);
    ZY_SKET_terminate_sketch();
    zy_tag_t l = plain_line(2, 2, 12, 2, 0);
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &l, 1, &top, 3, &d, &feature));
    const std::vector<zy_tag_t> first = outputs(feature);
    ASSERT_EQ(1u, first.size());
    zy_tag_t f = NULL_TAG, from = NULL_TAG, onto = NULL_TAG;
    // The line gives way to the sketch: its output goes to the first free
    // cell, the first member's.
    zy_tag_t with_member[] = {s, m1};
    ASSERT_EQ(0, ZY_CURVE_edit_proj_curves(feature, 2, with_member, 1, &top, &d));
    const std::vector<zy_tag_t> both = outputs(feature);
    ASSERT_EQ(2u, both.size());
    EXPECT_EQ(first[0], both[0]);
    ASSERT_EQ(0, ZY_CURVE_ask_proj_curve_parents(both[0], &f, &from, &onto));
    EXPECT_EQ(m1, from);
    EXPECT_NEAR(16, total_length(both), 1e-6);
    // The second member alone keeps its output; the sketch again keeps
    // it in the second member's place.
    zy_tag_t second = m2, sketch = s;
    ASSERT_EQ(0, ZY_CURVE_edit_proj_curves(feature, 1, &second, 1, &top, &d));
    EXPECT_EQ(std::vector<zy_tag_t>{both[1]}, outputs(feature));
    ASSERT_EQ(0, ZY_CURVE_edit_proj_curves(feature, 1, &sketch, 1, &top, &d));
    const std::vector<zy_tag_t> again = outputs(feature);
    ASSERT_EQ(2u, again.size());
    EXPECT_EQ(both[1], again[1]);
    ASSERT_EQ(0, ZY_CURVE_ask_proj_curve_parents(again[1], &f, &from, &onto));
    EXPECT_EQ(m2, from);
}

// What stands for no curve is refused; an empty sketch projects nothing;
// a projection cannot take itself; nothing is left behind.
TEST_F(CurveProjTest, SourcesThatStandForNothingAreRefused) {
    const zy_tag_t solid = block("20", "20", "10");
    zy_tag_t top = face_with_normal_z(body_of(solid), 10);
    const zy_tag_t empty = xy_sketch("S3", 30);
    ZY_SKET_terminate_sketch();
    ZY_CURVE_proj_curves_data_t d = along(0, 0, -1);
    const size_t features = objects_of_type(205).size();
    struct Case {
        const char* what;
        zy_tag_t curve;
        int code;
    } cases[] = {
        {"a solid feature", solid, 875033},
        {"an empty sketch", empty, 875124},
    };
    for (const Case& k : cases)
        for (int output : {3, 1}) {
            zy_tag_t curve = k.curve, result = 42;
            EXPECT_EQ(k.code, ZY_CURVE_create_proj_curves(1, &curve, 1, &top, output, &d, &result)) << k.what;
            EXPECT_EQ(NULL_TAG, result) << k.what;
            EXPECT_EQ(features, objects_of_type(205).size()) << k.what;
        }
    zy_tag_t c = circle(10, 10, 30, 4), feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_proj_curves(1, &c, 1, &top, 3, &d, &feature));
    const std::vector<zy_tag_t> out = outputs(feature);
    zy_tag_t itself = feature;
    EXPECT_EQ(671257, ZY_CURVE_edit_proj_curves(feature, 1, &itself, 1, &top, &d));
    EXPECT_EQ(out, outputs(feature));
    zy_tag_t f = NULL_TAG, from = NULL_TAG, onto = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_ask_proj_curve_parents(out[0], &f, &from, &onto));
    EXPECT_EQ(c, from);
}

}  // namespace zyt_curve_proj_test
