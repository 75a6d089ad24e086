// Points, lines and arcs: created, read back, edited, refused when
// degenerate, saved and reopened; the arc through three points in their
// plane.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/kernel/kernel.h"
#include "host/curve/curve.h"
#include "near.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_obj.h"
#include "host/undo/undo.h"

namespace zyt_curve_test {

namespace {
constexpr double kPi = near::kPi;
const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// The YZ plane: X along absolute Y, Y along absolute Z, Z along absolute X.
const double kYZ[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};

class CurveTest : public NewPartTest {
protected:
    zy_tag_t matrix(const double values[9] = kIdentity) {
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_CSYS_create_matrix(values, &m));
        return m;
    }
    zy_tag_t line(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    ZY_CURVE_arc_t arc_rec(zy_tag_t m, double start, double end, double r, double cx = 0, double cy = 0,
                           double cz = 0) {
        ZY_CURVE_arc_t a = {m, start, end, {cx, cy, cz}, r};
        return a;
    }
    // A point of a curve object at a kernel parameter.
    std::vector<double> at(zy_tag_t curve, double t) {
        double p[3];
        KN::evaluate(CURVE_ask_kernel_curve(curve), t, 0, p);
        return near::v(p, 3);
    }
    size_t curve_count() const {
        return objects_of_type(ZY_line_type).size() + objects_of_type(ZY_arc_type).size();
    }
};
}  // namespace

TEST_F(ZyTest, CurveTableIsRegisteredAtStartUp) {
    EXPECT_EQ("Input parameter must be a point (ZY_point_type)", fail_text(1480000));
    EXPECT_EQ("Bspline smooth continuity order exceeds order or is less than 0", fail_text(1480018));
}

TEST_F(CurveTest, PointsAreCreatedReadAndEdited) {
    const double xyz[3] = {1, -2, 3.5};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &p));
    double back[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(p, back));
    near::expect_near(near::v(xyz, 3), near::v(back, 3), 0);
    const double moved[3] = {4, 5, 6};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(p, moved));
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(p, back));
    near::expect_near(near::v(moved, 3), near::v(back, 3), 0);
}

TEST_F(CurveTest, LinesAreReadBackAndLieWhereTheyWereGiven) {
    zy_tag_t l = line(1, 2, 3, 4, 6, 3);
    ZY_CURVE_line_t back;
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(l, &back));
    near::expect_near({1, 2, 3, 4, 6, 3}, {back.start_point[0], back.start_point[1], back.start_point[2],
                                          back.end_point[0], back.end_point[1], back.end_point[2]}, 0);
    near::expect_near({2.5, 4, 3}, at(l, 2.5), 1e-12);  // the kernel line runs by length: 5 long
}

TEST_F(CurveTest, DegenerateLinesAreRefusedAndNothingIsMade) {
    const double tol = std::sqrt(KN_distance_tolerance_sq);
    struct Case {
        double dx;
        int code;
    } cases[] = {{0, ZY_CURVE_err_degenerate}, {tol * 0.5, ZY_CURVE_err_degenerate}, {tol * 2, 0}};
    for (const Case& c : cases) {
        ZY_CURVE_line_t l = {{1, 1, 1}, {1 + c.dx, 1, 1}};
        zy_tag_t t = 77;
        EXPECT_EQ(c.code, ZY_CURVE_create_line(&l, &t)) << c.dx;
        EXPECT_EQ(c.code == 0, t != NULL_TAG) << c.dx;
    }
    EXPECT_EQ(1u, curve_count());
}

TEST_F(CurveTest, ARefusedLineEditLeavesTheLineAsItWas) {
    zy_tag_t l = line(0, 0, 0, 1, 0, 0);
    ZY_CURVE_line_t bad = {{2, 2, 2}, {2, 2, 2}};
    EXPECT_EQ(ZY_CURVE_err_degenerate, ZY_CURVE_edit_line_data(l, &bad));
    ZY_CURVE_line_t good = {{0, 0, 0}, {0, 3, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &good));
    ZY_CURVE_line_t back;
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(l, &back));
    EXPECT_EQ(3, back.end_point[1]);
    near::expect_near({0, 3, 0}, at(l, 3), 1e-12);
}

TEST_F(CurveTest, ArcsLieInTheirMatrixPlane) {
    zy_tag_t m = matrix(kYZ);
    ZY_CURVE_arc_t a = arc_rec(m, 0, kPi / 2, 2, 1, 1, 5);  // centre (1,1,5) in the matrix: absolute (5,1,1)
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    ZY_CURVE_arc_t back;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arc, &back));
    EXPECT_EQ(m, back.matrix_tag);
    near::expect_near({0, kPi / 2, 1, 1, 5, 2}, {back.start_angle, back.end_angle, back.arc_center[0],
                                                back.arc_center[1], back.arc_center[2], back.radius}, 0);
    near::expect_near({5, 3, 1}, at(arc, 0), 1e-12);        // along the matrix's X (absolute Y)
    near::expect_near({5, 1, 3}, at(arc, kPi / 2), 1e-12);  // along the matrix's Y (absolute Z)
}

