// Curves from modelling: a spline from homogeneous poles (a rational
// quarter circle lies at radius 1; the data the creator refuses), the
// isocline of a sphere (the circle of radius R sin a at height R cos a),
// fitted splines (tolerance, weights, end slopes, the record's checks),
// isoparametric curves of B-surface and analytic faces, and simplified
// curves (an arc found in a spline, the caller's array left as given).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/curve/curve.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"
#include "near.h"
#include "topology.h"
#include "zy_modl.h"
#include "zy_modl_bsurf.h"
#include "zy_modl_geo.h"
#include "zy_modl_topo.h"

namespace zyt_modl_c_curves_test {

namespace {

class CCurvesTest : public FeaturePartTest {};

const double kHalfRoot2 = std::sqrt(0.5);

// The largest distance from the points (x, y, z each) to a curve.
double farthest_from(zy_tag_t curve, const std::vector<double>& pts) {
    const KN::Curve c = CURVE_ask_kernel_curve(curve);
    double worst = 0;
    for (size_t i = 0; i + 2 < pts.size(); i += 3) worst = std::max(worst, KN::closest_point(c, &pts[i]).distance);
    return worst;
}

// A curve's point (derivative 0) or unit tangent (1) at its start or end.
std::vector<double> at_end(zy_tag_t curve, bool end, int derivative) {
    const KN::Curve c = CURVE_ask_kernel_curve(curve);
    const KN::Range r = KN::ask_range(c);
    double v[6];
    KN::evaluate(c, end ? r.end : r.start, derivative, v);
    std::vector<double> out(v + 3 * derivative, v + 3 * derivative + 3);
    if (derivative) {
        const double len = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
        for (double& x : out) x /= len;
    }
    return out;
}

// Points of y = sin x over [0, 2 pi].
std::vector<double> sine_points(int n) {
    std::vector<double> p;
    for (int i = 0; i < n; ++i) {
        const double x = 2 * near::kPi * i / (n - 1);
        p.insert(p.end(), {x, std::sin(x), 0});
    }
    return p;
}

ZY_MODL_fitted_spline_t fit_record(std::vector<double>& pts, int degree, int segments, double tolerance) {
    ZY_MODL_fitted_spline_t d{};
    d.points = pts.data();
    d.num_points = static_cast<int>(pts.size() / 3);
    d.degree = degree;
    d.num_segments = segments;
    d.tolerance = tolerance;
    return d;
}

double curve_length(zy_tag_t curve) {
    const KN::Curve c = CURVE_ask_kernel_curve(curve);
    const KN::Range r = KN::ask_range(c);
    return KN::length(c, r.start, r.end);
}

// The cylindrical face of `body` of radius r.
zy_tag_t cylinder_face(zy_tag_t body, double r) {
    for (zy_tag_t f : faces(body)) {
        int type = 0, sense = 0;
        double point[3], dir[3], box[6], radius = 0, rad_data = 0;
        if (ZY_MODL_ask_face_data(f, &type, point, dir, box, &radius, &rad_data, &sense) == 0 && type == 16 &&
            std::fabs(radius - r) < 1e-9)
            return f;
    }
    return NULL_TAG;
}

}  // namespace

TEST_F(CCurvesTest, RationalQuarterCircleLiesAtRadiusOne) {
    double knots[6] = {0, 0, 0, 1, 1, 1};
    double poles[12] = {1, 0, 0, 1, kHalfRoot2, kHalfRoot2, 0, kHalfRoot2, 0, 1, 0, 1};
    zy_tag_t spline = 7;
    int r1 = 5, r2 = 5;
    ASSERT_EQ(0, ZY_MODL_create_spline(3, 3, knots, poles, &spline, &r1, &r2));
    ASSERT_NE(NULL_TAG, spline);
    EXPECT_EQ(0, r1);
    const KN::Curve c = CURVE_ask_kernel_curve(spline);
    const KN::Range range = KN::ask_range(c);
    for (int i = 0; i <= 8; ++i) {
        double p[3];
        KN::evaluate(c, range.start + (range.end - range.start) * i / 8, 0, p);
        EXPECT_NEAR(1, std::hypot(p[0], p[1]), 1e-9) << i;
        EXPECT_NEAR(0, p[2], 1e-12) << i;
    }
    struct Row {
        const char* what;
        int poles, order;
        std::vector<double> knots, homogeneous;
    };
    const std::vector<double> line_poles = {0, 0, 0, 1, 1, 0, 0, 1};
    const Row rows[] = {
        {"order 26", 2, 26, std::vector<double>(28, 0), line_poles},
        {"order 1", 2, 1, {0, 1, 2}, line_poles},
        {"fewer poles than the order", 2, 3, {0, 0, 0, 1, 1}, line_poles},
        {"a falling knot", 2, 2, {0, 1, 0.5, 1}, line_poles},
        {"a weight of 0", 2, 2, {0, 0, 1, 1}, {0, 0, 0, 1, 1, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        std::vector<double> k = r.knots, p = r.homogeneous;
        spline = 7;
        EXPECT_EQ(875135, ZY_MODL_create_spline(r.poles, r.order, k.data(), p.data(), &spline, &r1, &r2)) << r.what;
        EXPECT_EQ(NULL_TAG, spline) << r.what;
    }
    EXPECT_EQ(875135, ZY_MODL_create_spline(3, 3, nullptr, poles, &spline, &r1, &r2));
}

TEST_F(CCurvesTest, IsoclineOfASphereIsACircle) {
    double centre[3] = {0, 0, 0};
    zy_tag_t sphere = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, centre, const_cast<char*>("20"), &sphere));
    const zy_tag_t face = faces(body_of(sphere)).front();
    double up[3] = {0, 0, 1};
    zy_tag_t* curves = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_isocline_curves(face, up, 30, 0.001, &curves, &n));
    ASSERT_EQ(1, n);
    const KN::ConicData circle = KN::ask_conic(CURVE_ask_kernel_curve(curves[0]));
    EXPECT_EQ(KN::curve_circle, circle.kind);
    EXPECT_NEAR(5, circle.r1, 1e-6);
    EXPECT_NEAR(10 * std::cos(near::kPi / 6), circle.frame.origin[2], 1e-6);
    ZY_free(curves);
    // Refusals: the outputs cleared.
    curves = reinterpret_cast<zy_tag_t*>(this);
    EXPECT_EQ(875036, ZY_MODL_create_isocline_curves(face, up, 30, 0, &curves, &n));
    EXPECT_EQ(nullptr, curves);
    EXPECT_EQ(0, n);
    EXPECT_EQ(875028, ZY_MODL_create_isocline_curves(sphere, up, 30, 0.001, &curves, &n));
    EXPECT_EQ(875027, ZY_MODL_create_isocline_curves(0x7ffffff0u, up, 30, 0.001, &curves, &n));
    double none[3] = {0, 0, 0};
    EXPECT_EQ(875198, ZY_MODL_create_isocline_curves(face, none, 30, 0.001, &curves, &n));
    EXPECT_EQ(1105005, ZY_MODL_create_isocline_curves(face, nullptr, 30, 0.001, &curves, &n));
}

