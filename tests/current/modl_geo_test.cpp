// Measurement and checks: properties of curves, faces and vectors, the
// dimensionality of objects, the checks of bodies, faces and edges,
// interference, intersection, rays and curves copied from edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "leaf_assembly_fixture.h"
#include "host/testing.h"
#include "zy_assem.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_geo.h"

namespace zyt_modl_geo_test {

constexpr double kPi = 3.141592653589793;

class GeoTest : public FeaturePartTest {
protected:
    zy_tag_t line(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t arc(double r, double a0, double a1) {
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a = {NULL_TAG, a0, a1, {0, 0, 0}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    zy_tag_t body_block(double x, double y, double z, const char* l = "10", const char* w = "10",
                        const char* h = "10") {
        return body_of(block(l, w, h, x, y, z));
    }
    zy_tag_t cylinder(const char* d, ZY_FEATURE_SIGNS sign = ZY_SIGN_NONE, zy_tag_t target = NULL_TAG) {
        double origin[3] = {5, 5, 0}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(sign, target, origin, const_cast<char*>("10"), const_cast<char*>(d), dir,
                                             &f));
        return f;
    }
    // The faces of a body whose smallest radii are not flat.
    std::vector<double> curved_radii(zy_tag_t body) {
        std::vector<double> out;
        for (zy_tag_t f : faces(body)) {
            int n = -1;
            double r[ZY_MODL_MAX_MIN_RADII], p[3 * ZY_MODL_MAX_MIN_RADII], uv[2 * ZY_MODL_MAX_MIN_RADII];
            EXPECT_EQ(0, ZY_MODL_ask_face_min_radii(f, &n, r, p, uv));
            for (int i = 0; i < n; ++i) out.push_back(r[i]);
        }
        return out;
    }
};

// --- Curve properties ------------------------------------------------------------------------

TEST_F(GeoTest, ArcParameterAtAQuarterTurnAndPastTheSeam) {
    const zy_tag_t circle = arc(5, 0, 2 * kPi);
    double ref[3] = {0, 5, 0}, parm = -1, pnt[3];
    ASSERT_EQ(0, ZY_MODL_ask_curve_parm(circle, ref, &parm, pnt));
    EXPECT_NEAR(0.25, parm, 1e-9);
    EXPECT_NEAR(5.0, pnt[1], 1e-9);
    double below[3] = {0, -7, 0};
    ASSERT_EQ(0, ZY_MODL_ask_curve_parm_no_ext(circle, below, &parm));
    EXPECT_NEAR(0.75, parm, 1e-9);
    EXPECT_EQ(1, ZY_MODL_ask_curve_closed(circle));
    int periodic = -1;
    ASSERT_EQ(0, ZY_MODL_ask_curve_periodicity(circle, &periodic));
    EXPECT_NE(0, periodic);
}

TEST_F(GeoTest, ALineExtendsBeyondItsEndsOnlyWithExtension) {
    const zy_tag_t l = line(0, 0, 0, 10, 0, 0);
    double ref[3] = {15, 3, 0}, parm = 0, pnt[3];
    ASSERT_EQ(0, ZY_MODL_ask_curve_parm(l, ref, &parm, pnt));
    EXPECT_NEAR(1.5, parm, 1e-9);
    EXPECT_NEAR(15.0, pnt[0], 1e-9);
    ASSERT_EQ(0, ZY_MODL_ask_curve_parm_no_ext(l, ref, &parm));
    EXPECT_NEAR(1.0, parm, 1e-9);
    EXPECT_EQ(0, ZY_MODL_ask_curve_closed(l));
    int periodic = -1;
    ASSERT_EQ(0, ZY_MODL_ask_curve_periodicity(l, &periodic));
    EXPECT_EQ(0, periodic);
}

TEST_F(GeoTest, CirclePropertiesGiveItsRadiusAndBinormal) {
    const zy_tag_t circle = arc(4, 0, 2 * kPi);
    double p[3], t[3], b[3], n[3], torsion = 1, radius = 0;
    ASSERT_EQ(0, ZY_MODL_ask_curve_props(circle, 0.25, p, t, b, n, &torsion, &radius));
    EXPECT_NEAR(4.0, radius, 1e-9);
    EXPECT_NEAR(0.0, torsion, 1e-12);
    EXPECT_NEAR(1.0, b[2], 1e-12);
    EXPECT_NEAR(4.0, p[1], 1e-9);
    EXPECT_NEAR(-1.0, n[1], 1e-12);  // towards the centre
    // The tangent is the derivative by the normalised parameter.
    EXPECT_NEAR(-2 * kPi * 4, t[0], 1e-9);
}

TEST_F(GeoTest, AStraightLineHasTheFlatRadiusAndAScaledTangent) {
    const zy_tag_t l = line(1, 2, 3, 1, 2, 9);
    double p[3], t[3], b[3], n[3], torsion = 1, radius = 0;
    ASSERT_EQ(0, ZY_MODL_ask_curve_props(l, 0.5, p, t, b, n, &torsion, &radius));
    EXPECT_DOUBLE_EQ(1.0 / 1e-10 - 1.0, radius);
    EXPECT_NEAR(6.0, t[2], 1e-12);
    EXPECT_NEAR(6.0, p[2], 1e-12);
}

TEST_F(GeoTest, EvaluateCurveKindsAndRefusals) {
    const zy_tag_t l = line(0, 0, 0, 10, 0, 0);
    double parm = 0.5, out[ZY_MODL_EVAL_CURVE_SIZE] = {};
    int kind = 1;
    ASSERT_EQ(0, ZY_MODL_evaluate_curve(l, &parm, &kind, out));
    EXPECT_NEAR(5.0, out[0], 1e-12);
    EXPECT_NEAR(1.0, out[3], 1e-12);  // by the line's own parameter, its length
    kind = 3;
    EXPECT_EQ(ZY_MODL_ERR_EVAL_KIND, ZY_MODL_evaluate_curve(l, &parm, &kind, out));
    kind = 0;
    const zy_tag_t b = body_block(0, 0, 0);
    EXPECT_EQ(ZY_MODL_ERR_NOT_SOLID_OBJECT, ZY_MODL_evaluate_curve(b, &parm, &kind, out));
}

TEST_F(GeoTest, EllipseLargestCurvatureIsAOverBSquared) {
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_CURVE_conic_t c{};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &c.matrix_tag));
    c.conic_type = 2;
    c.start_param = 0;
    c.end_param = 2 * kPi;
    c.k1 = 4;
    c.k2 = 2;
    zy_tag_t e = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_conic(&c, &e));
    double range[2] = {0, 1}, result[ZY_MODL_MAX_CURVATURE_SIZE] = {};
    int at_end = -1;
    ASSERT_EQ(0, ZY_MODL_ask_max_curvature(e, range, nullptr, result, &at_end));
    EXPECT_NEAR(4.0 / 4.0, result[0], 1e-7);
    EXPECT_NEAR(4.0, std::fabs(result[2]), 1e-4);
    // A face: status 0 and nothing written.
    const zy_tag_t f = faces(body_block(0, 0, 0)).at(0);
    result[0] = 77;
    EXPECT_EQ(0, ZY_MODL_ask_max_curvature(f, range, nullptr, result, &at_end));
    EXPECT_EQ(77, result[0]);
}