TEST_F(CurveTest, ArcChecksTakeTheirOrder) {
    zy_tag_t m = matrix();
    double p[3] = {0, 0, 0};
    zy_tag_t pt = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(p, &pt));
    struct Case {
        const char* what;
        ZY_CURVE_arc_t arc;
        int code;
    } cases[] = {
        {"span 2 pi + 1e-10", arc_rec(m, 0, 2 * kPi + 1e-10, 1), 0},
        {"span 2 pi + 2e-10", arc_rec(m, 0, 2 * kPi + 2e-10, 1), ZY_CURVE_err_angle_span},
        {"end below start", arc_rec(m, 1, 0.5, 1), ZY_CURVE_err_angle_order},
        {"equal angles", arc_rec(m, 1, 1, 1), ZY_CURVE_err_degenerate},
        {"radius 1e-6", arc_rec(m, 0, 1, 1e-6), ZY_CURVE_err_degenerate},
        {"radius 1.000001e-6", arc_rec(m, 0, 1, 1.000001e-6), 0},
        {"matrix is a point", arc_rec(pt, 0, 1, 1), ZY_CURVE_err_not_matrix},
        {"matrix null", arc_rec(NULL_TAG, 0, 1, 1), ZY_CURVE_err_not_matrix},
        {"span before matrix", arc_rec(pt, 0, 7, 1), ZY_CURVE_err_angle_span},
        {"negative radius", arc_rec(m, 0, 1, -2), ZY_CURVE_err_degenerate},
    };
    for (const Case& c : cases) {
        zy_tag_t arc = 99;
        EXPECT_EQ(c.code, ZY_CURVE_create_arc(&c.arc, &arc)) << c.what;
        EXPECT_EQ(c.code == 0, arc != NULL_TAG) << c.what;
    }
    EXPECT_EQ(2u, objects_of_type(ZY_arc_type).size());
}

TEST_F(CurveTest, WrongKindsOfObjectGetTheirCodes) {
    zy_tag_t l = line(0, 0, 0, 1, 0, 0);
    zy_tag_t m = matrix();
    ZY_CURVE_arc_t a = arc_rec(m, 0, 1, 1);
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    double p[3];
    ZY_CURVE_line_t lr;
    ZY_CURVE_arc_t ar;
    EXPECT_EQ(ZY_CURVE_err_not_point, ZY_CURVE_ask_point_data(l, p));
    EXPECT_EQ(ZY_CURVE_err_not_line, ZY_CURVE_ask_line_data(arc, &lr));
    EXPECT_EQ(ZY_CURVE_err_not_arc, ZY_CURVE_ask_arc_data(l, &ar));
    EXPECT_EQ(ZY_CURVE_err_not_arc, ZY_CURVE_ask_arc_data(NULL_TAG, &ar));
    EXPECT_EQ(ZY_CURVE_err_not_line, ZY_CURVE_edit_line_data(arc, &lr));
    OM_delete_object(l);
    EXPECT_EQ(ZY_CURVE_err_not_line, ZY_CURVE_ask_line_data(l, &lr)) << "a deleted line";
}

TEST_F(CurveTest, ArcEditsMoveTheArcAndRefusalsKeepIt) {
    zy_tag_t m = matrix();
    ZY_CURVE_arc_t a = arc_rec(m, 0, kPi, 1);
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    ZY_CURVE_arc_t bad = arc_rec(m, 0, kPi, 0);
    EXPECT_EQ(ZY_CURVE_err_degenerate, ZY_CURVE_edit_arc_data(arc, &bad));
    near::expect_near({1, 0, 0}, at(arc, 0), 1e-12);
    zy_tag_t yz = matrix(kYZ);
    ZY_CURVE_arc_t moved = arc_rec(yz, 0, kPi, 3);
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(arc, &moved));
    ZY_CURVE_arc_t back;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arc, &back));
    EXPECT_EQ(yz, back.matrix_tag);
    EXPECT_EQ(3, back.radius);
    near::expect_near({0, 3, 0}, at(arc, 0), 1e-12);
}

