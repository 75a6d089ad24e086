// The numbered routines that evaluate curves and faces, change a curve at
// one end, intersect curves, faces and surfaces and build 3 x 4
// transformations, called by their level's names with every argument by
// address.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/plane_object.h"
#include "host/legacy/geometry.h"
#include "host/session/session.h"
#include "legacy_routines.h"
#include "level_exports.h"
#include "near.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_legacy_curve.h"
#include "zy_modl_topo.h"
#include "zy_mtx.h"

namespace zyt_legacy_curve_eval_test {

constexpr double kPi = near::kPi;

void expect_point(const double want[3], const double got[3], double tol = 1e-9) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], got[i], tol) << "coordinate " << i;
}

class LegacyCurveEvalTest : public FeaturePartTest {
protected:
    zy_tag_t make_line(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // An arc of radius r about the origin in the XY plane.
    zy_tag_t make_arc(double r, double start, double end) {
        const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a = {NULL_TAG, start, end, {0, 0, 0}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(rows, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    // The face of a body whose plane has the given normal and passes through
    // `point`.
    zy_tag_t planar_face(zy_tag_t body, const double normal[3], const double point[3]) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, rd = 0;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &sense) != 0 || type != ZY_MODL_PLANAR_FACE) continue;
            double along = 0, off = 0;
            for (int i = 0; i < 3; ++i) {
                along += d[i] * normal[i];
                off += (point[i] - p[i]) * d[i];
            }
            if (std::fabs(std::fabs(along) - 1) < 1e-9 && std::fabs(off) < 1e-9) return f;
        }
        ADD_FAILURE() << "no such face";
        return NULL_TAG;
    }
    // The side face of a cylinder of radius 2 and height 10 about the Z axis.
    zy_tag_t cylinder_side() {
        double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
        zy_tag_t cyl = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("10"),
                                             const_cast<char*>("4"), axis, &cyl));
        for (zy_tag_t f : faces(body_of(cyl))) {
            int type = 0;
            if (ZY_MODL_ask_face_type(f, &type) == 0 && type == ZY_MODL_CYLINDRICAL_FACE) return f;
        }
        ADD_FAILURE() << "no cylindrical face";
        return NULL_TAG;
    }
};

// --- Evaluation ---------------------------------------------------------------

TEST_F(LegacyCurveEvalTest, PointsAndDerivativesOverTheNormalisedRange) {
    auto zy5900 = ZY_LEGACY_ROUTINE(zy5900);
    auto zy5901 = ZY_LEGACY_ROUTINE(zy5901);
    ASSERT_NE(nullptr, zy5900);
    ASSERT_NE(nullptr, zy5901);
    // An arc of radius 3 from 0 to 2 radians: its host range is [0, 2].
    const zy_tag_t arc = make_arc(3, 0, 2);
    struct Case {
        double t;
        double angle;
    } cases[] = {{0, 0}, {1, 2}, {0.5, 1}};
    for (const Case& c : cases) {
        double point[3] = {9, 9, 9}, d[3] = {9, 9, 9};
        zy5900(&arc, &c.t, point);
        const double at[3] = {3 * std::cos(c.angle), 3 * std::sin(c.angle), 0};
        expect_point(at, point);
        // Twice the host derivative (3 (-sin, cos, 0)) at the host parameter.
        zy5901(&arc, &c.t, d);
        const double twice[3] = {-6 * std::sin(c.angle), 6 * std::cos(c.angle), 0};
        expect_point(twice, d);
    }
    // An edge is a curve source too: its ends are corners of the block.
    const zy_tag_t body = body_of(block("4", "5", "6"));
    const zy_tag_t edge = edges(body).at(0);
    for (double t : {0.0, 1.0}) {
        double p[3] = {-1, -1, -1};
        zy5900(&edge, &t, p);
        const double sizes[3] = {4, 5, 6};
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::fabs(p[i]) < 1e-9 || std::fabs(p[i] - sizes[i]) < 1e-9) << p[i];
    }
}