TEST_F(CCurvesTest, FittedSplineMeetsItsToleranceWithFewestSpans) {
    // Points on a line: any degree fits them exactly.
    std::vector<double> line;
    for (int i = 0; i < 12; ++i) line.insert(line.end(), {1.0 * i * i, 2.0 * i * i, -1.0 * i * i});
    ZY_MODL_fitted_spline_t d = fit_record(line, 3, 2, 0);
    double err = -1;
    int at = -1;
    zy_tag_t spline = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline));
    ASSERT_NE(NULL_TAG, spline);
    EXPECT_NEAR(0, err, 1e-9);
    EXPECT_LE(farthest_from(spline, line), 1e-7);  // the engine's projection onto a line is coarser
    EXPECT_NEAR(0, at_end(spline, false, 0)[0], 1e-12);
    EXPECT_NEAR(121, at_end(spline, true, 0)[0], 1e-9);

    // A sine to tolerances: within each, by the measure of the points'
    // own distances, and a looser tolerance needs no more poles.
    std::vector<double> wave = sine_points(61);
    int poles_loose = 0, poles_tight = 0;
    for (double tol : {0.05, 1e-4}) {
        d = fit_record(wave, 3, 0, tol);
        ASSERT_EQ(0, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline)) << tol;
        EXPECT_LE(err, tol);
        EXPECT_GE(at, 1);
        EXPECT_LE(at, 61);
        const double seen = farthest_from(spline, wave);
        EXPECT_LE(seen, tol * (1 + 1e-6));
        EXPECT_NEAR(seen, err, 1e-6 * tol + 1e-12);
        (tol > 1e-3 ? poles_loose : poles_tight) =
            static_cast<int>(KN::ask_bspline(CURVE_ask_kernel_curve(spline)).poles.size() / 3);
    }
    EXPECT_LT(poles_loose, poles_tight);

    // A zigzag of more points than the most poles cannot come within
    // 1e-6: the error is reported, the deviation given, nothing made.
    std::vector<double> zigzag;
    for (int i = 0; i < 600; ++i) zigzag.insert(zigzag.end(), {1.0 * i, (i % 2) ? 1.0 : 0.0, 0});
    d = fit_record(zigzag, 3, 0, 1e-6);
    spline = 77;
    EXPECT_EQ(875108, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline));
    EXPECT_EQ(77u, spline);
    EXPECT_GT(err, 1e-6);
    EXPECT_GE(at, 1);
    EXPECT_LE(at, 600);
}

