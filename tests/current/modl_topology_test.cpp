// Bodies, faces and edges of real solids: topology counts and neighbours,
// loops of a face with a hole, face data, distances, boxes, mass
// properties and containment against analytic values; face tags kept
// across an unrelated update; densities; bad input; what is kept of a
// body goes with it, and nothing of a closed part stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "near.h"
#include "view_support.h"
#include "feature_fixture.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"
#include "host/om/om.h"
#include "host/testing.h"
#include "host/testing_kept.h"

namespace zyt_modl_topology_test {

namespace {
constexpr double kPi = near::kPi;


class TopologyTest : public FeaturePartTest {
protected:
    zy_tag_t block(const char* l, const char* w, const char* h, double x = 0, double y = 0, double z = 0) {
        double corner[3] = {x, y, z};
        char* edges[3] = {const_cast<char*>(l), const_cast<char*>(w), const_cast<char*>(h)};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
        return body_of(f);
    }
    zy_tag_t cylinder(ZY_FEATURE_SIGNS sign, zy_tag_t target, double x, double y, double z, const char* h,
                      const char* d) {
        double origin[3] = {x, y, z}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(sign, target, origin, const_cast<char*>(h), const_cast<char*>(d), dir,
                                             &f));
        return f;
    }
    // The face of the body whose type is `type` and whose data point
    // component `axis` is `value` (the first one, NULL_TAG when none).
    zy_tag_t face_where(zy_tag_t body, int type, int axis, double value) {
        for (zy_tag_t f : faces(body)) {
            int t = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            if (ZY_MODL_ask_face_data(f, &t, p, d, box, &r, &r2, &sense) != 0) continue;
            if (t == type && std::fabs(p[axis] - value) < 1e-6) return f;
        }
        return NULL_TAG;
    }
    void mass(zy_tag_t body, double props[47], double density = 1.0) {
        double stats[13], acc[11] = {0};
        zy_tag_t bodies[1] = {body};
        ASSERT_EQ(0, ZY_MODL_ask_mass_props_3d(bodies, 1, 1, 3, density, 1, acc, props, stats));
    }
};

TEST_F(TopologyTest, BlockHasSixFacesTwelveEdgesEachFaceFourNeighbours) {
    zy_tag_t b = block("10", "20", "30");
    std::vector<zy_tag_t> fs = faces(b), es = edges(b);
    ASSERT_EQ(6u, fs.size());
    EXPECT_EQ(12u, es.size());
    for (zy_tag_t f : fs) {
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(f, &type, &subtype));
        EXPECT_EQ(70, type);
        EXPECT_EQ(2, subtype);
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_adjac_faces(f, &l));
        std::vector<zy_tag_t> near = take_list(l);
        EXPECT_EQ(4u, near.size());
        EXPECT_EQ(near.end(), std::find(near.begin(), near.end(), f));
        ASSERT_EQ(0, ZY_MODL_ask_face_edges(f, &l));
        EXPECT_EQ(4u, take_list(l).size());
        int t = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_type(f, &t));
        EXPECT_EQ(ZY_MODL_PLANAR_FACE, t);
        zy_tag_t owner = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_ask_face_body(f, &owner));
        EXPECT_EQ(b, owner);
    }
    for (zy_tag_t e : es) {
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_edge_faces(e, &l));
        EXPECT_EQ(2u, take_list(l).size());
        double p1[3], p2[3];
        int n = 0, t = 0;
        ASSERT_EQ(0, ZY_MODL_ask_edge_verts(e, p1, p2, &n));
        EXPECT_EQ(2, n);
        ASSERT_EQ(0, ZY_MODL_ask_edge_type(e, &t));
        EXPECT_EQ(ZY_MODL_LINEAR_EDGE, t);
        // The edge is a curve for the curve service: its length is the
        // distance between its vertices.
        double len = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_length(e, 0, 1, ZY_CURVE_UNIT_PART, &len));
        EXPECT_NEAR(std::sqrt((p1[0] - p2[0]) * (p1[0] - p2[0]) + (p1[1] - p2[1]) * (p1[1] - p2[1]) +
                              (p1[2] - p2[2]) * (p1[2] - p2[2])),
                    len, 1e-9);
    }
    int type = 0;
    ASSERT_EQ(0, ZY_MODL_ask_body_type(b, &type));
    EXPECT_EQ(ZY_MODL_SOLID_BODY, type);
    zy_list_p_t feats = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_feats(b, &feats));
    EXPECT_EQ(1u, take_list(feats).size());
}

