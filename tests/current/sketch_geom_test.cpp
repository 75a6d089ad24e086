// Sketch vertices as objects, ellipses and splines moved by the solver,
// mirrored ellipses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "host/curve/curve.h"
#include "host/display/settings.h"
#include "host/feat/datum.h"
#include "host/testing.h"
#include "host/kernel/curves.h"
#include "host/sketch/sketch.h"
#include "sketch_fixture.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"

namespace zyt_sketch_geom_test {

namespace {
class SketchGeomTest : public SketchPartTest {
public:
    zy_tag_t point(zy_tag_t s, double x, double y) {
        const double p[3] = {x, y, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_create_point(s, p, &t));
        return t;
    }
    zy_tag_t fixed_point(zy_tag_t s, double x, double y) {
        const zy_tag_t p = point(s, x, y);
        const ZY_SKET_con_geom_t g = geom(p);
        zy_tag_t c = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_create_fixed_constraint(s, &g, &c));
        return p;
    }
    // A spline through points in the XY plane, keeping its defining points.
    zy_tag_t spline(const std::vector<double>& xy) {
        std::vector<ZY_CURVE_pt_slope_crvatr_t> pts(xy.size() / 2);
        for (size_t i = 0; i < pts.size(); ++i) {
            std::memset(&pts[i], 0, sizeof pts[i]);
            pts[i].point[0] = xy[2 * i];
            pts[i].point[1] = xy[2 * i + 1];
            pts[i].slope_type = -1;
            pts[i].crvatr_type = -1;
        }
        zy_tag_t sp = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_spline_thru_pts(2, 0, static_cast<int>(pts.size()), pts.data(), nullptr, 1, &sp));
        return sp;
    }
    std::vector<double> defining_points(zy_tag_t sp) {
        int degree = 0, periodic = 0, n = 0;
        ZY_CURVE_pt_slope_crvatr_t* pts = nullptr;
        double* params = nullptr;
        EXPECT_EQ(0, ZY_CURVE_ask_spline_thru_pts(sp, &degree, &periodic, &n, &pts, &params));
        std::vector<double> out;
        for (int i = 0; i < n; ++i) out.insert(out.end(), {pts[i].point[0], pts[i].point[1], pts[i].point[2]});
        ZY_free(pts);
        ZY_free(params);
        return out;
    }
    int status_of(zy_tag_t s, int* count) {
        int status = -1;
        EXPECT_EQ(0, ZY_SKET_ask_sketch_status(s, &status, count));
        return status;
    }
};
}  // namespace