TEST_F(CCurvesTest, FittedSplineWeightsAndEndSlopes) {
    // One point off the line of the others: weighted, the spline passes
    // nearer to it.
    std::vector<double> pts = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 1, 0, 4, 0, 0, 5, 0, 0, 6, 0, 0};
    const double bump[3] = {3, 1, 0};
    double miss[2] = {0, 0};
    for (int weighted = 0; weighted < 2; ++weighted) {
        ZY_MODL_fitted_spline_t d = fit_record(pts, 3, 1, 0);
        double w = 50;
        int pos = 4;
        if (weighted) {
            d.num_weights = 1;
            d.weights = &w;
            d.weight_positions = &pos;
        }
        double err = 0;
        int at = 0;
        zy_tag_t spline = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline));
        miss[weighted] = KN::closest_point(CURVE_ask_kernel_curve(spline), bump).distance;
    }
    EXPECT_LT(miss[1], 0.5 * miss[0]);

    // End slopes as directions: type 1 the start, 2 the end (the first
    // three values), 3 both; the spline leaves and arrives along them.
    std::vector<double> arc;
    for (int i = 0; i <= 8; ++i) arc.insert(arc.end(), {std::cos(near::kPi * i / 16), std::sin(near::kPi * i / 16), 0});
    struct Row {
        int type;
        bool start, end;
        double slopes[6];
    };
    const Row rows[] = {{1, true, false, {0, 3, 0, 9, 9, 9}}, {2, false, true, {-2, 0, 0, 9, 9, 9}},
                        {3, true, true, {0, 3, 0, -2, 0, 0}}};
    const double end_dir[3] = {-1, 0, 0};
    for (const Row& r : rows) {
        ZY_MODL_fitted_spline_t d = fit_record(arc, 3, 2, 0);
        d.slope_type = r.type;
        std::vector<double> slopes(r.slopes, r.slopes + 6);
        d.slopes = slopes.data();
        double err = 0;
        int at = 0;
        zy_tag_t spline = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline)) << r.type;
        if (r.start) {
            const std::vector<double> t = at_end(spline, false, 1);
            EXPECT_NEAR(1, t[1], 1e-9) << r.type;
        }
        if (r.end) {
            const std::vector<double> t = at_end(spline, true, 1);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(end_dir[i], t[i], 1e-9) << r.type;
        }
        EXPECT_LT(err, 0.05) << r.type;
    }

    // Four points at degree 5 are too few alone, enough with slopes.
    std::vector<double> four = {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0};
    ZY_MODL_fitted_spline_t d = fit_record(four, 5, 1, 0);
    double err = 0;
    int at = 0;
    zy_tag_t spline = NULL_TAG;
    EXPECT_EQ(875109, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline));
    double four_slopes[6] = {1, 1, 0, 1, -1, 0};
    d.slope_type = 3;
    d.slopes = four_slopes;
    ASSERT_EQ(0, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline));
    EXPECT_LT(err, 1e-6);
    EXPECT_NEAR(kHalfRoot2, at_end(spline, false, 1)[1], 1e-9);
    EXPECT_NEAR(-kHalfRoot2, at_end(spline, true, 1)[1], 1e-9);
}