TEST_F(TopologyTest, SharedAndConnectedEdgesOfABlock) {
    zy_tag_t b = block("10", "20", "30");
    zy_tag_t bottom = face_where(b, ZY_MODL_PLANAR_FACE, 2, 0);
    zy_tag_t top = face_where(b, ZY_MODL_PLANAR_FACE, 2, 30);
    zy_tag_t side = face_where(b, ZY_MODL_PLANAR_FACE, 0, 0);
    ASSERT_NE(NULL_TAG, bottom);
    ASSERT_NE(NULL_TAG, top);
    ASSERT_NE(NULL_TAG, side);
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_shared_edges(bottom, top, &l));
    EXPECT_EQ(nullptr, l);  // opposite faces share nothing
    ASSERT_EQ(0, ZY_MODL_ask_shared_edges(bottom, side, &l));
    std::vector<zy_tag_t> shared = take_list(l);
    ASSERT_EQ(1u, shared.size());
    // The shared edge runs along Y at x = 0, z = 0: the end nearer the
    // point (0, 20, 0) comes first.
    double p1[3], p2[3];
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_edge_verts(shared[0], p1, p2, &n));
    double near_end[3] = {0, 20, 0};
    zy_list_p_t first = nullptr, second = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_cnnc_edges(shared[0], near_end, &first, &second));
    std::vector<zy_tag_t> a = take_list(first), c = take_list(second);
    ASSERT_EQ(2u, a.size());
    ASSERT_EQ(2u, c.size());
    for (zy_tag_t e : a) {
        double q1[3], q2[3];
        ASSERT_EQ(0, ZY_MODL_ask_edge_verts(e, q1, q2, &n));
        EXPECT_TRUE(std::fabs(q1[1] - 20) < 1e-9 || std::fabs(q2[1] - 20) < 1e-9);
    }
}

TEST_F(TopologyTest, PlateWithAHoleHasAFaceWithTwoLoops) {
    zy_tag_t plate = block("100", "50", "20");
    cylinder(ZY_SIGN_SUBTRACT, plate, 50, 25, -1, "22", "20");
    EXPECT_EQ(7u, faces(plate).size());
    zy_tag_t top = face_where(plate, ZY_MODL_PLANAR_FACE, 2, 20);
    ASSERT_NE(NULL_TAG, top);
    zy_loop_list_p_t loops = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_face_loops(top, &loops));
    int count = 0;
    ASSERT_EQ(0, ZY_MODL_ask_loop_list_count(loops, &count));
    ASSERT_EQ(2, count);
    int types[2];
    size_t sizes[2];
    for (int i = 0; i < 2; ++i) {
        zy_list_p_t es = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_loop_list_item(loops, i, &types[i], &es));
        int n = 0;
        ZY_MODL_ask_list_count(es, &n);
        sizes[i] = n;
    }
    EXPECT_EQ(ZY_MODL_LOOP_PERIPHERAL, types[0]);
    EXPECT_EQ(4u, sizes[0]);
    EXPECT_EQ(ZY_MODL_LOOP_HOLE, types[1]);
    EXPECT_EQ(1u, sizes[1]);  // one circular edge
    ZY_MODL_delete_loop_list(&loops);
    EXPECT_EQ(nullptr, loops);

    // The hole's face: its axis and radius; its point the axis point
    // nearest the centre of its box.
    zy_tag_t hole = NULL_TAG;
    for (zy_tag_t f : faces(plate)) {
        int t = 0;
        ZY_MODL_ask_face_type(f, &t);
        if (t == ZY_MODL_CYLINDRICAL_FACE) hole = f;
    }
    ASSERT_NE(NULL_TAG, hole);
    int t = 0, sense = 0;
    double p[3], d[3], box[6], r = 0, r2 = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_data(hole, &t, p, d, box, &r, &r2, &sense));
    EXPECT_EQ(ZY_MODL_CYLINDRICAL_FACE, t);
    EXPECT_NEAR(10, r, 1e-9);
    EXPECT_NEAR(1, std::fabs(d[2]), 1e-12);
    near::expect_near({50, 25, 10}, near::v(p, 3), 1e-9);
    near::expect_near({40, 15, 0, 60, 35, 20}, near::v(box, 6), 1e-6);
    EXPECT_EQ(-1, sense);  // the hole's normal points into the hole's axis
    // A circular edge with one vertex.
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_face_edges(hole, &l));
    std::vector<zy_tag_t> circles = take_list(l);
    ASSERT_EQ(2u, circles.size());
    double p1[3], p2[3];
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_edge_verts(circles[0], p1, p2, &n));
    EXPECT_EQ(1, n);
    ASSERT_EQ(0, ZY_MODL_ask_edge_type(circles[0], &t));
    EXPECT_EQ(ZY_MODL_CIRCULAR_EDGE, t);
    double len = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(circles[0], 0, 1, ZY_CURVE_UNIT_PART, &len));
    EXPECT_NEAR(20 * kPi, len, 1e-9);
    // Points along the circle, no two more than 10 degrees apart: all on
    // the circle, the last where the first is.
    double* pts = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_curve_points(circles[0], 0, 10, 0, &n, &pts));
    ASSERT_GE(n, 37);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(10, std::hypot(pts[3 * i] - 50, pts[3 * i + 1] - 25), 1e-9);
    near::expect_near(near::v(pts, 3), near::v(pts + 3 * (n - 1), 3), 1e-9);
    ZY_free(pts);
    EXPECT_EQ(875216, ZY_MODL_ask_curve_points(circles[0], 0, 0, 0, &n, &pts));
    EXPECT_EQ(nullptr, pts);
}