TEST_F(SketchGeomTest, AVertexIsOneObjectPerPointAndNamesItsCurve) {
    const zy_tag_t s = xy_sketch("V1");
    const zy_tag_t a = line(s, 0, 0, 4, 1), b = line(s, 5, 1, 9, 3);
    const ZY_SKET_con_geom_t end = geom(a, 2), start = geom(b, 1);
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_coincident_constraint(s, &end, &start, &c));
    const size_t vertices = objects_of_type(SKET_vertex_type).size();
    EXPECT_EQ(2u, vertices);  // the constraint's two points
    tag_t v = NULL_TAG, again = NULL_TAG;
    ASSERT_EQ(0, CS2_ask_vertex_by_type(a, 2, 0, &v));
    ASSERT_EQ(0, CS2_ask_vertex_by_type(a, 2, 0, &again));
    EXPECT_EQ(v, again);
    EXPECT_EQ(vertices, objects_of_type(SKET_vertex_type).size());
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(v, &type, &subtype));
    EXPECT_EQ(242, type);
    ZY_SKET_con_geom_t r;
    ZY_SKET__init_con_geom(&r, v);
    EXPECT_EQ(a, r.geometry);
    EXPECT_EQ(2, r.vertex_type);
    EXPECT_EQ(1, ZY_SKET__is_vertex_geometry(&r));
    // A spline's defining point counts from 1 in the record.
    const zy_tag_t sp = spline({0, 5, 3, 7, 6, 5, 9, 6});
    ASSERT_EQ(0, ZY_SKET_add_objects(s, 1, &sp));
    ASSERT_EQ(0, CS2_ask_vertex_by_type(sp, 4, 2, &v));
    ZY_SKET__init_con_geom(&r, v);
    EXPECT_EQ(sp, r.geometry);
    EXPECT_EQ(4, r.vertex_type);
    EXPECT_EQ(3, r.vertex_index);
    EXPECT_EQ(4u, CS2_ask_assoc_vertex(sp).size());
    // Points a curve does not have.
    ZY_CURVE_arc_t ad = {NULL_TAG, 0, 2 * M_PI, {0, 0, 0}, 1};
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &ad.matrix_tag));
    zy_tag_t circle = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_arc(s, &ad, &circle));
    struct Row {
        zy_tag_t geometry;
        int where, index, expected;
    } rows[] = {
        {circle, 1, 0, 910035},  // a closed arc has no start
        {circle, 3, 0, 0},
        {a, 3, 0, 910035},       // a line has no centre
        {sp, 4, 4, 910036},      // four defining points: 0 to 3
        {sp, 4, -1, 910036},
        {a, 4, 0, 910035},
        {NULL_TAG, 1, 0, 910035},
    };
    for (const Row& row : rows) {
        tag_t out = 7;
        EXPECT_EQ(row.expected, CS2_ask_vertex_by_type(row.geometry, row.where, row.index, &out)) << row.where;
        EXPECT_EQ(row.expected == 0, out != NULL_TAG);
    }
    // The record check of a spline's defining point.
    const zy_tag_t fixed_sp[] = {sp};
    (void)fixed_sp;
    ZY_SKET_con_geom_t dp = geom(sp, 4);
    dp.vertex_index = 5;
    EXPECT_EQ(910036, ZY_SKET_create_fixed_constraint(s, &dp, &c));
    dp.vertex_index = 4;
    EXPECT_EQ(0, ZY_SKET_create_fixed_constraint(s, &dp, &c));
    // Kept by save and reopen.
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> kept = objects_of_type(SKET_vertex_type);
    EXPECT_EQ(vertices + 5, kept.size());  // with the circle's centre and the spline's four
    int lines = 0;
    for (tag_t t : kept) {
        ZY_SKET__init_con_geom(&r, t);
        int gt = 0, gs = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(r.geometry, &gt, &gs));
        lines += gt == 3;
        EXPECT_NE(0, r.vertex_type);
    }
    EXPECT_EQ(2, lines);
}

TEST_F(SketchGeomTest, AnEllipseMovesWithItsConstraints) {
    const zy_tag_t s = xy_sketch("E1");
    const zy_tag_t p = fixed_point(s, 5, 5);
    const double c[3] = {1, 1, 0};
    zy_tag_t e = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_ellipse(s, 3, 1, 0.25, 0, M_PI, c, &e));
    const ZY_SKET_con_geom_t centre = geom(e, 3), pt = geom(p);
    zy_tag_t con = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_coincident_constraint(s, &pt, &centre, &con));
    // Its first axis along a fixed horizontal line.
    const zy_tag_t axis = line(s, 0, -3, 8, -3);
    const ZY_SKET_con_geom_t ga = geom(axis), ge = geom(e);
    ASSERT_EQ(0, ZY_SKET_create_parallel_constraint(s, &ga, &ge, &con));
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    int count = -1;
    EXPECT_EQ(ZY_SKET_status_under_constrained, status_of(s, &count));
    // Free: the line's four less its horizontal, the ellipse's seven less
    // its centre and turn.
    EXPECT_EQ(3 + 4, count);
    ZY_CURVE_conic_t d;
    ASSERT_EQ(0, ZY_CURVE_ask_conic_data(e, &d));
    double m[9];
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(d.matrix_tag, m));
    double abs_centre[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) abs_centre[i] += d.center[k] * m[3 * k + i];
    EXPECT_NEAR(5, abs_centre[0], 1e-9);
    EXPECT_NEAR(5, abs_centre[1], 1e-9);
    EXPECT_NEAR(0, std::sin(d.rotation_angle), 1e-9);
    EXPECT_NEAR(3, d.k1, 1e-9);
    EXPECT_NEAR(1, d.k2, 1e-9);
    // Mirrored about a vertical line: the centre and the turn reflect.
    const zy_tag_t mirror = line(s, 10, 0, 10, 10);
    int n = 0;
    zy_tag_t *made = nullptr, *from = nullptr;
    ASSERT_EQ(0, ZY_SKET_mirror_objects(s, mirror, 1, &e, &n, &made, &from));
    ASSERT_EQ(1, n);
    const zy_tag_t copy = made[0];
    ZY_free(made);
    ZY_free(from);
    ZY_CURVE_conic_t md;
    ASSERT_EQ(0, ZY_CURVE_ask_conic_data(copy, &md));
    EXPECT_NEAR(15, md.center[0], 1e-9);
    EXPECT_NEAR(5, md.center[1], 1e-9);
    EXPECT_NEAR(3, md.k1, 1e-9);
    EXPECT_NEAR(-M_PI, md.start_param, 1e-9);
    EXPECT_NEAR(0, md.end_param, 1e-9);
}