TEST_F(LegacyCurveEvalTest, FacesAtTheirOwnParameters) {
    auto zy5910 = ZY_LEGACY_ROUTINE(zy5910);
    auto zy5911 = ZY_LEGACY_ROUTINE(zy5911);
    ASSERT_NE(nullptr, zy5910);
    ASSERT_NE(nullptr, zy5911);
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const double up[3] = {0, 0, 1}, top[3] = {0, 0, 10};
    const zy_tag_t face = planar_face(body, up, top);
    double uv[2] = {0, 0}, range[4];
    ASSERT_EQ(0, ZY_MODL_ask_face_uv_minmax(face, range));
    uv[0] = (range[0] + range[1]) / 2;
    uv[1] = (range[2] + range[3]) / 2;
    double p[3] = {}, q[3] = {}, du[3] = {}, dv[3] = {}, n[3] = {};
    zy5910(&face, uv, p);
    EXPECT_NEAR(10, p[2], 1e-9);
    ZY_MODL_face_eval_t e;
    ASSERT_EQ(0, ZY_MODL_evaluate_face(face, 1, uv, &e));
    expect_point(e.position, p);
    zy5911(&face, uv, q, du, dv, n);
    expect_point(p, q);
    expect_point(e.du, du);
    expect_point(e.dv, dv);
    // The extra output is the unit normal.
    EXPECT_NEAR(1, std::fabs(n[2]), 1e-9);
    // Not a face: nothing written.
    const zy_tag_t line = make_line(0, 0, 0, 1, 0, 0);
    double untouched[3] = {7, 7, 7};
    zy5910(&line, uv, untouched);
    zy5911(&line, uv, untouched, du, dv, n);
    const double seven[3] = {7, 7, 7};
    expect_point(seven, untouched, 0);
}

// --- End edit -------------------------------------------------------------------

TEST_F(LegacyCurveEvalTest, EndEditModesAndEnds) {
    auto zy5903 = ZY_LEGACY_ROUTINE(zy5903);
    ASSERT_NE(nullptr, zy5903);
    struct Case {
        int mode, end;
        double value;
        double point[3];
        int status;
        double start_x, end_x;
    } cases[] = {
        {1, 2, 6, {0, 0, 0}, 0, 0, 6},      // the length 6, the end moves
        {2, 1, -3, {0, 0, 0}, 0, 3, 10},    // the start moves 3 in
        {7, 5, 4, {0, 0, 0}, 0, -4, 10},    // mode 7 as 2, end 5 as 1
        {2, 2, -10, {0, 0, 0}, 2, 0, 10},   // no length left
        {1, 2, 10, {0, 0, 0}, 0, 0, 10},    // nothing to change
        {3, 2, 0, {15, 3, 0}, 0, 0, 15},    // to the point
        {3, 1, 0, {-2, 1, 1}, 0, -2, 10},   // the start to the point
    };
    for (const Case& c : cases) {
        const zy_tag_t line = make_line(0, 0, 0, 10, 0, 0);
        int status = -99;
        zy5903(&line, &c.end, &c.value, &c.mode, c.point, &status);
        EXPECT_EQ(c.status, status) << "mode " << c.mode << " end " << c.end;
        ZY_CURVE_line_t d;
        ASSERT_EQ(0, ZY_CURVE_ask_line_data(line, &d));
        EXPECT_NEAR(c.start_x, d.start_point[0], 1e-9) << "mode " << c.mode << " end " << c.end;
        EXPECT_NEAR(c.end_x, d.end_point[0], 1e-9) << "mode " << c.mode << " end " << c.end;
    }
    // An arc of radius 2 over a quarter turn: a quarter more at its end.
    const zy_tag_t arc = make_arc(2, 0, kPi / 2);
    const int two = 2, end = 2;
    const double more = kPi, no_point[3] = {0, 0, 0};
    int status = -99;
    zy5903(&arc, &end, &more, &two, no_point, &status);
    EXPECT_EQ(0, status);
    ZY_CURVE_arc_t a;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arc, &a));
    EXPECT_NEAR(kPi, a.end_angle - a.start_angle, 1e-9);
    // Past a full turn it would close on itself: refused.
    const double far = 20;
    zy5903(&arc, &end, &far, &two, no_point, &status);
    EXPECT_EQ(2, status);
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arc, &a));
    EXPECT_NEAR(kPi, a.end_angle - a.start_angle, 1e-9);
    // An edge is not accepted.
    const zy_tag_t edge = edges(body_of(block("1", "1", "1"))).at(0);
    status = -99;
    zy5903(&edge, &end, &more, &two, no_point, &status);
    EXPECT_EQ(1, status);
}