TEST_F(TopologyTest, FaceEvaluationAndParameterBox) {
    zy_tag_t c = body_of(cylinder(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "10", "8"));
    zy_tag_t side = NULL_TAG;
    for (zy_tag_t f : faces(c)) {
        int t = 0;
        ZY_MODL_ask_face_type(f, &t);
        if (t == ZY_MODL_CYLINDRICAL_FACE) side = f;
    }
    ASSERT_NE(NULL_TAG, side);
    double uv[4];
    ASSERT_EQ(0, ZY_MODL_ask_face_uv_minmax(side, uv));
    EXPECT_NEAR(2 * kPi, uv[1] - uv[0], 1e-9);
    EXPECT_NEAR(10, uv[3] - uv[2], 1e-9);
    double parms[2] = {uv[0], (uv[2] + uv[3]) / 2};
    ZY_MODL_face_eval_t ev;
    ASSERT_EQ(0, ZY_MODL_evaluate_face(side, 33, parms, &ev));
    EXPECT_NEAR(4, std::hypot(ev.position[0], ev.position[1]), 1e-9);
    EXPECT_NEAR(5, ev.position[2], 1e-9);
    // The unit normal points away from the axis; the second derivative in
    // u points towards it.
    EXPECT_NEAR(1, (ev.unit_normal[0] * ev.position[0] + ev.unit_normal[1] * ev.position[1]) / 4, 1e-9);
    EXPECT_LT(ev.duu[0] * ev.position[0] + ev.duu[1] * ev.position[1], 0);
    EXPECT_EQ(875120, ZY_MODL_evaluate_face(side, 5, parms, &ev));  // 875120: no such mode
    EXPECT_EQ(1105004, ZY_MODL_evaluate_face(NULL_TAG, 0, parms, &ev));
    // Parameter points: inside, on the boundary, outside the face.
    double u[3] = {uv[0] + 1, uv[0] + 1, uv[0] + 1}, v[3] = {uv[2] + 5, uv[2], uv[3] + 5};
    int results[3];
    ASSERT_EQ(0, ZY_MODL_ask_uv_points_containment(3, u, v, side, results));
    EXPECT_EQ(1, results[0]);
    EXPECT_EQ(3, results[1]);
    EXPECT_EQ(2, results[2]);
}

TEST_F(TopologyTest, BlockAndCylinderMassPropertiesAreAnalytic) {
    const double a = 10, b = 20, c = 30;
    zy_tag_t blk = block("10", "20", "30", 1, 2, 3);
    double props[47];
    mass(blk, props, 2.0);
    const double vol = a * b * c, m = 2 * vol;
    EXPECT_NEAR(2 * (a * b + b * c + a * c), props[0], 1e-6);
    EXPECT_NEAR(vol, props[1], 1e-6);
    EXPECT_NEAR(m, props[2], 1e-6);
    near::expect_near({6, 12, 18}, near::v(props + 3, 3), 1e-9);
    EXPECT_NEAR(m * (b * b + c * c) / 12, props[12], 1e-4);
    EXPECT_NEAR(m * (a * a + c * c) / 12, props[13], 1e-4);
    EXPECT_NEAR(m * (a * a + b * b) / 12, props[14], 1e-4);
    // About the absolute axes: parallel axes from the centre (6, 12, 18).
    EXPECT_NEAR(props[12] + m * (12 * 12 + 18 * 18), props[9], 1e-3);
    EXPECT_NEAR(m * 6 * 12, props[18], 1e-3);  // the product xy about the origin
    EXPECT_NEAR(0, props[21], 1e-6);           // and about the centre

    zy_tag_t cyl = body_of(cylinder(ZY_SIGN_NONE, NULL_TAG, 100, 0, 0, "10", "8"));
    mass(cyl, props);
    const double r = 4, h = 10, cv = kPi * r * r * h;
    EXPECT_NEAR(cv, props[1], 1e-6);
    EXPECT_NEAR(2 * kPi * r * h + 2 * kPi * r * r, props[0], 1e-6);
    near::expect_near({100, 0, 5}, near::v(props + 3, 3), 1e-9);
    EXPECT_NEAR(cv * r * r / 2, props[14], 1e-4);
    EXPECT_NEAR(cv * (3 * r * r + h * h) / 12, props[12], 1e-4);
}

TEST_F(TopologyTest, PointContainmentInsideOutsideOnTheBoundary) {
    zy_tag_t b = block("10", "20", "30");
    struct Case {
        double p[3];
        int expected;
    } cases[] = {{{5, 10, 15}, 1}, {{50, 10, 15}, 2}, {{10, 10, 15}, 3}, {{0, 0, 0}, 3}};
    for (Case& c : cases) {
        int result = -1;
        ASSERT_EQ(0, ZY_MODL_ask_point_containment(c.p, b, &result));
        EXPECT_EQ(c.expected, result) << c.p[0] << " " << c.p[1] << " " << c.p[2];
    }
    int result = -1;
    double p[3] = {0, 0, 0};
    EXPECT_EQ(875032, ZY_MODL_ask_point_containment(p, part_, &result));
    EXPECT_EQ(0, result);
}