TEST_F(CCurvesTest, FittedSplineRecordChecksInOrder) {
    std::vector<double> pts = sine_points(6);
    double good_w = 2, zero_w = 0, slope[6] = {1, 0, 0, 1, 0, 0};
    int pos0 = 0, pos2 = 2;
    struct Row {
        const char* what;
        int degree, slope_type, num_weights;
        double* weights;
        int* positions;
        int segments;
        double tolerance;
        int code;
    };
    const Row rows[] = {
        {"order 26", 25, 0, 0, nullptr, nullptr, 1, 0, 875107},
        {"degree 1 with a start slope", 1, 1, 0, nullptr, nullptr, 1, 0, 875107},
        {"order above the points", 6, 0, 0, nullptr, nullptr, 1, 0, 875109},
        {"more weights than points", 3, 0, 7, &good_w, &pos2, 1, 0, 875110},
        {"weights without positions", 3, 0, 1, &good_w, nullptr, 1, 0, 875111},
        {"positions without weights", 3, 0, 1, nullptr, &pos2, 1, 0, 875405},
        {"position 0 with a valid weight", 3, 0, 1, &good_w, &pos0, 1, 0, 875111},
        {"weight 0 at the same entry", 3, 0, 1, &zero_w, &pos0, 1, 0, 875405},
        {"slope type 4", 3, 4, 0, nullptr, nullptr, 1, 0, 1105004},
        {"too many segments", 3, 0, 0, nullptr, nullptr, 254, 0, 1105004},
        {"a negative tolerance", 3, 0, 0, nullptr, nullptr, 0, -1, 1105004},
        {"a tolerance not a number", 3, 0, 0, nullptr, nullptr, 0, NAN, 1105004},
    };
    for (const Row& r : rows) {
        ZY_MODL_fitted_spline_t d = fit_record(pts, r.degree, r.segments, r.tolerance);
        d.slope_type = r.slope_type;
        d.slopes = slope;
        d.num_weights = r.num_weights;
        d.weights = r.weights;
        d.weight_positions = r.positions;
        double err = 5;
        int at = 5;
        zy_tag_t spline = 77;
        EXPECT_EQ(r.code, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline)) << r.what;
        EXPECT_EQ(77u, spline) << r.what;
        EXPECT_EQ(5, at) << r.what;
    }
    // Points at one place, and one not finite: the kernel's codes.
    std::vector<double> same = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    ZY_MODL_fitted_spline_t d = fit_record(same, 2, 1, 0);
    double err = 0;
    int at = 0;
    zy_tag_t spline = 77;
    EXPECT_EQ(1005311, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline));
    same[4] = INFINITY;
    EXPECT_EQ(1005320, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline));
    EXPECT_EQ(77u, spline);
}