// A curve a feature made is let go by the feature before its end moves, so
// the edit holds at the next update.
TEST_F(LegacyCurveEvalTest, EndEditOfAFeatureCurveHoldsAtUpdate) {
    auto zy5903 = ZY_LEGACY_ROUTINE(zy5903);
    ASSERT_NE(nullptr, zy5903);
    // Associative lines are not made at the earliest level.
    auto create = reinterpret_cast<decltype(&ZY_CURVE_create_line_point_point)>(
        dlsym(zytest::interface_library(), "ZY_CURVE_create_line_point_point"));
    auto output = reinterpret_cast<decltype(&ZY_CURVE_ask_line_arc_output)>(
        dlsym(zytest::interface_library(), "ZY_CURVE_ask_line_arc_output"));
    if (!create || !output) GTEST_SKIP() << "no associative lines at this level";
    const double p0[3] = {0, 0, 0}, p1[3] = {10, 0, 0};
    zy_tag_t start = NULL_TAG, end_point = NULL_TAG, feature = NULL_TAG, line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(p0, &start));
    ASSERT_EQ(0, ZY_CURVE_create_point(p1, &end_point));
    ASSERT_EQ(0, create(start, end_point, nullptr, NULL_TAG, 1, &feature));
    ASSERT_EQ(0, output(feature, &line));
    const int mode = 1, end = 2;
    const double length = 16, no_point[3] = {0, 0, 0};
    int status = -99;
    zy5903(&line, &end, &length, &mode, no_point, &status);
    EXPECT_EQ(0, status);
    EXPECT_NE(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(feature));
    // The end point moves: the feature would rebuild the line through it;
    // the line let go keeps its edit.
    const double moved[3] = {0, 12, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(end_point, moved));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_CURVE_line_t l;
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(line, &l));
    EXPECT_NEAR(16, l.end_point[0], 1e-9);
    EXPECT_NEAR(0, l.end_point[1], 1e-9);
}

// --- Intersections ----------------------------------------------------------------

// The intersectors' near point: absolute while the routines' flag word is
// set, else taken in the work coordinate system.
TEST_F(LegacyCurveEvalTest, NearPointsAreAbsoluteUnderTheFlagElseInTheWorkCoordinates) {
    const double origin[3] = {10, 0, 0}, quarter[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    zy_tag_t m = NULL_TAG, wcs = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(quarter, &m));
    ASSERT_EQ(0, ZY_CSYS_create_temp_csys(origin, m, &wcs));
    ASSERT_EQ(0, ZY_CSYS_set_wcs(wcs));
    const int saved = acom[4912 / 4];
    const double in[3] = {1, 2, 3};
    double out[3];
    acom[4912 / 4] = 0;
    map02(in, out);
    const double in_wcs[3] = {8, 1, 3};  // origin + 1 along (0, 1, 0) + 2 along (-1, 0, 0)
    expect_point(in_wcs, out);
    map13(in, out);
    expect_point(in_wcs, out);
    acom[4912 / 4] = 1;
    map02(in, out);
    expect_point(in, out);
    acom[4912 / 4] = saved;
    // zy5930 sets the word itself: the nearer of two crossings in absolute
    // coordinates is found whatever the work coordinate system.
    auto zy5930 = ZY_LEGACY_ROUTINE(zy5930);
    ASSERT_NE(nullptr, zy5930);
    const zy_tag_t line = make_line(-5, 0, 0, 5, 0, 0);
    const zy_tag_t arc = make_arc(3, 0, 2 * kPi);
    const double near_right[3] = {3, 0.1, 0}, right[3] = {3, 0, 0};
    double t1 = 0, t2 = 0, p[3] = {};
    int status = 0;
    zy5930(&line, &arc, near_right, &t1, &t2, p, &status);
    EXPECT_EQ(1, status);
    expect_point(right, p);
    EXPECT_EQ(saved, acom[4912 / 4]);
}