TEST_F(TopologyTest, BlockToBlockDistance) {
    zy_tag_t a = block("10", "10", "10");
    zy_tag_t b = block("10", "10", "10", 15, 0, 0);
    double d = 0, p1[3], p2[3], acc = -1, g[3] = {99, 99, 99};
    ASSERT_EQ(0, ZY_MODL_ask_minimum_dist_2(a, b, 1, g, 1, g, &d, p1, p2, &acc));
    EXPECT_NEAR(5, d, 1e-9);
    EXPECT_NEAR(10, p1[0], 1e-9);
    EXPECT_NEAR(15, p2[0], 1e-9);
    EXPECT_EQ(0, acc);
    double d1 = 0, q1[3], q2[3];
    ASSERT_EQ(0, ZY_MODL_ask_minimum_dist(a, b, 0, nullptr, 0, nullptr, &d1, q1, q2));
    EXPECT_EQ(d, d1);
    // A free point stands for a null object when its guess is given.
    double point[3] = {5, 5, 20};
    ASSERT_EQ(0, ZY_MODL_ask_minimum_dist_3(0, NULL_TAG, a, 1, point, 0, nullptr, &d, p1, p2, &acc));
    EXPECT_NEAR(10, d, 1e-9);
    EXPECT_EQ(875287, ZY_MODL_ask_minimum_dist_3(0, NULL_TAG, a, 0, point, 0, nullptr, &d, p1, p2, &acc));
    // Face to face: the two facing planes.
    zy_tag_t fa = face_where(a, ZY_MODL_PLANAR_FACE, 0, 10), fb = face_where(b, ZY_MODL_PLANAR_FACE, 0, 15);
    ASSERT_EQ(0, ZY_MODL_ask_minimum_dist(fa, fb, 0, nullptr, 0, nullptr, &d, p1, p2));
    EXPECT_NEAR(5, d, 1e-9);
    // The extreme point of the face: its corner of greatest y, then z.
    double dx[3] = {1, 0, 0}, dy[3] = {0, 1, 0}, dz[3] = {0, 0, 1}, corner[3];
    zy_tag_t on_edge = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_extreme(fa, dy, dz, dx, &on_edge, corner));
    near::expect_near({10, 10, 10}, near::v(corner, 3), 1e-6);
    // Geometric comparison: a face with itself, a face with an edge.
    int same = 0;
    ASSERT_EQ(0, ZY_MODL_compare(fa, fa, 1, &same));
    EXPECT_EQ(1, same);
    ASSERT_EQ(0, ZY_MODL_compare(fa, fb, 1, &same));
    EXPECT_EQ(0, same);
    EXPECT_EQ(875034, ZY_MODL_compare(fa, edges(a)[0], 1, &same));
    EXPECT_EQ(875035, ZY_MODL_compare(fa, fb, 2, &same));
    EXPECT_EQ(875287, ZY_MODL_compare_topology(fa, edges(a)[0], 0, 0, &same));
    ASSERT_EQ(0, ZY_MODL_compare_topology(fa, fb, 0, 0, &same));
    EXPECT_EQ(1, same);
}

TEST_F(TopologyTest, AlignedAndExactBoxes) {
    zy_tag_t b = block("10", "20", "30");
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(b, box));
    near::expect_near({0, 0, 0, 10, 20, 30}, near::v(box, 6), 1e-6);
    double corner[3], dirs[3][3], dist[3];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box_aligned(b, NULL_TAG, 0, corner, dirs, dist));
    near::expect_near({0, 0, 0}, near::v(corner, 3), 1e-6);
    near::expect_near({10, 20, 30}, near::v(dist, 3), 1e-6);
    near::expect_near({1, 0, 0, 0, 1, 0, 0, 0, 1}, near::v(&dirs[0][0], 9), 1e-12);
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box_aligned(b, NULL_TAG, 1, corner, dirs, dist));
    near::expect_near({-0.1, -0.1, -0.1}, near::v(corner, 3), 1e-6);
    near::expect_near({10.2, 20.2, 30.2}, near::v(dist, 3), 1e-6);
    // The curved face of a cylinder: every side of the exact box touches it.
    zy_tag_t c = body_of(cylinder(ZY_SIGN_NONE, NULL_TAG, 50, 0, 0, "10", "8"));
    zy_tag_t side = face_where(c, ZY_MODL_CYLINDRICAL_FACE, 0, 50);
    ASSERT_NE(NULL_TAG, side);
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box_exact(side, NULL_TAG, corner, dirs, dist));
    near::expect_near({46, -4, 0}, near::v(corner, 3), 1e-6);
    near::expect_near({8, 8, 10}, near::v(dist, 3), 1e-6);
    EXPECT_EQ(1105004, ZY_MODL_ask_bounding_box(NULL_TAG, box));
    EXPECT_EQ(1105013, ZY_MODL_ask_bounding_box_exact(b, NULL_TAG, corner, dirs, nullptr));
}