TEST_F(CurveTest, CurvesComeBackAfterReopenWithTheirGeometry) {
    const double xyz[3] = {7, 8, 9};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &p));
    line(0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 1.0 / 7);
    ZY_CURVE_arc_t a = arc_rec(matrix(kYZ), 0.25, 2.5, 1.0 / 3, 1, 2, 3);
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    const std::vector<double> on_arc = at(arc, 1.0);

    ASSERT_NE(NULL_TAG, reopen());
    auto points = objects_of_type(ZY_point_type), lines = objects_of_type(ZY_line_type),
         arcs = objects_of_type(ZY_arc_type);
    ASSERT_EQ(1u, points.size());
    ASSERT_EQ(1u, lines.size());
    ASSERT_EQ(1u, arcs.size());
    double back[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(points[0], back));
    near::expect_near(near::v(xyz, 3), near::v(back, 3), 0);
    ZY_CURVE_line_t lb;
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(lines[0], &lb));
    EXPECT_EQ(1.0 / 3, lb.end_point[0]);
    EXPECT_EQ(1.0 / 7, lb.end_point[2]);
    ZY_CURVE_arc_t ab;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arcs[0], &ab));
    EXPECT_EQ(1.0 / 3, ab.radius);
    EXPECT_EQ(2.5, ab.end_angle);
    double mv[9];
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(ab.matrix_tag, mv));
    near::expect_near(near::v(kYZ, 9), near::v(mv, 9), 0);
    near::expect_near(on_arc, at(arcs[0], 1.0), 0);  // the kernel's geometry, as it was stored
}

TEST_F(CurveTest, UndoTakesACreatedLineAway) {
    int error = 0;
    int mark = UNDO_QV_set_mark(1, "line", &error);
    ASSERT_EQ(0, error);
    line(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(1u, curve_count());
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0u, curve_count());
    ASSERT_EQ(0, UNDO_QV_delete_mark(mark, nullptr));
}

// --- The arc through three points -------------------------------------------------

TEST_F(CurveTest, ArcThroughThreePointsPassesThroughThemInTheirPlane) {
    // Three points of the circle of radius 5 about (1, 2, 3) in the plane x = 1.
    const double p1[3] = {1, 7, 3}, p2[3] = {1, 2, 8}, p3[3] = {1, -3, 3};
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc_thru_3pts(ZY_CURVE_ARC_THRU_3PTS, p1, p2, p3, &arc));
    ZY_CURVE_arc_t a;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arc, &a));
    EXPECT_NEAR(5, a.radius, 1e-12);
    EXPECT_NEAR(kPi, a.end_angle - a.start_angle, 1e-12);
    KN::Curve c = CURVE_ask_kernel_curve(arc);
    for (const double* p : {p1, p2, p3}) EXPECT_NEAR(0, KN::closest_point(c, p).distance, 1e-9);
    double m[9];
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(a.matrix_tag, m));
    EXPECT_NEAR(1, std::fabs(m[6]), 1e-12) << "the plane's normal is the X axis";
    // Start and end are the outer points; the middle one lies between.
    near::expect_near(near::v(p1, 3), at(arc, a.start_angle), 1e-9);
    near::expect_near(near::v(p3, 3), at(arc, a.end_angle), 1e-9);
    near::expect_near(near::v(p2, 3), at(arc, (a.start_angle + a.end_angle) / 2), 1e-9);
}

TEST_F(CurveTest, CircleThroughThreePointsStartsAtAngleZero) {
    const double p1[3] = {1, 0, 0}, p2[3] = {0, 1, 0}, p3[3] = {-1, 0, 0};
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc_thru_3pts(ZY_CURVE_CIRCLE_THRU_3PTS, p1, p2, p3, &arc));
    ZY_CURVE_arc_t a;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arc, &a));
    EXPECT_EQ(0, a.start_angle);
    EXPECT_EQ(6.283185307179586, a.end_angle);
    EXPECT_NEAR(1, a.radius, 1e-12);
}

TEST_F(CurveTest, ArcThroughThreePointsRefusesAndLeavesNothing) {
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {2, 0, 0}, d[3] = {0, 1, 0};
    struct Case {
        int flag;
        const double *p1, *p2, *p3;
        int code;
    } cases[] = {
        {0, a, b, d, ZY_ERR_ARG_1},  {3, a, b, d, ZY_ERR_ARG_1},  {1, a, a, d, ZY_ERR_ARG_2},
        {1, a, b, a, ZY_ERR_ARG_2},  {1, a, b, b, ZY_ERR_ARG_3},  {1, a, b, c, ZY_CURVE_err_collinear},
        {2, a, b, c, ZY_CURVE_err_collinear}, {1, nullptr, b, d, ZY_ERR_ARG_2},
    };
    size_t matrices = objects_of_type(ZY_matrix_type).size();
    for (const Case& k : cases) {
        zy_tag_t arc = 5;
        EXPECT_EQ(k.code, ZY_CURVE_create_arc_thru_3pts(k.flag, k.p1, k.p2, k.p3, &arc));
        EXPECT_EQ(NULL_TAG, arc);
    }
    EXPECT_EQ(0u, curve_count());
    EXPECT_EQ(matrices, objects_of_type(ZY_matrix_type).size()) << "the plane's matrix went with the mark";
}
}  // namespace zyt_curve_test