TEST_F(GeoTest, VectorAnglesSmallerFirst) {
    const double a[3] = {1, 0, 0}, b[3] = {std::cos(2 * kPi / 3), std::sin(2 * kPi / 3), 0};
    double small = 0, large = 0;
    ASSERT_EQ(0, ZY_MODL_ask_vector_angle(a, b, &small, &large));
    EXPECT_NEAR(kPi / 3, small, 1e-12);
    EXPECT_NEAR(2 * kPi / 3, large, 1e-12);
    const double zero[3] = {0, 0, 0};
    EXPECT_EQ(1105005, ZY_MODL_ask_vector_angle(a, zero, &small, &large));
}

// --- Face properties -----------------------------------------------------------------------

TEST_F(GeoTest, FaceParameterAndPropertiesOfACylinder) {
    const zy_tag_t body = body_of(cylinder("10"));
    zy_tag_t side = NULL_TAG;
    for (zy_tag_t f : faces(body)) {
        int type = 0, dir = 0;
        double pt[3], d[3], box[6], r = 0, rd = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, pt, d, box, &r, &rd, &dir));
        if (r > 0) side = f;
    }
    ASSERT_NE(NULL_TAG, side);
    double ref[3] = {5, 20, 4}, uv[2], on[3];
    ASSERT_EQ(0, ZY_MODL_ask_face_parm(side, ref, uv, on));
    EXPECT_NEAR(10.0, on[1], 1e-7);
    EXPECT_NEAR(4.0, on[2], 1e-7);
    double p[3], u1[3], v1[3], u2[3], v2[3], n[3], radii[2];
    ASSERT_EQ(0, ZY_MODL_ask_face_props(side, uv, p, u1, v1, u2, v2, n, radii));
    EXPECT_NEAR(1.0, n[1], 1e-9);  // outward
    EXPECT_NEAR(5.0, radii[0], 1e-9);
    EXPECT_DOUBLE_EQ(1.0 / 1e-10 - 1.0, radii[1]);
}