TEST_F(LegacyCurveEvalTest, TwoCurvesNearestAPoint) {
    auto zy5930 = ZY_LEGACY_ROUTINE(zy5930);
    ASSERT_NE(nullptr, zy5930);
    const zy_tag_t a = make_line(0, 0, 0, 2, 2, 0), b = make_line(0, 2, 0, 2, 0, 0);
    const double near_point[3] = {0, 0, 0};
    double t1 = -1, t2 = -1, p[3] = {};
    int status = 0;
    zy5930(&a, &b, near_point, &t1, &t2, p, &status);
    EXPECT_EQ(1, status);
    const double crossing[3] = {1, 1, 0};
    expect_point(crossing, p);
    EXPECT_NEAR(0.5, t1, 1e-9);
    EXPECT_NEAR(0.5, t2, 1e-9);
    // Apart: none.
    const zy_tag_t c = make_line(5, 0, 0, 5, 1, 0);
    zy5930(&a, &c, near_point, &t1, &t2, p, &status);
    EXPECT_EQ(2, status);
    // An edge or a face is not a curve object here.
    const zy_tag_t body = body_of(block("1", "1", "1"));
    for (zy_tag_t bad : {edges(body).at(0), faces(body).at(0), zy_tag_t(0)}) {
        status = 0;
        zy5930(&a, &bad, near_point, &t1, &t2, p, &status);
        EXPECT_EQ(-1, status);
    }
}

TEST_F(LegacyCurveEvalTest, ACurveThroughABlockFace) {
    auto zy5931 = ZY_LEGACY_ROUTINE(zy5931);
    ASSERT_NE(nullptr, zy5931);
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const double down[3] = {0, 0, -1}, origin[3] = {0, 0, 0};
    const zy_tag_t bottom = planar_face(body, down, origin);
    const double near_point[3] = {5, 5, 0};
    struct Case {
        double z0, z1;
        int status;
        double t;
    } cases[] = {
        {-5, 15, 1, 0.25},        // through the face
        {-5, -2, 1, 5.0 / 3.0},   // short of it: taken beyond its end
    };
    for (const Case& c : cases) {
        const zy_tag_t line = make_line(5, 5, c.z0, 5, 5, c.z1);
        double t = -1, uv[2] = {}, p[3] = {};
        int status = 0;
        zy5931(&line, &bottom, near_point, &t, uv, p, &status);
        EXPECT_EQ(c.status, status);
        const double hit[3] = {5, 5, 0};
        expect_point(hit, p);
        EXPECT_NEAR(c.t, t, 1e-9);
        ZY_MODL_face_eval_t on_face;
        ASSERT_EQ(0, ZY_MODL_evaluate_face(bottom, 0, uv, &on_face));
        expect_point(hit, on_face.position);
    }
    // Misses: a line beside the block, an edge that ends short.
    const zy_tag_t beside = make_line(20, 5, -5, 20, 5, 15);
    double t = -1, uv[2] = {}, p[3] = {};
    int status = 0;
    zy5931(&beside, &bottom, near_point, &t, uv, p, &status);
    EXPECT_EQ(2, status);
    EXPECT_EQ(0.0, t);
    // Bad objects: a face as the curve, a line as the face, dead tags.
    const zy_tag_t line = make_line(5, 5, -5, 5, 5, 15), dead = 0;
    struct Bad {
        zy_tag_t curve, face;
        int status;
    } bad[] = {{bottom, bottom, -1}, {dead, bottom, -1}, {line, line, -2}, {line, dead, -2}};
    for (const Bad& b : bad) {
        zy5931(&b.curve, &b.face, near_point, &t, uv, p, &status);
        EXPECT_EQ(b.status, status);
    }
}

TEST_F(LegacyCurveEvalTest, APlaneAndACylinderMeetInACircle) {
    auto zy5932 = ZY_LEGACY_ROUTINE(zy5932);
    auto zy5900 = ZY_LEGACY_ROUTINE(zy5900);
    ASSERT_NE(nullptr, zy5932);
    ASSERT_NE(nullptr, zy5900);
    const zy_tag_t side = cylinder_side();
    ASSERT_NE(NULL_TAG, side);
    const zy_tag_t plate = body_of(block("10", "10", "1", -5, -5, 5));
    const double down[3] = {0, 0, -1}, at[3] = {0, 0, 5};
    const zy_tag_t plane = planar_face(plate, down, at);
    const zy_tag_t none = NULL_TAG, some = side;
    const double tolerance = 1e-4, hints[3] = {0, 0, 0}, values[4] = {0, 0, 0, 0};
    const int option = 0;
    struct Case {
        zy_tag_t a, b;
        double tolerance;
        zy_tag_t start1, start2;
        int max_curves;
        int status, n_curves;
    } cases[] = {
        {side, plane, tolerance, none, none, 5, 1, 1},
        {side, plane, tolerance, none, none, 0, 1, 0},
        {side, plane, 1e-7, none, none, 5, -1, 0},
        {side, plane, 2.0, none, none, 5, -1, 0},
        {side, plane, tolerance, some, none, 5, -3, 0},
        {side, side, tolerance, none, none, 5, -2, 0},
        {side, make_line(0, 0, 0, 1, 0, 0), tolerance, none, none, 5, -2, 0},
    };
    for (const Case& c : cases) {
        int status = -99, n = -99;
        zy_tag_t curves[5] = {};
        zy5932(&c.a, &c.b, &c.tolerance, &c.start1, hints, &c.start2, hints, &option, values, nullptr, nullptr,
               &c.max_curves, &status, &n, curves);
        EXPECT_EQ(c.status, status) << "case max " << c.max_curves << " tolerance " << c.tolerance;
        EXPECT_EQ(c.n_curves, n);
        for (int i = 0; i < n; ++i) {
            // A circle of radius 2 at z = 5.
            for (double t : {0.0, 0.3, 0.7}) {
                double p[3];
                zy5900(&curves[i], &t, p);
                EXPECT_NEAR(2, std::hypot(p[0], p[1]), 1e-6);
                EXPECT_NEAR(5, p[2], 1e-6);
            }
        }
    }
}