TEST_F(CCurvesTest, IsocurvesOfACylinderThroughAHole) {
    double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("50"),
                                         const_cast<char*>("20"), up, &cyl));
    const zy_tag_t body = body_of(cyl);
    zy_tag_t side = cylinder_face(body, 10);
    ASSERT_NE(NULL_TAG, side);
    double box[4];
    ASSERT_EQ(0, ZY_MODL_ask_face_uv_minmax(side, box));
    // Along the axis: a line of the height; around it: an arc of the radius.
    zy_tag_t* curves = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_isocurve(side, 1, 0.5 * (box[0] + box[1]), 0.001, &curves, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(KN::curve_line, KN::ask_kind(CURVE_ask_kernel_curve(curves[0])));
    EXPECT_NEAR(50, curve_length(curves[0]), 1e-9);
    ZY_free(curves);
    ASSERT_EQ(0, ZY_MODL_create_isocurve(side, 2, 0.5 * (box[2] + box[3]), 0.001, &curves, &n));
    ASSERT_EQ(1, n);
    const KN::ConicData circle = KN::ask_conic(CURVE_ask_kernel_curve(curves[0]));
    EXPECT_EQ(KN::curve_circle, circle.kind);
    EXPECT_NEAR(10, circle.r1, 1e-9);
    ZY_free(curves);

    // A hole of radius 3 across it at height 25: the line through the hole
    // is two curves of 22 each.
    double across[3] = {0, 1, 0}, start[3] = {0, -20, 25};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, start, const_cast<char*>("40"),
                                         const_cast<char*>("6"), across, &hole));
    side = cylinder_face(body, 10);
    ASSERT_NE(NULL_TAG, side);
    double in_hole[3] = {0, 10, 25}, parm[2], on[3];
    ASSERT_EQ(0, ZY_MODL_ask_face_parm(side, in_hole, parm, on));
    ASSERT_EQ(0, ZY_MODL_create_isocurve(side, 1, parm[0], 0.001, &curves, &n));
    ASSERT_EQ(2, n);
    EXPECT_NEAR(22, curve_length(curves[0]), 1e-6);
    EXPECT_NEAR(22, curve_length(curves[1]), 1e-6);
    ZY_free(curves);

    // The ends of the range: within 1e-10 taken as the end, beyond refused.
    ASSERT_EQ(0, ZY_MODL_ask_face_uv_minmax(side, box));
    EXPECT_EQ(0, ZY_MODL_create_isocurve(side, 2, box[3] + 1e-11, 0.001, &curves, &n));
    EXPECT_EQ(1, n);
    ZY_free(curves);
    curves = reinterpret_cast<zy_tag_t*>(this);
    n = 9;
    EXPECT_EQ(875042, ZY_MODL_create_isocurve(side, 2, box[3] + 1e-9, 0.001, &curves, &n));
    EXPECT_EQ(nullptr, curves);
    EXPECT_EQ(0, n);
    struct Row {
        const char* what;
        zy_tag_t face;
        int direction;
        double tolerance;
        int code;
    };
    const Row rows[] = {
        {"no object", 0x7ffffff0u, 1, 0.001, 875027},
        {"a body", body, 1, 0.001, 875028},
        {"direction 3", side, 3, 0.001, 875041},
        {"tolerance 1e-10", side, 1, 1e-10, 875036},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.code, ZY_MODL_create_isocurve(r.face, r.direction, parm[0], r.tolerance, &curves, &n)) << r.what;
    // The cylinder's top, a disc: its box's low u touches it at one point.
    const zy_tag_t top = face_nearest(body, 0, 0, 50);
    ASSERT_EQ(0, ZY_MODL_ask_face_uv_minmax(top, box));
    EXPECT_EQ(875029, ZY_MODL_create_isocurve(top, 1, box[0], 0.001, &curves, &n));
    EXPECT_EQ(0, n);
}

TEST_F(CCurvesTest, IsocurveOfABSurfaceFollowsIt) {
    // Three poles in u (order 3), two in v (order 2): curved along u.
    const double knots_u[6] = {0, 0, 0, 1, 1, 1}, knots_v[4] = {0, 0, 1, 1};
    const double poles[24] = {0, 0, 0, 1, 5, 0, 4, 1, 10, 0, 0, 1, 0, 10, 0, 1, 5, 10, -3, 1, 10, 10, 0, 1};
    zy_tag_t sheet = NULL_TAG;
    int r1 = 0, r2 = 0;
    ASSERT_EQ(0, ZY_MODL_create_bsurf(3, 2, 3, 2, knots_u, knots_v, poles, &sheet, &r1, &r2));
    const zy_tag_t face = faces(sheet).front();
    double box[4];
    ASSERT_EQ(0, ZY_MODL_ask_face_uv_minmax(face, box));
    for (int dir = 1; dir <= 2; ++dir) {
        const double at = dir == 1 ? box[0] + 0.3 * (box[1] - box[0]) : box[2] + 0.6 * (box[3] - box[2]);
        zy_tag_t* curves = nullptr;
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_create_isocurve(face, dir, at, 0.001, &curves, &n)) << dir;
        ASSERT_EQ(1, n) << dir;
        // Points of the face along the other parameter lie on the curve,
        // its ends on the face's sides.
        const KN::Curve c = CURVE_ask_kernel_curve(curves[0]);
        for (int k = 0; k <= 4; ++k) {
            const double other = dir == 1 ? box[2] + k * (box[3] - box[2]) / 4 : box[0] + k * (box[1] - box[0]) / 4;
            double uv[2] = {dir == 1 ? at : other, dir == 1 ? other : at}, p[3], du[3], dv[3], duu[3], dvv[3],
                   normal[3], radii[2];
            ASSERT_EQ(0, ZY_MODL_ask_face_props(face, uv, p, du, dv, duu, dvv, normal, radii));
            EXPECT_LT(KN::closest_point(c, p).distance, 1e-9) << dir << " " << k;
            if (k == 0 || k == 4) {
                const std::vector<double> e = at_end(curves[0], k == 4, 0);
                EXPECT_NEAR(0, std::hypot(e[0] - p[0], e[1] - p[1], e[2] - p[2]), 1e-9) << dir << " " << k;
            }
        }
        ZY_free(curves);
    }
}