// --- Dimensionality --------------------------------------------------------------------------

TEST_F(GeoTest, DimensionalityOfPointsCurvesSheetsAndSolids) {
    double xyz[3] = {1, 2, 3};
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &point));
    const zy_tag_t flat = HOST_TEST_create_sheet_body(part_, {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0,  //
                                                              10, 0, 0, 20, 0, 0, 20, 10, 0, 10, 10, 0});
    const zy_tag_t bent = HOST_TEST_create_sheet_body(part_, {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0,  //
                                                              10, 0, 0, 10, 0, 10, 10, 10, 10, 10, 10, 0});
    ASSERT_NE(NULL_TAG, flat);
    ASSERT_NE(NULL_TAG, bent);
    struct Case {
        const char* what;
        zy_tag_t object;
        int dim;
    } cases[] = {
        {"point", point, 0},
        {"line", line(0, 0, 0, 0, 0, 4), 1},
        {"arc", arc(3, 0, 1), 2},
        {"planar sheet", flat, 2},
        {"bent sheet", bent, 3},
        {"block", body_block(30, 0, 0), 3},
    };
    for (const Case& c : cases) {
        int dim = -9;
        double data[6];
        ASSERT_EQ(0, ZY_MODL_ask_obj_dimensionality(c.object, &dim, data)) << c.what;
        EXPECT_EQ(c.dim, dim) << c.what;
        if (c.dim == 1) { EXPECT_NEAR(1.0, data[5], 1e-12) << c.what; }
        if (c.dim == 2) { EXPECT_NEAR(1.0, std::fabs(data[5]), 1e-12) << c.what; }
    }
    // An edge: no temporary curve is left behind.
    const zy_tag_t edge = edges(body_block(50, 0, 0)).at(0);
    const size_t before = HOST_TEST_part_objects(part_).size();
    int dim = -9;
    double data[6];
    ASSERT_EQ(0, ZY_MODL_ask_obj_dimensionality(edge, &dim, data));
    EXPECT_EQ(1, dim);
    EXPECT_EQ(before, HOST_TEST_part_objects(part_).size());
}

// --- Checks ----------------------------------------------------------------------------------