TEST_F(SketchGeomTest, ASplineThroughPointsIsRefittedThroughItsSolvedPoints) {
    const zy_tag_t s = xy_sketch("SP1");
    const zy_tag_t target = fixed_point(s, 12, 2);
    const zy_tag_t sp = spline({0, 0, 5, 3, 10, 0});
    ASSERT_EQ(0, ZY_SKET_add_objects(s, 1, &sp));
    ZY_SKET_con_geom_t first = geom(sp, 4);
    first.vertex_index = 1;
    zy_tag_t con = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_fixed_constraint(s, &first, &con));
    const ZY_SKET_con_geom_t last = geom(sp, 2), pt = geom(target);
    ASSERT_EQ(0, ZY_SKET_create_coincident_constraint(s, &last, &pt, &con));
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    const std::vector<double> d = defining_points(sp);
    ASSERT_EQ(9u, d.size());
    EXPECT_NEAR(0, d[0], 1e-9);
    EXPECT_NEAR(0, d[1], 1e-9);
    EXPECT_NEAR(12, d[6], 1e-9);
    EXPECT_NEAR(2, d[7], 1e-9);
    unsigned char in_sync = 0;
    ASSERT_EQ(0, ZY_CURVE_is_spline_in_sync(sp, &in_sync));
    EXPECT_EQ(1, in_sync);
    double start[3], end[3];
    SKET_ask_curve_ends(sp, start, end);
    EXPECT_NEAR(12, end[0], 1e-9);
    EXPECT_NEAR(2, end[1], 1e-9);
    int count = -1;
    EXPECT_EQ(ZY_SKET_status_under_constrained, status_of(s, &count));
    EXPECT_EQ(2, count);  // the middle point
}

TEST_F(SketchGeomTest, ASlopeFollowsTheOtherObjectsDirection) {
    const zy_tag_t s = xy_sketch("SL1");
    const zy_tag_t sp = spline({0, 0, 5, 3, 10, 0});
    ASSERT_EQ(0, ZY_SKET_add_objects(s, 1, &sp));
    const zy_tag_t guide = line(s, 0, -5, 3, -1);  // direction (3, 4)
    const ZY_SKET_con_geom_t start = geom(sp, 1), g = geom(guide);
    zy_tag_t con = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_slope_constraint(s, &start, &g, &con));
    ASSERT_NE(NULL_TAG, con);
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    double p0[3], p1[3];
    SKET_ask_curve_ends(sp, p0, p1);
    const KN::Curve c = CURVE_ask_kernel_curve(sp);
    double d[6];
    KN::evaluate(c, KN::ask_range(c).start, 1, d);
    EXPECT_NEAR(0, d[3] * 4 - d[4] * 3, 1e-6 * std::hypot(d[3], d[4]));
    EXPECT_GT(d[3], 0);
    // Through the dispatcher, at the end; the checks.
    const ZY_SKET_con_geom_t both[2] = {geom(sp, 2), g};
    EXPECT_EQ(0, ZY_SKET_create_geometric_constraint(s, ZY_SKET_slope, 2, both, &con));
    struct Row {
        ZY_SKET_con_geom_t a, b;
        int expected;
    } rows[] = {
        {geom(sp, 1), g, 910026},             // a second slope at the start
        {geom(guide, 1), g, 875301},          // one geometry twice
        {geom(sp, 0), g, 910035},             // no point named
        {geom(sp, 3), g, 910035},             // a spline has no centre
    };
    for (const Row& r : rows) {
        zy_tag_t out = 7;
        EXPECT_EQ(r.expected, ZY_SKET_create_slope_constraint(s, &r.a, &r.b, &out));
        EXPECT_EQ(NULL_TAG, out);
    }
    const zy_tag_t other = line(s, 20, 0, 25, 0);
    const ZY_SKET_con_geom_t line_end = geom(other, 2);
    EXPECT_EQ(875033, ZY_SKET_create_slope_constraint(s, &line_end, &g, &con));  // a line's end has no slope
}