// A plane object stands for its infinite plane: a line meets it beyond any
// face, a cylinder is cut by it, and it gives its own coordinate system.
TEST_F(LegacyCurveEvalTest, PlaneObjectsInIntersectionsAndTransforms) {
    auto zy5931 = ZY_LEGACY_ROUTINE(zy5931);
    auto zy5932 = ZY_LEGACY_ROUTINE(zy5932);
    auto zy5946 = ZY_LEGACY_ROUTINE(zy5946);
    auto zy5941 = ZY_LEGACY_ROUTINE(zy5941);
    ASSERT_NE(nullptr, zy5931);
    const double origin[3] = {1, 2, 5}, axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const tag_t plane = ES_create_plane(origin, axes);
    const zy_tag_t line = make_line(3, 4, -5, 3, 4, 15);
    const double near_point[3] = {3, 4, 0};
    double t = -1, uv[2] = {}, p[3] = {};
    int status = 0;
    zy5931(&line, &plane, near_point, &t, uv, p, &status);
    EXPECT_EQ(1, status);
    const double hit[3] = {3, 4, 5};
    expect_point(hit, p);
    EXPECT_NEAR(0.5, t, 1e-9);
    EXPECT_NEAR(2, uv[0], 1e-9) << "along the plane's X from its origin";
    EXPECT_NEAR(2, uv[1], 1e-9);
    // A short line is taken beyond its end.
    const zy_tag_t low = make_line(3, 4, -5, 3, 4, 0);
    zy5931(&low, &plane, near_point, &t, uv, p, &status);
    EXPECT_EQ(1, status);
    expect_point(hit, p);
    // The plane cuts the cylinder of radius 2 in a circle at z = 5.
    const zy_tag_t side = cylinder_side();
    const zy_tag_t none = NULL_TAG;
    const double tolerance = 1e-4, hints[3] = {0, 0, 0}, values[4] = {0, 0, 0, 0};
    const int option = 0, max_curves = 4;
    zy_tag_t curves[4] = {};
    int n = -1;
    zy5932(&side, &plane, &tolerance, &none, hints, &none, hints, &option, values, nullptr, nullptr, &max_curves,
           &status, &n, curves);
    EXPECT_EQ(1, status);
    ASSERT_EQ(1, n);
    auto zy5900 = ZY_LEGACY_ROUTINE(zy5900);
    for (double s : {0.0, 0.4}) {
        zy5900(&curves[0], &s, p);
        EXPECT_NEAR(2, std::hypot(p[0], p[1]), 1e-6);
        EXPECT_NEAR(5, p[2], 1e-6);
    }
    // Two planes: a line no face bounds, nothing made.
    const double other_axes[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    const tag_t wall = ES_create_plane(origin, other_axes);
    zy5932(&wall, &plane, &tolerance, &none, hints, &none, hints, &option, values, nullptr, nullptr, &max_curves,
           &status, &n, curves);
    EXPECT_EQ(2, status);
    EXPECT_EQ(0, n);
    // Its coordinate system: X of the plane from its origin.
    double m[12] = {};
    status = -1;
    zy5946(&wall, m, &status);
    EXPECT_EQ(0, status);
    double x[3] = {1, 0, 0};
    zy5941(x, m);
    const double along[3] = {1, 3, 5};
    expect_point(along, x, 1e-12);
}

TEST_F(LegacyCurveEvalTest, NoMoreSectionCurvesThanAsked) {
    auto zy5932 = ZY_LEGACY_ROUTINE(zy5932);
    ASSERT_NE(nullptr, zy5932);
    // A plane at x = 1 cuts a cylinder of radius 2 about Z in two lines.
    const zy_tag_t side = cylinder_side();
    ASSERT_NE(NULL_TAG, side);
    const double x[3] = {1, 0, 0}, at[3] = {1, 0, 0};
    const zy_tag_t plane = planar_face(body_of(block("1", "10", "12", 1, -5, -1)), x, at);
    const zy_tag_t none = NULL_TAG;
    const double tolerance = 1e-4;
    const int option = 0;
    struct Case {
        int max_curves, n_curves;
    } cases[] = {{5, 2}, {2, 2}, {1, 1}, {-3, 0}};
    for (const Case& c : cases) {
        int status = -99, n = -99;
        zy_tag_t curves[5] = {};
        zy5932(&side, &plane, &tolerance, &none, nullptr, &none, nullptr, &option, nullptr, nullptr, nullptr,
               &c.max_curves, &status, &n, curves);
        EXPECT_EQ(1, status);
        EXPECT_EQ(c.n_curves, n) << "max " << c.max_curves;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(i < n, curves[i] != NULL_TAG) << i;
    }
}

// --- Transformations ----------------------------------------------------------------

void expect_3x4(const double want16[16], const double got[12]) {
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(want16[i], got[i], 1e-12) << "element " << i;
}

TEST(LegacyTransforms, AgreeWithTheMatrixRoutinesAndHandValues) {
    auto zy5940 = ZY_LEGACY_ROUTINE(zy5940);
    auto zy5941 = ZY_LEGACY_ROUTINE(zy5941);
    auto zy5942 = ZY_LEGACY_ROUTINE(zy5942);
    auto zy5943 = ZY_LEGACY_ROUTINE(zy5943);
    auto zy5944 = ZY_LEGACY_ROUTINE(zy5944);
    auto zy5945 = ZY_LEGACY_ROUTINE(zy5945);
    for (void* r : {(void*)zy5940, (void*)zy5941, (void*)zy5942, (void*)zy5943, (void*)zy5944, (void*)zy5945})
        ASSERT_NE(nullptr, r);
    double m16[16], t[12], u[12], v[12];
    int status = -1;

    // A quarter turn about the Z axis through (1, 0, 0), in degrees.
    const double origin[3] = {1, 0, 0}, z[3] = {0, 0, 1}, quarter = 90;
    zy5945(origin, z, &quarter, t, &status);
    EXPECT_EQ(0, status);
    ASSERT_EQ(0, ZY_MTX4_rotation(origin, z, kPi / 2, m16));
    expect_3x4(m16, t);
    double p[3] = {2, 0, 0};
    zy5941(p, t);
    const double turned[3] = {1, 1, 0};
    expect_point(turned, p, 1e-12);
    const double zero[3] = {0, 0, 0};
    status = 0;
    zy5945(origin, zero, &quarter, t, &status);
    EXPECT_EQ(1, status);

    // A translation, then the turn: their product.
    const double delta[3] = {1, 2, 3};
    zy5943(delta, u);
    const double moved[12] = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(moved[i], u[i]);
    zy5945(origin, z, &quarter, t, &status);
    zy5942(u, t, v);
    double a16[16], b16[16], r16[16];
    ZY_MTX4_identity(a16);
    ZY_MTX4_identity(b16);
    for (int i = 0; i < 12; ++i) {
        a16[i] = u[i];
        b16[i] = t[i];
    }
    ZY_MTX4_multiply(a16, b16, r16);
    expect_3x4(r16, v);
    double q[3] = {1, 0, 0};  // to (2, 2, 3), then turned to (-1, 1, 3)
    zy5941(q, v);
    const double both[3] = {-1, 1, 3};
    expect_point(both, q, 1e-12);

    // Scalings: uniform and by three factors, against ZY_MTX4_scaling.
    struct Scale {
        int kind;
        double scales[3];
        int status;
        double factors[3];
    } scales[] = {
        {1, {2, 0, 0}, 0, {2, 2, 2}},  {2, {1, 2, 3}, 0, {1, 2, 3}},  {2, {1, 0, 1}, 1, {}},
        {1, {0, 1, 1}, 1, {}},         {1, {-1, 1, 1}, 1, {}},        {3, {1, 1, 1}, 2, {}},
        {0, {1, 1, 1}, 2, {}},
    };
    const double about[3] = {1, 1, 1};
    for (const Scale& s : scales) {
        double w[12] = {};
        status = -1;
        zy5944(&s.kind, s.scales, about, w, &status);
        EXPECT_EQ(s.status, status) << "kind " << s.kind;
        if (s.status != 0) continue;
        ASSERT_EQ(0, ZY_MTX4_scaling(about, s.factors, m16));
        expect_3x4(m16, w);
    }

    // One coordinate system onto another.
    const double from[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0}, to[9] = {1, 2, 3, 0, 1, 0, -1, 0, 0};
    zy5940(from, to, t, &status);
    EXPECT_EQ(0, status);
    ASSERT_EQ(0, ZY_MTX4_csys_to_csys(from, from + 3, from + 6, to, to + 3, to + 6, m16));
    expect_3x4(m16, t);
    double c[3] = {1, 0, 0};
    zy5941(c, t);
    const double mapped[3] = {1, 3, 3};
    expect_point(mapped, c, 1e-12);
    const double parallel[9] = {0, 0, 0, 1, 0, 0, 2, 0, 0};
    status = 0;
    zy5940(from, parallel, t, &status);
    EXPECT_EQ(1, status);
}

TEST_F(LegacyCurveEvalTest, TransformOntoALine) {
    auto zy5946 = ZY_LEGACY_ROUTINE(zy5946);
    auto zy5941 = ZY_LEGACY_ROUTINE(zy5941);
    ASSERT_NE(nullptr, zy5946);
    const zy_tag_t line = make_line(1, 2, 3, 4, 2, 3);
    double t[12] = {}, p[3] = {1, 0, 0}, q[3] = {0, 1, 0};
    int status = -1;
    zy5946(&line, t, &status);
    EXPECT_EQ(0, status);
    // X along the line, Y up, from the line's start.
    zy5941(p, t);
    zy5941(q, t);
    const double along[3] = {2, 2, 3}, up[3] = {1, 2, 4};
    expect_point(along, p, 1e-12);
    expect_point(up, q, 1e-12);
    // A vertical line has no such system; an arc or a dead tag is no line.
    const zy_tag_t vertical = make_line(0, 0, 0, 0, 0, 5), arc = make_arc(1, 0, 1), dead = 0;
    struct Case {
        zy_tag_t object;
        int status;
    } cases[] = {{vertical, 2}, {arc, 1}, {dead, 1}};
    for (const Case& c : cases) {
        double w[12] = {7};
        status = -1;
        zy5946(&c.object, w, &status);
        EXPECT_EQ(c.status, status);
        EXPECT_EQ(7, w[0]);
    }
}

TEST_F(LegacyCurveEvalTest, NullAddressesDoNothing) {
    auto zy5900 = ZY_LEGACY_ROUTINE(zy5900);
    auto zy5903 = ZY_LEGACY_ROUTINE(zy5903);
    auto zy5930 = ZY_LEGACY_ROUTINE(zy5930);
    auto zy5932 = ZY_LEGACY_ROUTINE(zy5932);
    auto zy5944 = ZY_LEGACY_ROUTINE(zy5944);
    const zy_tag_t line = make_line(0, 0, 0, 10, 0, 0);
    const double v = 1, near_point[3] = {0, 0, 0};
    const int one = 1;
    int status = 42;
    zy5900(&line, nullptr, nullptr);
    zy5903(&line, &one, &v, nullptr, near_point, &status);
    EXPECT_EQ(42, status);
    double t1 = 0, t2 = 0, p[3];
    zy5930(&line, &line, nullptr, &t1, &t2, p, &status);
    EXPECT_EQ(42, status);
    zy5932(&line, &line, &v, nullptr, nullptr, nullptr, nullptr, &one, nullptr, nullptr, nullptr, &one, &status,
           nullptr, nullptr);
    EXPECT_EQ(42, status);
    zy5944(&one, nullptr, near_point, nullptr, &status);
    EXPECT_EQ(42, status);
    ZY_CURVE_line_t d;
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(line, &d));
    EXPECT_EQ(10, d.end_point[0]);
}

}  // namespace zyt_legacy_curve_eval_test