TEST_F(GeoTest, AGoodBlockHasNoFaults) {
    const zy_tag_t b = body_block(0, 0, 0);
    int n = -1;
    int* counts = nullptr;
    zy_tag_t* tags = reinterpret_cast<zy_tag_t*>(0x1);
    ASSERT_EQ(0, ZY_MODL_ask_body_boundaries(b, &n, &counts, &tags));
    EXPECT_EQ(0, n);
    EXPECT_EQ(reinterpret_cast<zy_tag_t*>(0x1), tags);  // untouched
    tags = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_structures(b, &n, &tags));
    EXPECT_EQ(0, n);
    int* codes = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_consistency(b, &n, &codes, &tags));
    EXPECT_EQ(0, n);
    ASSERT_EQ(0, ZY_MODL_ask_face_face_intersect(b, &n, &tags));
    EXPECT_EQ(0, n);
    for (zy_tag_t f : faces(b)) {
        unsigned char smooth = 0, spikes = 1;
        int code = -1;
        double where[3];
        ASSERT_EQ(0, ZY_MODL_ask_face_smoothness(f, &smooth));
        EXPECT_EQ(1, smooth);
        ASSERT_EQ(0, ZY_MODL_ask_face_spikes(f, &spikes));
        EXPECT_EQ(0, spikes);
        ASSERT_EQ(0, ZY_MODL_ask_face_self_intersect(f, &code, where));
        EXPECT_EQ(0, code);
    }
    unsigned char tiny = 1;
    ASSERT_EQ(0, ZY_MODL_ask_tiny_geometry(b, 0, &tiny));
    EXPECT_EQ(0, tiny);
    ASSERT_EQ(0, ZY_MODL_ask_tiny_geometry(b, 11, &tiny));
    EXPECT_EQ(1, tiny);
}

TEST_F(GeoTest, AFaceTurnedRoundIsAFaultOfItsBody) {
    const zy_tag_t b = body_block(0, 0, 0);
    const std::vector<zy_tag_t> fs = faces(b);
    ASSERT_EQ(0, HOST_TEST_reverse_body_face(b, 2));
    int n = 0;
    zy_tag_t* tags = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_structures(b, &n, &tags));
    std::vector<zy_tag_t> faulty(tags, tags + n);
    ZY_free(tags);
    EXPECT_NE(faulty.end(), std::find(faulty.begin(), faulty.end(), fs[2]));
    for (zy_tag_t t : faulty) EXPECT_TRUE(t == fs[2] || t == b) << t;  // not its neighbours
    // The faults with their codes: the face, a sub-shape oriented badly (13832).
    int* codes = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_consistency(b, &n, &codes, &tags));
    bool found = false;
    for (int i = 0; i < n; ++i) found = found || (codes[i] == 875341 && tags[i] == fs[2]);
    EXPECT_TRUE(found);
    ZY_free(codes);
    ZY_free(tags);
}

TEST_F(GeoTest, ASheetHasOneOpenBoundaryAndSmoothBorderEdges) {
    const zy_tag_t sheet = HOST_TEST_create_sheet_body(part_, {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0,  //
                                                               10, 0, 0, 10, 0, 10, 10, 10, 10, 10, 10, 0});
    int n = 0;
    int* counts = nullptr;
    zy_tag_t* tags = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_boundaries(sheet, &n, &counts, &tags));
    ASSERT_EQ(1, n);
    EXPECT_EQ(6, counts[0]);
    ZY_free(counts);
    ZY_free(tags);
    // Border edges (one face) are smooth at any tolerance; the fold is not.
    int smooth_edges = 0, kinked = 0;
    for (zy_tag_t e : edges(sheet)) {
        unsigned char smooth = 9;
        ASSERT_EQ(0, ZY_MODL_ask_edge_smoothness(e, 0.001, &smooth));
        (smooth ? smooth_edges : kinked)++;
    }
    EXPECT_EQ(6, smooth_edges);
    EXPECT_EQ(1, kinked);
}

TEST_F(GeoTest, MinimumRadiiOfACylinderAndAHole) {
    const std::vector<double> outside = curved_radii(body_of(cylinder("10")));
    ASSERT_EQ(1u, outside.size());
    EXPECT_NEAR(5.0, outside[0], 1e-9);
    const zy_tag_t plate = body_of(block("20", "20", "5", -5, -5, 0));
    cylinder("4", ZY_SIGN_SUBTRACT, plate);
    const std::vector<double> hole = curved_radii(plate);
    ASSERT_EQ(1u, hole.size());
    EXPECT_NEAR(-2.0, hole[0], 1e-9);
}