TEST_F(SketchGeomTest, ScaledSplinesKeepTheirShapeAsTheirEndsMove) {
    const zy_tag_t s = xy_sketch("SC1");
    const zy_tag_t u = spline({0, 0, 2, 1, 4, 0}), n = spline({0, 10, 2, 11, 4, 10});
    const zy_tag_t both[2] = {u, n};
    ASSERT_EQ(0, ZY_SKET_add_objects(s, 2, both));
    zy_tag_t con = NULL_TAG;
    const ZY_SKET_con_geom_t gu = geom(u), gn = geom(n);
    ASSERT_EQ(0, ZY_SKET_create_uniform_constraint(s, &gu, &con));
    ASSERT_EQ(0, ZY_SKET_create_geometric_constraint(s, ZY_SKET_non_uniform_scaled, 1, &gn, &con));
    EXPECT_EQ(910026, ZY_SKET_create_non_uniform_constraint(s, &gu, &con));  // the other scale there
    EXPECT_EQ(910028, ZY_SKET_create_uniform_constraint(s, &gu, &con));      // the same again
    const ZY_SKET_con_geom_t not_spline = geom(line(s, 0, 20, 5, 20));
    EXPECT_EQ(875033, ZY_SKET_create_uniform_constraint(s, &not_spline, &con));
    // Each spline's start held, its end pulled to twice the chord.
    for (zy_tag_t sp : both) {
        const double y = sp == u ? 0 : 10;
        ZY_SKET_con_geom_t first = geom(sp, 4);
        first.vertex_index = 1;
        ASSERT_EQ(0, ZY_SKET_create_fixed_constraint(s, &first, &con));
        const ZY_SKET_con_geom_t last = geom(sp, 2), target = geom(fixed_point(s, 8, y));
        ASSERT_EQ(0, ZY_SKET_create_coincident_constraint(s, &last, &target, &con));
    }
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    const std::vector<double> du = defining_points(u), dn = defining_points(n);
    EXPECT_NEAR(4, du[3], 1e-9);  // uniform: the middle point twice as far, along and across
    EXPECT_NEAR(2, du[4], 1e-9);
    EXPECT_NEAR(4, dn[3], 1e-9);  // non-uniform: along only
    EXPECT_NEAR(11, dn[4], 1e-9);
    int count = -1;
    EXPECT_EQ(ZY_SKET_status_under_constrained, status_of(s, &count));
}