// A sphere of radius 10 with the cap beyond the plane x + y = 5 cut away:
// its spherical face is trimmed across its parameter lines (its parameter
// rectangle reaches x = 10 and y = 10), while the solid stops at
// (5 + sqrt(175)) / 2 on both.  The exact box stops there, for the body and
// for the trimmed face; the quick box may be larger, never smaller.
TEST_F(TopologyTest, ExactBoxOfATrimmedFaceIsTight) {
    double centre[3] = {0, 0, 0}, origin[3] = {2.5, 2.5, 0}, axis[3] = {1, 1, 0};
    char diameter[] = "20", cut_height[] = "100", cut_diameter[] = "100";
    zy_tag_t f = NULL_TAG, cut = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, centre, diameter, &f));
    zy_tag_t body = body_of(f);
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, cut_height, cut_diameter, axis, &cut));
    const double far = (5 + std::sqrt(175.0)) / 2;
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body, box));
    near::expect_near({-10, -10, -10, far, far, 10}, near::v(box, 6), 1e-6);
    zy_tag_t sphere = face_where(body, ZY_MODL_SPHERICAL_FACE, 0, 0);
    ASSERT_NE(NULL_TAG, sphere);
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(sphere, box));
    near::expect_near({-10, -10, -10, far, far, 10}, near::v(box, 6), 1e-6);
    double corner[3], dirs[3][3], dist[3];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box_exact(body, NULL_TAG, corner, dirs, dist));
    near::expect_near({-10, -10, -10}, near::v(corner, 3), 1e-6);
    near::expect_near({10 + far, 10 + far, 20}, near::v(dist, 3), 1e-6);
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box_aligned(body, NULL_TAG, 0, corner, dirs, dist));
    EXPECT_GE(dist[0], 10 + far - 1e-6);
    EXPECT_GE(dist[1], 10 + far - 1e-6);
}

TEST_F(TopologyTest, FaceTagsStayAcrossAnUnrelatedUpdate) {
    zy_tag_t a = block("10", "10", "10");
    zy_tag_t b = block("len=100", "50", "20", 50, 0, 0);
    std::vector<zy_tag_t> fa = faces(a), fb = faces(b), ea = edges(a);
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=120"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(fa, faces(a));
    EXPECT_EQ(ea, edges(a));
    // The edited block's faces keep their tags too; the face at its far
    // end moved with the new length.
    EXPECT_EQ(fb, faces(b));
    EXPECT_NE(NULL_TAG, face_where(b, ZY_MODL_PLANAR_FACE, 0, 170));
    zy_tag_t alive = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_alive_face(fa[0], &alive));
    EXPECT_EQ(fa[0], alive);
}

TEST_F(TopologyTest, FacesOfADeletedBodyAreGone) {
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &f));
    zy_tag_t b = body_of(f);
    std::vector<zy_tag_t> fs = faces(b), es = edges(b);
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ZY_MODL_put_list_item(l, f);
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    EXPECT_EQ(875027, ZY_MODL_ask_body_faces(b, &l));
    int type = 0;
    EXPECT_NE(0, ZY_MODL_ask_face_type(fs[0], &type));
    EXPECT_NE(0, ZY_MODL_ask_face_edges(fs[0], &l));
    double p1[3], p2[3];
    int n = 0;
    EXPECT_NE(0, ZY_MODL_ask_edge_verts(es[0], p1, p2, &n));
    EXPECT_EQ(nullptr, l);
    // Once asked, the faces and edges of the deleted body name nothing.
    for (zy_tag_t t : {fs[1], es[1]}) {
        int subtype = 0;
        ZY_MODL_ask_face_type(t, &type);
        ZY_MODL_ask_edge_verts(t, p1, p2, &n);
        EXPECT_NE(0, ZY_OBJ_ask_type_and_subtype(t, &type, &subtype)) << t;
    }
}

TEST_F(TopologyTest, WrongKindsAreRefused) {
    zy_tag_t b = block("10", "10", "10");
    zy_tag_t f = faces(b)[0], e = edges(b)[0];
    zy_list_p_t l = nullptr;
    double p1[3], p2[3], pt[3] = {0, 0, 0};
    int n = 0;
    EXPECT_EQ(875031, ZY_MODL_ask_edge_verts(f, p1, p2, &n));  // a face asked as an edge
    EXPECT_EQ(875031, ZY_MODL_ask_edge_faces(f, &l));
    EXPECT_EQ(875008, ZY_MODL_ask_cnnc_edges(f, pt, &l, &l));
    EXPECT_EQ(875028, ZY_MODL_ask_face_edges(e, &l));
    EXPECT_EQ(875028, ZY_MODL_ask_adjac_faces(b, &l));
    EXPECT_EQ(875032, ZY_MODL_ask_body_faces(f, &l));
    EXPECT_EQ(875027, ZY_MODL_ask_body_faces(12345, &l));
    int type = 0;
    EXPECT_EQ(1105004, ZY_MODL_ask_face_type(e, &type));
    EXPECT_EQ(1105004, ZY_MODL_ask_face_torus_type(f, &type));  // not a torus
    EXPECT_EQ(-1, type);
    double props[47], stats[13], acc[11] = {0};
    zy_tag_t bodies[1] = {b};
    EXPECT_EQ(875004, ZY_MODL_ask_mass_props_3d(bodies, 1, 2, 3, 1.0, 1, acc, props, stats));  // no sheets here
    EXPECT_EQ(1105013, ZY_MODL_ask_mass_props_3d(bodies, 1, 2, 3, 0.0, 1, acc, props, stats));
}