TEST_F(GeoTest, EdgeToleranceAndMisalignment) {
    const zy_tag_t b = body_block(0, 0, 0);
    double tol = -1;
    ASSERT_EQ(0, ZY_MODL_ask_edge_tolerance(edges(b).at(0), &tol));
    EXPECT_GT(tol, 0);
    EXPECT_LT(tol, 1e-3);
    unsigned char found = 9;
    const zy_tag_t askew = line(0, 0, 0, 10, 0.01, 0);
    ASSERT_EQ(0, ZY_MODL_ask_misalign_geometry(askew, nullptr, 1.0, &found));
    EXPECT_EQ(1, found);
    ASSERT_EQ(0, ZY_MODL_ask_misalign_geometry(line(0, 0, 0, 10, 0, 0), nullptr, 1.0, &found));
    EXPECT_EQ(0, found);
}

TEST_F(GeoTest, CheckRefusals) {
    const zy_tag_t b = body_block(0, 0, 0);
    const zy_tag_t f = faces(b).at(0), e = edges(b).at(0);
    int n = 0;
    int* counts = nullptr;
    zy_tag_t* tags = nullptr;
    unsigned char flag = 0;
    double r[ZY_MODL_MAX_MIN_RADII], p[3 * ZY_MODL_MAX_MIN_RADII], uv[2 * ZY_MODL_MAX_MIN_RADII], where[3];
    EXPECT_EQ(ZY_MODL_ERR_NOT_A_BODY, ZY_MODL_ask_body_boundaries(f, &n, &counts, &tags));
    EXPECT_EQ(ZY_MODL_ERR_NOT_A_BODY, ZY_MODL_ask_body_structures(e, &n, &tags));
    EXPECT_EQ(ZY_MODL_ERR_NOT_A_FACE, ZY_MODL_ask_face_self_intersect(b, &n, where));
    EXPECT_EQ(ZY_MODL_ERR_NOT_A_FACE, ZY_MODL_ask_face_smoothness(e, &flag));
    EXPECT_EQ(ZY_MODL_ERR_NOT_AN_EDGE, ZY_MODL_ask_edge_smoothness(f, 1, &flag));
    EXPECT_EQ(ZY_MODL_ERR_NOT_AN_EDGE, ZY_MODL_ask_edge_tolerance(b, r));
    EXPECT_EQ(ZY_MODL_ERR_NO_OBJECT, ZY_MODL_ask_face_min_radii(99999999, &n, r, p, uv));
    EXPECT_EQ(ZY_MODL_ERR_NOT_A_FACE, ZY_MODL_ask_face_min_radii(e, &n, r, p, uv));
    EXPECT_EQ(ZY_MODL_ERR_NOT_SOLID_OBJECT, ZY_MODL_ask_misalign_geometry(b, nullptr, 1, &flag));
    EXPECT_EQ(ZY_MODL_ERR_NOT_SOLID_OBJECT, ZY_MODL_ask_tiny_geometry(part_, 1, &flag));
}

// --- Interference, intersection and rays --------------------------------------------------------

TEST_F(GeoTest, InterferenceClashTouchApart) {
    const zy_tag_t target = body_block(0, 0, 0);
    zy_tag_t tools[4] = {body_block(5, 5, 5), body_block(10, 0, 0), body_block(30, 0, 0), NULL_TAG};
    tools[3] = tools[0];  // the same tool twice: two results
    int results[4] = {};
    ASSERT_EQ(0, ZY_MODL_check_interference(target, 4, tools, results));
    EXPECT_EQ(ZY_MODL_INTERF_CLASH, results[0]);
    EXPECT_EQ(ZY_MODL_INTERF_TOUCH, results[1]);
    EXPECT_EQ(ZY_MODL_INTERF_APART, results[2]);
    EXPECT_EQ(ZY_MODL_INTERF_CLASH, results[3]);
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
    const zy_tag_t f = faces(target).at(0);
    zy_tag_t bad[1] = {f};
    EXPECT_EQ(ZY_MODL_ERR_NOT_A_BODY, ZY_MODL_check_interference(target, 1, bad, results));
    EXPECT_EQ(ZY_MODL_ERR_NOT_A_BODY, ZY_MODL_check_interference(f, 1, tools, results));
    EXPECT_EQ(1105005, ZY_MODL_check_interference(target, 0, tools, results));
    EXPECT_EQ(1105006, ZY_MODL_check_interference(target, 1, nullptr, results));
    EXPECT_EQ(1105007, ZY_MODL_check_interference(target, 1, tools, nullptr));
}