TEST_F(SketchGeomTest, AMirroredCopyFollowsItsSource) {
    const zy_tag_t s = xy_sketch("M1");
    const zy_tag_t axis = line(s, 0, -10, 0, 10), src = line(s, 1, 1, 4, 2);
    const ZY_SKET_con_geom_t ga = geom(axis, 1);  // vertical, its start held
    zy_tag_t con = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_fixed_constraint(s, &ga, &con));
    int n = 0;
    zy_tag_t *made = nullptr, *from = nullptr;
    ASSERT_EQ(0, ZY_SKET_mirror_objects(s, axis, 1, &src, &n, &made, &from));
    const zy_tag_t copy = made[0];
    ZY_free(made);
    ZY_free(from);
    const ZY_SKET_con_geom_t start = geom(src, 1), p = geom(fixed_point(s, 2, 5));
    ASSERT_EQ(0, ZY_SKET_create_coincident_constraint(s, &start, &p, &con));
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    const std::vector<double> e = ends(copy), o = ends(src);
    EXPECT_NEAR(-2, e[0], 1e-9);
    EXPECT_NEAR(5, e[1], 1e-9);
    EXPECT_NEAR(-o[3], e[3], 1e-9);
    EXPECT_NEAR(o[4], e[4], 1e-9);
    int count = -1;
    EXPECT_EQ(ZY_SKET_status_under_constrained, status_of(s, &count));
    EXPECT_EQ(1 + 2, count);  // the axis's length, the source's end; the copy has none of its own
}

TEST_F(SketchGeomTest, ExtractedEdgesFollowTheBlockAndHoldAPointOnTheirString) {
    const zy_tag_t blk = block("10", "10", "10");
    std::vector<zy_tag_t> top;
    for (zy_tag_t e : edges(body_of(blk))) {
        double a[3], b[3];
        SKET_ask_curve_ends(e, a, b);
        if (a[2] > 5 && b[2] > 5) top.push_back(e);
    }
    ASSERT_EQ(4u, top.size());
    const zy_tag_t s = xy_sketch("X1", 20);
    int n = 0;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_SKET_add_extracted_objects(s, 4, top.data(), 0, &n, &made));
    ASSERT_EQ(4, n);
    const std::vector<zy_tag_t> lines(made, made + n);
    ZY_free(made);
    zy_tag_t front = NULL_TAG;  // the extracted edge along y = 0
    for (zy_tag_t l : lines) {
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(l, &type, &subtype));
        EXPECT_EQ(3, type);
        const std::vector<double> e = ends(l);
        EXPECT_NEAR(20, e[2], 1e-9);
        if (std::fabs(e[1]) < 1e-9 && std::fabs(e[4]) < 1e-9) front = l;
    }
    ASSERT_NE(NULL_TAG, front);
    // A point held on the string, near the front edge.
    const zy_tag_t p = point(s, 3, -1);
    ZY_SKET_con_geom_t recs[5];
    ZY_SKET__init_con_geom(&recs[0], p);
    for (int i = 0; i < 4; ++i) ZY_SKET__init_con_geom(&recs[i + 1], lines[i]);
    recs[2].help_type = 1;
    recs[2].help_point[0] = 3;
    recs[2].help_point[1] = 0.5;
    recs[2].help_point[2] = 20;
    zy_tag_t con = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_geometric_constraint(s, ZY_SKET_point_on_string, 5, recs, &con));
    ASSERT_NE(NULL_TAG, con);
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    double q[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(p, q));
    EXPECT_NEAR(3, q[0], 1e-9);
    EXPECT_NEAR(0, q[1], 1e-9);
    int count = -1;
    EXPECT_EQ(ZY_SKET_status_under_constrained, status_of(s, &count));
    EXPECT_EQ(1, count);  // the point slides along the edge
    // The point-on-string checks.
    const zy_tag_t far = line(s, 0, 30, 5, 30, 20), joined = line(s, 0, 0, -5, 0, 20);
    ZY_SKET_con_geom_t front_rec = geom(front);
    front_rec.help_type = 1;
    struct Row {
        std::vector<ZY_SKET_con_geom_t> records;
        int expected;
    } rows[] = {
        {{recs[0], front_rec, geom(far)}, 910014},     // not end to end
        {{recs[0], front_rec, geom(joined)}, 910038},  // a curve the extraction did not make
        {{recs[0], geom(front)}, 910030},              // no help data
        {{recs[0], geom(far)}, 910037},                // not extracted
        {{front_rec, front_rec}, 910035},              // no point named
        {{geom(line(s, 0, 40, 5, 40, 20)), front_rec}, 910035},
    };
    rows[4].records[0].geometry = front;
    for (const Row& r : rows) {
        zy_tag_t out = 7;
        EXPECT_EQ(r.expected, ZY_SKET_create_point_on_string_constraint(s, static_cast<int>(r.records.size()),
                                                                         r.records.data(), &out));
        EXPECT_EQ(NULL_TAG, out);
    }
    EXPECT_EQ(910028, ZY_SKET_create_point_on_string_constraint(s, 5, recs, &con));  // already held there
    // The block grows: the edges follow, the point stays on the front one.
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    int ne = 0;
    zy_tag_t* exps = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(blk, &ne, &exps));
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exps[0], &text));
    const std::string edit = std::string(text).substr(0, std::string(text).find('=')) + "=14";
    ZY_free(text);
    ZY_free(exps);
    ASSERT_EQ(0, ZY_MODL_edit_exp(edit.c_str()));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<double> fe = ends(front);
    EXPECT_NEAR(14, std::max(fe[0], fe[3]), 1e-9);
    EXPECT_NEAR(20, fe[2], 1e-9);
    // Kept by save and reopen.
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(4u + 3u, objects_of_type(3).size());  // the four extracted and the plain lines
}