TEST_F(TopologyTest, DensitiesAreConvertedAndMustBePositive) {
    ASSERT_EQ(0, ZY_MODL_set_default_density(1.0, ZY_MODL_grams_cm));
    double d = 0;
    ASSERT_EQ(0, ZY_MODL_ask_default_density(ZY_MODL_kilograms_m, &d));
    EXPECT_DOUBLE_EQ(1000.0, d);
    ASSERT_EQ(0, ZY_MODL_ask_default_density(ZY_MODL_pounds_inches, &d));
    EXPECT_DOUBLE_EQ(1000.0 * 3.6127298196871995e-05, d);
    for (int bad : {0, 5}) {
        EXPECT_EQ(1105005, ZY_MODL_set_default_density(1.0, bad));
        EXPECT_EQ(1105004, ZY_MODL_ask_default_density(bad, &d));
    }
    // Zero and negative densities are refused, the setting kept.
    EXPECT_EQ(1105004, ZY_MODL_set_default_density(0.0, ZY_MODL_grams_cm));
    EXPECT_EQ(1105004, ZY_MODL_set_default_density(-2.0, ZY_MODL_grams_cm));
    ASSERT_EQ(0, ZY_MODL_ask_default_density(ZY_MODL_grams_cm, &d));
    EXPECT_DOUBLE_EQ(1.0, d);

    zy_tag_t b = block("10", "10", "10");
    ASSERT_EQ(0, ZY_MODL_ask_body_density(b, ZY_MODL_kilograms_m, &d));
    EXPECT_DOUBLE_EQ(1000.0, d);  // the default until it has its own
    ASSERT_EQ(0, ZY_MODL_set_body_density(b, ZY_MODL_kilograms_m, 7850));
    ASSERT_EQ(0, ZY_MODL_ask_body_density(b, ZY_MODL_grams_cm, &d));
    EXPECT_DOUBLE_EQ(7.85, d);
    EXPECT_EQ(1105006, ZY_MODL_set_body_density(b, ZY_MODL_grams_cm, 0.0));
    EXPECT_EQ(1105006, ZY_MODL_set_body_density(b, ZY_MODL_grams_cm, -1.0));
    EXPECT_EQ(1105005, ZY_MODL_set_body_density(b, 5, 1.0));
    ASSERT_EQ(0, ZY_MODL_ask_body_density(b, ZY_MODL_grams_cm, &d));
    EXPECT_DOUBLE_EQ(7.85, d);
    // The body's density is saved with the part.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_object(70, 0, &again));
    ASSERT_EQ(0, ZY_MODL_ask_body_density(again, ZY_MODL_grams_cm, &d));
    EXPECT_DOUBLE_EQ(7.85, d);
}

TEST_F(TopologyTest, BodyValidityAndNamedFaces) {
    zy_tag_t b = block("10", "10", "10");
    int results[2] = {0, 0};
    zy_tag_t bodies[2] = {b, b};
    ASSERT_EQ(0, ZY_MODL_validate_body(2, bodies, results));
    EXPECT_EQ(1, results[0]);
    EXPECT_EQ(1, results[1]);
    zy_tag_t mixed[2] = {b, part_};
    EXPECT_EQ(875032, ZY_MODL_validate_body(2, mixed, results));
    EXPECT_EQ(1105005, ZY_MODL_validate_body(0, bodies, results));
    zy_tag_t f = faces(b)[3];
    ASSERT_EQ(0, ZY_OBJ_set_name(f, "TOP_FACE"));
    int kind = 2;
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_named_body_object(&b, &kind, const_cast<char*>("TOP_FACE"), &found));
    EXPECT_EQ(f, found);
    kind = 1;
    ASSERT_EQ(0, ZY_MODL_ask_named_body_object(&b, &kind, const_cast<char*>("TOP_FACE"), &found));
    EXPECT_EQ(NULL_TAG, found);
}