TEST_F(GeoTest, ARayThroughTwoBlocksHitsInOrder) {
    zy_tag_t bodies[2] = {body_block(20, 0, 0), body_block(0, 0, 0)};
    double origin[3] = {-10, 5, 5}, dir[3] = {1, 0, 0};
    double ident[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int n = 0;
    ZY_MODL_ray_hit_point_info_t* hits = nullptr;
    ASSERT_EQ(0, ZY_MODL_trace_a_ray(2, bodies, origin, dir, ident, 10, &n, &hits));
    ASSERT_EQ(4, n);
    const double xs[4] = {0, 10, 20, 30};
    const zy_tag_t owners[4] = {bodies[1], bodies[1], bodies[0], bodies[0]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(xs[i], hits[i].hit_point[0], 1e-7) << i;
        EXPECT_EQ(owners[i], hits[i].hit_body) << i;
        EXPECT_NE(NULL_TAG, hits[i].hit_face) << i;
        EXPECT_NEAR(i % 2 ? 1.0 : -1.0, hits[i].hit_normal[0], 1e-9) << i;
    }
    ZY_free(hits);
    ASSERT_EQ(0, ZY_MODL_trace_a_ray(2, bodies, origin, dir, ident, 1, &n, &hits));
    EXPECT_EQ(1, n);
    ZY_free(hits);
    double up[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_MODL_trace_a_ray(2, bodies, origin, up, ident, 1, &n, &hits));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, hits);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_trace_a_ray(0, bodies, origin, dir, ident, 1, &n, &hits));
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_MODL_trace_a_ray(2, bodies, origin, dir, ident, 0, &n, &hits));
}

TEST_F(GeoTest, IntersectionOfLinesAndOfBlocks) {
    const zy_tag_t a = line(0, 0, 0, 10, 0, 0), b = line(5, -5, 0, 5, 5, 0);
    int n = -1;
    ZY_MODL_intersection_t** recs = nullptr;
    ASSERT_EQ(0, ZY_MODL_intersect_objects(a, b, 1e-6, &n, &recs));
    ASSERT_EQ(1, n);
    EXPECT_EQ(1, recs[0]->type);
    double xyz[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(recs[0]->data.obj.object, xyz));
    EXPECT_NEAR(5.0, xyz[0], 1e-9);
    EXPECT_NEAR(0.5, recs[0]->data.obj.object_values[0], 1e-9);
    EXPECT_NEAR(0.5, recs[0]->data.obj.object_values[2], 1e-9);
    ZY_free(recs[0]);
    ZY_free(recs);
    // Apart: none, and a null array.
    ASSERT_EQ(0, ZY_MODL_intersect_objects(a, line(0, 5, 0, 10, 5, 0), 1e-6, &n, &recs));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, recs);
    // Two overlapping blocks meet in curves.
    ASSERT_EQ(0, ZY_MODL_intersect_objects(body_block(0, 0, 0), body_block(5, 5, 5), 1e-6, &n, &recs));
    EXPECT_GT(n, 0);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(2, recs[i]->type);
        EXPECT_NE(NULL_TAG, recs[i]->data.obj.object);
        ZY_free(recs[i]);
    }
    ZY_free(recs);
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
}