TEST_F(CCurvesTest, SimplifiedCurvesFindArcsAndLeaveTheInputs) {
    // A polynomial spline fitted to a quarter circle of radius 10 lies
    // within 0.01 of it: it simplifies to that arc.
    std::vector<double> pts;
    for (int i = 0; i <= 20; ++i)
        pts.insert(pts.end(), {10 * std::cos(near::kPi * i / 40), 10 * std::sin(near::kPi * i / 40), 5});
    ZY_MODL_fitted_spline_t d = fit_record(pts, 3, 0, 1e-4);
    double err = 0;
    int at = 0;
    zy_tag_t spline = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline));
    const zy_tag_t solid = body_of(block("30", "20", "10"));
    const zy_tag_t edge = edges(solid).front();
    zy_tag_t inputs[3] = {spline, edge, solid};
    const zy_tag_t given[3] = {spline, edge, solid};
    zy_tag_t out[ZY_MODL_SIMPLIFIED_CURVES_MAX];
    int n = -1;
    ASSERT_EQ(0, ZY_MODL_create_simplified_curve(2, inputs, 0.01, &n, out));
    ASSERT_EQ(2, n);
    const KN::ConicData arc = KN::ask_conic(CURVE_ask_kernel_curve(out[0]));
    EXPECT_EQ(KN::curve_circle, arc.kind);
    EXPECT_NEAR(10, arc.r1, 0.01);
    EXPECT_NEAR(5, arc.frame.origin[2], 1e-6);
    EXPECT_NEAR(near::kPi / 2, arc.range.end - arc.range.start, 1e-3);
    EXPECT_EQ(KN::curve_line, KN::ask_kind(CURVE_ask_kernel_curve(out[1])));
    TOPO_entity e;
    ASSERT_TRUE(TOPO_ask_edge(edge, &e));
    const KN::Curve edge_curve = KN::edge_curve(e.topology, e.index);
    const KN::Range edge_range = KN::ask_range(edge_curve);
    EXPECT_NEAR(KN::length(edge_curve, edge_range.start, edge_range.end), curve_length(out[1]), 1e-9);
    // The caller's array as it was given, after an edge and after a refusal.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(given[i], inputs[i]) << i;
    EXPECT_EQ(875033, ZY_MODL_create_simplified_curve(3, inputs, 0.01, &n, out));
    EXPECT_EQ(0, n);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(given[i], inputs[i]) << i;

    // A wave that needs more lines and arcs than the caller's array holds:
    // 875051, nothing made.
    std::vector<double> wave;
    for (int i = 0; i <= 400; ++i) wave.insert(wave.end(), {0.5 * i, std::sin(0.5 * i) + 0.3 * std::sin(1.7 * i), 0});
    d = fit_record(wave, 3, 240, 0);
    ASSERT_EQ(0, ZY_MODL_create_fitted_spline(&d, &err, &at, &spline));
    for (zy_tag_t& t : out) t = 77;
    EXPECT_EQ(875051, ZY_MODL_create_simplified_curve(1, &spline, 1e-7, &n, out));
    EXPECT_EQ(0, n);
    EXPECT_EQ(77u, out[0]);
    EXPECT_EQ(875036, ZY_MODL_create_simplified_curve(1, &spline, 0, &n, out));
    EXPECT_EQ(0, ZY_MODL_create_simplified_curve(0, nullptr, 0.01, &n, out));
    EXPECT_EQ(0, n);
}

}  // namespace zyt_modl_c_curves_test