// What the topology service derived of a body (its kernel topology, names,
// face and edge objects) goes with the body once nothing can bring it
// back: with its part when the part closes, at once when no mark can undo
// its deletion, with the journal when the last mark goes.  While undo may
// bring the body back it is kept, and the body answers with the same faces
// and edges.  Two parts, each with a block with a hole whose faces and
// edges were asked; each case acts on the first and says what is kept.
TEST_F(TopologyTest, WhatIsKeptOfABodyGoesWithIt) {
    struct Case {
        const char* name;
        std::function<void(zy_tag_t first_part, zy_tag_t first_body, zy_tag_t first_face)> act;
        bool first_kept, second_kept;
    };
    const std::vector<Case> cases = {
        {"every part closed", [](zy_tag_t, zy_tag_t, zy_tag_t) { ASSERT_EQ(0, ZY_PART_close_all()); }, false, false},
        {"the first part closed", [](zy_tag_t p, zy_tag_t, zy_tag_t) { ASSERT_EQ(0, ZY_PART_close(p, 0, 2)); }, false, true},
        {"the body deleted with no mark", [](zy_tag_t, zy_tag_t b, zy_tag_t) { ASSERT_EQ(0, ZY_OBJ_delete_object(b)); }, false,
         true},
        {"the body deleted under a mark, then undone",
         [](zy_tag_t, zy_tag_t b, zy_tag_t f) {
             ZY_UNDO_mark_t m = 0;
             ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &m));
             ASSERT_EQ(0, ZY_OBJ_delete_object(b));
             // A face asked about while its body is away answers nothing,
             // and its body's topology stays for the undo.
             int type = 0, sense = 0;
             double p[3], d[3], box[6], r = 0, r2 = 0;
             EXPECT_NE(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense));
             EXPECT_EQ(1, HOST_TEST_topology_cached(b));
             ASSERT_EQ(0, ZY_UNDO_undo_to_mark(m, "before"));
             ASSERT_EQ(0, ZY_UNDO_delete_mark(m, "before"));
         },
         true, true},
        {"the body deleted under a mark, the mark deleted",
         [](zy_tag_t, zy_tag_t b, zy_tag_t) {
             ZY_UNDO_mark_t m = 0;
             ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &m));
             ASSERT_EQ(0, ZY_OBJ_delete_object(b));
             EXPECT_EQ(1, HOST_TEST_topology_cached(b));
             ASSERT_EQ(0, ZY_UNDO_delete_mark(m, "before"));
         },
         false, true},
        {"the body deleted under a mark, its part closed",
         [](zy_tag_t p, zy_tag_t b, zy_tag_t) {
             ZY_UNDO_mark_t m = 0;
             ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &m));
             ASSERT_EQ(0, ZY_OBJ_delete_object(b));
             ASSERT_EQ(0, ZY_PART_close(p, 0, 2));
         },
         false, true},
    };
    ASSERT_EQ(0, ZY_PART_close_all());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zy_tag_t parts[2] = {NULL_TAG, NULL_TAG}, bodies[2] = {NULL_TAG, NULL_TAG};
        std::vector<zy_tag_t> face_tags[2], edge_tags[2];
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(0, ZY_PART_new(path("kept" + std::to_string(i) + ".prt").c_str(), ZY_PART_METRIC, &parts[i]));
            bodies[i] = block("100", "50", "20");
            cylinder(ZY_SIGN_SUBTRACT, bodies[i], 30, 25, -1, "22", "10");
            face_tags[i] = faces(bodies[i]);
            edge_tags[i] = edges(bodies[i]);
            ASSERT_EQ(1, HOST_TEST_topology_cached(bodies[i]));
        }
        c.act(parts[0], bodies[0], face_tags[0][0]);
        if (::testing::Test::HasFatalFailure()) return;
        int type = 0, sense = 0;
        double p[3], d[3], box[6], r = 0, r2 = 0;
        const bool kept[2] = {c.first_kept, c.second_kept};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(kept[i] ? 1 : 0, HOST_TEST_topology_cached(bodies[i]));
            if (kept[i]) {
                EXPECT_EQ(face_tags[i], faces(bodies[i]));
                EXPECT_EQ(edge_tags[i], edges(bodies[i]));
                EXPECT_EQ(0, ZY_MODL_ask_face_data(face_tags[i][0], &type, p, d, box, &r, &r2, &sense));
            } else {
                EXPECT_NE(0, ZY_MODL_ask_face_data(face_tags[i][0], &type, p, d, box, &r, &r2, &sense));
                EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(edge_tags[i][0]));
            }
        }
        ASSERT_EQ(0, ZY_PART_close_all());
    }
}

// A batch job's loop in one session: each part made, its faces and edges
// asked, drawn with an imported view, then closed.  The host keeps nothing
// of the parts it closed: no object, no body's topology, no view's curves,
// no block of the host allocator.
using BatchSessionTest = ViewPartTest;

TEST_F(BatchSessionTest, NothingOfAClosedPartStays) {
    ASSERT_EQ(0, ZY_PART_close_all());
    long blocks = 0;  // after the first part: what a first use sets up stays
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(0, ZY_PART_new(path("batch" + std::to_string(i) + ".prt").c_str(), ZY_PART_METRIC, &part_));
        const zy_tag_t body = body_of(holed_block());
        ASSERT_FALSE(edges(body).empty());
        ZY_DRAW_info_t info = view_support_a3();
        zy_tag_t drawing = NULL_TAG, member = NULL_TAG;
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double at[2] = {150, 120};
        ASSERT_EQ(0, ZY_DRAW_import_view(drawing, view("FRONT"), at, &vi, &member));
        ASSERT_FALSE(view_support_shown(member).empty());
        ASSERT_GT(HOST_TEST_topology_cached(0), 0);
        ASSERT_GT(HOST_TEST_drafting_views_kept(), 0);
        ASSERT_EQ(0, ZY_PART_close_all());
        EXPECT_EQ(0u, OM_ask_object_count());
        EXPECT_EQ(0, HOST_TEST_topology_cached(0)) << "bodies whose topology is kept";
        EXPECT_EQ(0, HOST_TEST_drafting_views_kept()) << "views whose curves are kept";
        if (i == 0) blocks = HOST_TEST_live_blocks();
        EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    }
}

}  // namespace