TEST_F(SketchGeomTest, ExtractionRefusals) {
    const zy_tag_t s = xy_sketch("X2");
    const zy_tag_t member = line(s, 0, 0, 5, 0);
    ZY_CURVE_line_t ld = {{0, 0, 3}, {4, 0, 3}};
    zy_tag_t other = NULL_TAG, pt = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&ld, &other));
    const double xyz[3] = {1, 1, 1};
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &pt));
    int n = 5;
    zy_tag_t* made = nullptr;
    struct Row {
        std::vector<zy_tag_t> objects;
        int option;
        int expected;
    } rows[] = {
        {{other, pt}, 0, 910025},         // points and curves together
        {{member}, 0, 910031},            // a member of the sketch
        {{s}, 0, 910031},                 // the sketch itself
        {{NULL_TAG}, 0, 875033},
        {{other}, 3, 1105007},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.expected, ZY_SKET_add_extracted_objects(s, static_cast<int>(r.objects.size()), r.objects.data(),
                                                            r.option, &n, &made));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, made);
    }
    EXPECT_EQ(1105005, ZY_SKET_add_extracted_objects(s, 0, &other, 0, &n, &made));
    EXPECT_EQ(1105006, ZY_SKET_add_extracted_objects(s, 1, nullptr, 0, &n, &made));
    EXPECT_EQ(1105013, ZY_SKET_add_extracted_objects(s, 1, &other, 0, nullptr, &made));
    EXPECT_EQ(1105014, ZY_SKET_add_extracted_objects(s, 1, &other, 0, &n, nullptr));
    // A point extracted is a point in the plane.
    ASSERT_EQ(0, ZY_SKET_add_extracted_objects(s, 1, &pt, 2, &n, &made));
    ASSERT_EQ(1, n);
    double q[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(made[0], q));
    EXPECT_NEAR(0, q[2], 1e-12);
    ZY_free(made);
}

}  // namespace zyt_sketch_geom_test

