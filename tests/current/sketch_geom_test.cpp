// Sketch vertices as objects, ellipses and splines moved by the solver,
// mirrored ellipses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "host/sketch/sketch.h"
#include "sketch_fixture.h"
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

}  // namespace zyt_sketch_geom_test