// The faces and edges a feature made: a block with a hole through it.
class FeatureFacesTest : public TopologyTest {
protected:
    void SetUp() override {
        TopologyTest::SetUp();
        double corner[3] = {0, 0, 0};
        char* sizes[3] = {const_cast<char*>("100"), const_cast<char*>("50"), const_cast<char*>("20")};
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &blk_));
        plate_ = body_of(blk_);
        // The block's faces get their tags before the hole cuts two of them.
        before_ = faces(plate_);
        hole_ = cylinder(ZY_SIGN_SUBTRACT, plate_, 50, 25, -1, "22", "20");
    }
    std::vector<zy_tag_t> feat_faces(zy_tag_t feature) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_faces(feature, &l));
        EXPECT_NE(nullptr, l);  // a list, empty or not
        return take_list(l);
    }
    std::vector<zy_tag_t> feat_edges(zy_tag_t feature) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_edges(feature, &l));
        EXPECT_NE(nullptr, l);
        return take_list(l);
    }
    static std::vector<zy_tag_t> sorted(std::vector<zy_tag_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    zy_tag_t blk_ = NULL_TAG, plate_ = NULL_TAG, hole_ = NULL_TAG;
    std::vector<zy_tag_t> before_;
};

TEST_F(FeatureFacesTest, EachFeatureGivesItsOwnFacesInTagOrder) {
    std::vector<zy_tag_t> block_faces = feat_faces(blk_), hole_faces = feat_faces(hole_);
    // The block's six faces, with the tags they had before the hole.
    EXPECT_EQ(sorted(before_), block_faces);
    EXPECT_TRUE(std::is_sorted(block_faces.begin(), block_faces.end()));
    ASSERT_EQ(1u, hole_faces.size());
    int type = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_type(hole_faces[0], &type));
    EXPECT_EQ(ZY_MODL_CYLINDRICAL_FACE, type);
    // Between them, every face of the body once.
    std::vector<zy_tag_t> both = block_faces;
    both.push_back(hole_faces[0]);
    EXPECT_EQ(sorted(faces(plate_)), sorted(both));
}

TEST_F(FeatureFacesTest, EdgesOfTheFeaturesFacesEachOnce) {
    // The hole's face has its two circles; the block's faces hold every
    // edge of the body, the circles of the top and bottom faces too, each
    // once although two faces share it.
    std::vector<zy_tag_t> hole_edges = feat_edges(hole_), block_edges = feat_edges(blk_), all = edges(plate_);
    ASSERT_EQ(2u, hole_edges.size());
    for (zy_tag_t e : hole_edges) EXPECT_NE(all.end(), std::find(all.begin(), all.end(), e));
    EXPECT_EQ(14u, block_edges.size());
    EXPECT_EQ(sorted(all), sorted(block_edges));
    // In the order the faces give them: the first face's edges first.
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_face_edges(feat_faces(blk_)[0], &l));
    std::vector<zy_tag_t> first = take_list(l);
    EXPECT_EQ(sorted(first), sorted(std::vector<zy_tag_t>(block_edges.begin(), block_edges.begin() + first.size())));
}

TEST_F(FeatureFacesTest, AFeatureNotOnItsBodyYetHasNone) {
    // With the block current the hole is not built: it has no faces, and
    // the block's faces are whole again.
    ASSERT_EQ(0, ZY_MODL_set_current_feature(blk_));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_TRUE(feat_faces(hole_).empty());
    EXPECT_TRUE(feat_edges(hole_).empty());
    EXPECT_EQ(6u, feat_faces(blk_).size());
    EXPECT_EQ(12u, feat_edges(blk_).size());
    ASSERT_EQ(0, ZY_MODL_set_current_feature(hole_));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(1u, feat_faces(hole_).size());
}

TEST_F(FeatureFacesTest, AFaceWithoutItsKernelFaceEndsTheEdges) {
    // The second face's kernel face is gone by the time its edges are
    // asked: 875288, and the first face's edges stay in the caller's list.
    long blocks = HOST_TEST_live_blocks();
    zy_tag_t first = feat_faces(blk_)[0];
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_face_edges(first, &l));
    std::vector<zy_tag_t> want = take_list(l);
    HOST_TEST_fail_service_after("TOPO_ask_face", 1, 1);
    EXPECT_EQ(875288, ZY_MODL_ask_feat_edges(blk_, &l));
    HOST_TEST_clear_faults();
    EXPECT_EQ(sorted(want), sorted(take_list(l)));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(FeatureFacesTest, OnlyFeaturesAreAsked) {
    zy_list_p_t l = nullptr;
    for (zy_tag_t t : {NULL_TAG, plate_, before_[0]}) {
        EXPECT_EQ(875233, ZY_MODL_ask_feat_faces(t, &l)) << t;
        EXPECT_EQ(875233, ZY_MODL_ask_feat_edges(t, &l)) << t;
        EXPECT_EQ(nullptr, l);
    }
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_feat_faces(blk_, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_feat_edges(blk_, nullptr));
}
}  // namespace zyt_modl_topology_test