namespace zyt_sketch_geom_test {

namespace {
class SketchLegacySessionTest : public SketchPartTest {
public:
    // The work coordinate system: origin, then its rows.
    std::vector<double> wcs() {
        zy_tag_t w = NULL_TAG, m = NULL_TAG;
        double origin[3], rows[9];
        EXPECT_EQ(0, ZY_CSYS_ask_wcs(&w));
        EXPECT_EQ(0, ZY_CSYS_ask_csys_info(w, &m, origin));
        EXPECT_EQ(0, ZY_CSYS_ask_matrix_values(m, rows));
        std::vector<double> out(origin, origin + 3);
        out.insert(out.end(), rows, rows + 9);
        return out;
    }
    bool snap() {
        SKEL_grid_s g;
        SKELETON_GRID_ask_grid_parameters(SKELETON_GRID_ask_grid_current_product_context(), &g);
        return g.snap_to_grid;
    }
    void show_grid() {
        SKEL_grid_s g;
        const int context = SKELETON_GRID_ask_grid_current_product_context();
        SKELETON_GRID_ask_grid_parameters(context, &g);
        g.show_grid = true;
        g.snap_to_grid = false;
        SKELETON_GRID_set_grid_parameters(context, &g);
    }
};
}  // namespace

TEST_F(SketchLegacySessionTest, ALegacySketchHasTheWorkCoordinateSystemAndSnapUntilTerminate) {
    show_grid();
    const std::vector<double> before = wcs();
    const double origin[3] = {1, 2, 3}, x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
    const zy_tag_t old = HOST_TEST_create_legacy_sketch(part_, "OLD", origin, x, y);
    ASSERT_NE(NULL_TAG, old);
    char name[31] = "OLD";
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
    EXPECT_EQ(old, s);
    zy_tag_t active = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_ask_active_sketch(&active));
    EXPECT_EQ(old, active);
    const std::vector<double> during = wcs();
    EXPECT_EQ((std::vector<double>{1, 2, 3, 0, 1, 0, 0, 0, 1, 1, 0, 0}), during);
    EXPECT_TRUE(snap());
    ZY_SKET_info_t info;
    ASSERT_EQ(0, ZY_SKET_ask_sketch_info(s, &info));
    EXPECT_EQ(0, info.subtype);
    // New-style creators refuse it; adding curves takes it.
    const double p[3] = {1, 2, 3};
    zy_tag_t pt = NULL_TAG;
    EXPECT_EQ(875033, ZY_SKET_create_point(s, p, &pt));
    ASSERT_EQ(0, ZY_CURVE_create_point(p, &pt));
    EXPECT_EQ(0, ZY_SKET_add_objects(s, 1, &pt));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    EXPECT_EQ(before, wcs());
    EXPECT_FALSE(snap());
}

TEST_F(SketchLegacySessionTest, ANewStyleSessionPutsBackOnlyTheSnapItSet) {
    show_grid();
    const zy_tag_t s = xy_sketch("NEW1", 4);
    ASSERT_NE(NULL_TAG, s);
    EXPECT_TRUE(snap());
    const std::vector<double> during = wcs();
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    EXPECT_FALSE(snap());
    EXPECT_EQ(during, wcs());
}

TEST_F(SketchLegacySessionTest, ALegacySketchIsAttachedToADatumPlaneOnce) {
    const double origin[3] = {0, 0, 5}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    const zy_tag_t old = HOST_TEST_create_legacy_sketch(part_, "OLD2", origin, x, y);
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, at[3] = {0, 0, 7};
    tag_t f = NULL_TAG, plane = NULL_TAG, axis = NULL_TAG;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(at, rows, &f, &plane));
    const double end[3] = {1, 0, 7};
    ASSERT_EQ(0, ABS_DAXIS_create_frec(at, end, &f, &axis));
    const int ref[2] = {1, 1}, bad_ref[2] = {3, 0};
    zy_tag_t feature = NULL_TAG;
    struct Row {
        zy_tag_t sketch, face, edge;
        const int* reference;
        int direction, expected;
    } rows_[] = {
        {old, plane, axis, ref, 3, 875050},
        {old, plane, axis, bad_ref, 1, 875239},
        {plane, plane, axis, ref, 1, 875226},
        {old, old, axis, ref, 1, 875226},
    };
    for (const Row& r : rows_) EXPECT_EQ(r.expected, ZY_SKET_attach_to_face(r.sketch, r.face, r.edge, r.reference, r.direction, &feature));
    ASSERT_EQ(0, ZY_SKET_attach_to_face(old, plane, axis, ref, 1, &feature));
    EXPECT_NE(NULL_TAG, feature);
    EXPECT_EQ(875293, ZY_SKET_attach_to_face(old, plane, axis, ref, 1, &feature));
}

}  // namespace zyt_sketch_geom_test