TEST_F(GeoTest, DeviationOfAdjacentEdges) {
    EXPECT_EQ(1, ZY_MODL_devchk_adjacent_edges(0, nullptr, nullptr, 0, nullptr, nullptr));
    const zy_tag_t b = body_block(0, 0, 0);
    std::vector<zy_tag_t> es = edges(b);
    double tol[2] = {1e-6, 1};
    EXPECT_EQ(ZY_MODL_ERR_DEVCHK_COUNT, ZY_MODL_devchk_adjacent_edges(2, es.data(), tol, 0, nullptr, nullptr));
    int n = -1;
    ZY_MODL_edge_deviation_t* recs = nullptr;
    ASSERT_EQ(0, ZY_MODL_devchk_adjacent_edges(int(es.size()), es.data(), tol, 0, &n, &recs));
    EXPECT_EQ(0, n);  // the block's edges meet exactly
    ASSERT_EQ(0, ZY_MODL_devchk_adjacent_edges(int(es.size()), es.data(), tol, 1, &n, &recs));
    EXPECT_EQ(24, n);  // and at right angles: three pairs at each of eight corners
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(2, recs[i].item_3);
        EXPECT_NEAR(90.0, recs[i].reals_2[1], 1e-9);
    }
    ZY_free(recs);
}

// --- Curves from edges -------------------------------------------------------------------------

TEST_F(GeoTest, CurvesCopiedFromEdges) {
    const zy_tag_t b = body_of(cylinder("10"));
    int lines = 0, arcs = 0;
    for (zy_tag_t e : edges(b)) {
        zy_tag_t c = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_curve_from_edge(e, &c));
        ZY_CURVE_arc_t a{};
        if (ZY_CURVE_ask_arc_data(c, &a) == 0) {
            ++arcs;
            EXPECT_NEAR(5.0, a.radius, 1e-9);
        }
    }
    EXPECT_EQ(2, arcs);
    for (zy_tag_t e : edges(body_block(20, 0, 0))) {
        zy_tag_t c = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_curve_from_edge(e, &c));
        ZY_CURVE_line_t l{};
        if (ZY_CURVE_ask_line_data(c, &l) == 0) ++lines;
    }
    EXPECT_EQ(12, lines);
    zy_tag_t c = 77;
    EXPECT_EQ(ZY_MODL_ERR_NOT_AN_EDGE_OBJ, ZY_MODL_create_curve_from_edge(b, &c));
    EXPECT_EQ(77u, c);
}

}  // namespace zyt_modl_geo_test

namespace zyt_modl_geo_test {

// Occurrences are measured where their components place them.
class GeoAssembly : public LeafAssemblyTest {
protected:
    int interference() {
        int result = 0;
        EXPECT_EQ(0, ZY_MODL_check_interference(occ_[0], 1, &occ_[1], &result));
        return result;
    }
};

TEST_F(GeoAssembly, InterferenceAndRaysOfOccurrencesWhereTheySit) {
    EXPECT_EQ(ZY_MODL_INTERF_APART, interference());  // their prototypes would clash
    const double csys[6] = {1, 0, 0, 0, 1, 0};
    const double touching[3] = {10, 0, 0}, overlapping[3] = {5, 0, 0};
    ASSERT_EQ(0, ZY_ASSEM_reposition_instance(inst_[1], touching, csys));
    EXPECT_EQ(ZY_MODL_INTERF_TOUCH, interference());
    ASSERT_EQ(0, ZY_ASSEM_reposition_instance(inst_[1], overlapping, csys));
    EXPECT_EQ(ZY_MODL_INTERF_CLASH, interference());
    // A ray through B alone: it enters at B's place, and names B's face.
    double origin[3] = {12, 5, -10}, up[3] = {0, 0, 1};
    double ident[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int n = 0;
    ZY_MODL_ray_hit_point_info_t* hits = nullptr;
    ASSERT_EQ(0, ZY_MODL_trace_a_ray(2, occ_, origin, up, ident, 5, &n, &hits));
    ASSERT_EQ(2, n);
    EXPECT_EQ(occ_[1], hits[0].hit_body);
    EXPECT_NEAR(0.0, hits[0].hit_point[2], 1e-9);
    EXPECT_NEAR(12.0, hits[0].hit_point[0], 1e-9);
    EXPECT_NEAR(-1.0, hits[0].hit_normal[2], 1e-9);
    EXPECT_NE(NULL_TAG, hits[0].hit_face);
    ZY_free(hits);
}

}  // namespace zyt_modl_geo_test
