// Trimmed sheets and bridge faces.  A circle trims a 10 x 10 sheet to its
// disc (9 pi) or the rest, by each projection; the trim is a feature of the
// sheet that follows its circle through the update, keeps the sheet's tags,
// is edited, undone and reopened.  A bridge spans the gap between two faces
// by the Hermite polynomial its continuity names (planar between coplanar
// strips, area 40) and follows the faces.  A through-curves solid keeps its
// faces' tags when a section moves, and a blend on its edge follows.  Every
// refusal gives its code in the order the checks run, nothing made, no mark
// left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"

namespace zyt_modl_cre_ff_trim_test {

constexpr double kPi = 3.14159265358979323846;
// The 10 x 10 square at z 0: B-surface corners.
const std::vector<double> kSquare = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0};

class CreFfTrimTest : public FeaturePartTest {
protected:
    double area(zy_tag_t body) { return body_area(body); }
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    int marks() { return UNDO_QV_ask_number_of_marks(2); }
    int feature_count() {
        int n = 0;
        zy_tag_t f = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, 205, &f) == 0 && f) ++n;
        return n;
    }
    zy_tag_t circle(double cx, double cy, double z, double r) {
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a = {NULL_TAG, 0, 2 * kPi, {cx, cy, z}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(identity, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    void set_radius(zy_tag_t arc, double r) {
        ZY_CURVE_arc_t a{};
        ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arc, &a));
        a.radius = r;
        ASSERT_EQ(0, ZY_CURVE_edit_arc_data(arc, &a));
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    static ZY_MODL_trim_projection_t projection(int type, double x = 0, double y = 0, double z = -1) {
        ZY_MODL_trim_projection_t p{};
        p.type = type;
        p.value.vector[0] = x;
        p.value.vector[1] = y;
        p.value.vector[2] = z;
        return p;
    }
    static ZY_MODL_trim_projection_t along(int type, zy_tag_t object) {
        ZY_MODL_trim_projection_t p{};
        p.type = type;
        p.value.object = object;
        return p;
    }
    // A trimmed sheet of one bound; gaps go to gaps_.
    int trim(zy_tag_t sheet, zy_tag_t bound, ZY_MODL_trim_projection_t p, int option, std::vector<double> points,
             zy_tag_t* feature, double tolerance = 0.01) {
        zy_tag_t bounds[1] = {bound};
        int n = -1;
        double* g = nullptr;
        const int rc = ZY_MODL_create_trimmed_sheet(sheet, 1, bounds, &p, option, int(points.size() / 3),
                                                    points.data(), tolerance, &n, &g, feature);
        gaps_.assign(g, g + 3 * (n > 0 ? n : 0));
        ZY_free(g);
        return rc;
    }
    std::vector<double> gaps_;
};

TEST_F(CreFfTrimTest, ACircleTrimsTheSheetToItsDiscOrTheRestByEachProjection) {
    const zy_tag_t down = segment(50, 50, 0, 50, 50, -1);
    struct Case {
        const char* what;
        ZY_MODL_trim_projection_t projection;
    } cases[] = {
        {"along the sheet's normal (5)", projection(5)},
        {"along the sheet's normal (8)", projection(8)},
        {"along a vector (0)", projection(0, 0, 0, -1)},
        {"along a vector (6)", projection(6, 0, 0, 2)},
        {"along a line (1)", along(1, down)},
        {"along a line (7)", along(7, down)},
    };
    for (const Case& c : cases)
        for (int option : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (option ? ", the disc discarded" : ", the disc kept"));
            // A sheet a feature builds, and one no feature builds (given its
            // stored shape as the trim's start).
            const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, option == 0);
            ASSERT_NE(NULL_TAG, sheet);
            const std::vector<zy_tag_t> before = faces(sheet);
            const zy_tag_t ring = circle(5, 5, 2, 3);
            const int m = marks();
            zy_tag_t f = NULL_TAG;
            ASSERT_EQ(0, trim(sheet, ring, c.projection, option, {5, 5, 0}, &f));
            EXPECT_NE(NULL_TAG, f);
            EXPECT_TRUE(gaps_.empty());
            EXPECT_EQ(m, marks());
            const double want = option == 0 ? 9 * kPi : 100 - 9 * kPi;
            EXPECT_NEAR(want, area(sheet), 1e-4 * want);  // the normal projection is fitted
            // The sheet keeps its tag and its face's.
            EXPECT_EQ(before, faces(sheet));
            // Read back as given.
            zy_tag_t back = NULL_TAG, *bounds = nullptr;
            int count = 0, region = -1, np = 0;
            double* points = nullptr;
            double tolerance = 0;
            ZY_MODL_trim_projection_t p{};
            ASSERT_EQ(0, ZY_MODL_ask_trimmed_sheet(f, &back, &count, &bounds, &p, &region, &np, &points, &tolerance));
            EXPECT_EQ(sheet, back);
            ASSERT_EQ(1, count);
            EXPECT_EQ(ring, bounds[0]);
            EXPECT_EQ(c.projection.type, p.type);
            if (p.type == 1 || p.type == 7) {
                EXPECT_EQ(down, p.value.object);
            } else if (p.type == 0 || p.type == 6) {
                EXPECT_EQ(c.projection.value.vector[2], p.value.vector[2]);
            }
            EXPECT_EQ(option, region);
            ASSERT_EQ(1, np);
            EXPECT_EQ(5.0, points[0]);
            EXPECT_EQ(0.01, tolerance);
            ZY_free(bounds);
            ZY_free(points);
        }
}

TEST_F(CreFfTrimTest, ItFollowsItsCircleIsEditedUndoneAndReopens) {
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, true);
    const zy_tag_t ring = circle(5, 5, 2, 3);
    zy_tag_t f = NULL_TAG;
    ZY_MODL_trim_projection_t normal = projection(5);
    ASSERT_EQ(0, trim(sheet, ring, normal, 0, {5, 5, 0}, &f));
    const std::vector<zy_tag_t> held = faces(sheet);
    // The circle grows to radius 4: the update trims the sheet again.
    set_radius(ring, 4);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(16 * kPi, area(sheet), 5e-3);
    EXPECT_EQ(held, faces(sheet));
    // The edit: the disc discarded, by a smaller circle.
    const zy_tag_t small = circle(5, 5, 2, 2);
    zy_tag_t bounds[1] = {small};
    double point[3] = {5, 5, 0};
    const int m = UNDO_QV_set_mark(1, "trimmed", nullptr);
    ASSERT_EQ(0, ZY_MODL_edit_trimmed_sheet(f, 1, bounds, &normal, 1, 1, point, 0.01));
    EXPECT_NEAR(100 - 4 * kPi, area(sheet), 5e-3);
    // An edit its creation would refuse, or whose trim fails, changes nothing.
    double off[3] = {50, 50, 0};
    EXPECT_EQ(875163, ZY_MODL_edit_trimmed_sheet(f, 1, bounds, &normal, 1, 1, off, 0.01));
    EXPECT_EQ(875160, ZY_MODL_edit_trimmed_sheet(f, 1, bounds, &normal, 2, 1, point, 0.01));
    EXPECT_NEAR(100 - 4 * kPi, area(sheet), 5e-3);
    // Undone: the circle of radius 4 kept.
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(m, nullptr));
    EXPECT_NEAR(16 * kPi, area(sheet), 5e-3);
    // Saved and reopened: the trim is there and still follows its circle.
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, bodies.size());
    EXPECT_NEAR(16 * kPi, area(bodies[0]), 5e-3);
    zy_tag_t trimmed = NULL_TAG, g = NULL_TAG;
    while (ZY_OBJ_cycle_objs_in_part(part_, 205, &g) == 0 && g) {
        zy_tag_t s = NULL_TAG, *b = nullptr;
        int n = 0, o = 0, np = 0;
        double* pts = nullptr;
        double tol = 0;
        ZY_MODL_trim_projection_t p{};
        if (ZY_MODL_ask_trimmed_sheet(g, &s, &n, &b, &p, &o, &np, &pts, &tol) == 0) {
            trimmed = g;
            ASSERT_EQ(1, n);
            set_radius(b[0], 3);
        }
        ZY_free(b);
        ZY_free(pts);
    }
    ASSERT_NE(NULL_TAG, trimmed);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(9 * kPi, area(bodies[0]), 5e-3);
}

TEST_F(CreFfTrimTest, RefusalsGiveTheirCodesInOrderAndMakeNothing) {
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, true);
    const zy_tag_t solid = body_of(block("5", "5", "5", 40));
    const zy_tag_t ring = circle(5, 5, 2, 3), open = segment(2, 5, 1, 8, 5, 1), arc = circle(50, 50, 0, 1);
    struct Case {
        const char* what;
        int code;
        zy_tag_t sheet, bound;
        ZY_MODL_trim_projection_t projection;
        int option;
        std::vector<double> points;
        double tolerance;
    } cases[] = {
        {"projection type 2, before all else", 671231, NULL_TAG, solid, projection(2), 9, {}, -1},
        {"projection type 9", 671231, sheet, ring, projection(9), 0, {5, 5, 0}, 0.01},
        {"no sheet", 875027, NULL_TAG, ring, projection(5), 0, {5, 5, 0}, 0.01},
        {"a curve for a sheet", 875032, ring, ring, projection(5), 0, {5, 5, 0}, 0.01},
        {"a solid body", 875158, solid, ring, projection(5), 0, {5, 5, 0}, 0.01},
        {"a body as a bound", 875033, sheet, solid, projection(5), 0, {5, 5, 0}, 0.01},
        {"a zero vector", 875126, sheet, ring, projection(0, 0, 0, 0), 0, {5, 5, 0}, 0.01},
        {"an arc for a direction", 875126, sheet, ring, along(1, arc), 0, {5, 5, 0}, 0.01},
        {"region option 2", 875160, sheet, ring, projection(5), 2, {5, 5, 0}, 0.01},
        {"no region point", 875045, sheet, ring, projection(5), 0, {}, 0.01},
        {"tolerance 0", 875036, sheet, ring, projection(5), 0, {5, 5, 0}, 0},
        {"a point on no region", 875163, sheet, ring, projection(5), 0, {50, 50, 0}, 0.01},
        {"a line that cuts nothing off", 875151, sheet, open, projection(5), 0, {5, 5, 0}, 0.01},
    };
    const double area0 = area(sheet);
    const int features0 = feature_count(), marks0 = marks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zy_tag_t f = 7;
        std::vector<double> points = c.points;
        zy_tag_t bounds[1] = {c.bound};
        int n = -1;
        double* g = nullptr;
        ZY_MODL_trim_projection_t p = c.projection;
        EXPECT_EQ(c.code, ZY_MODL_create_trimmed_sheet(c.sheet, 1, bounds, &p, c.option, int(points.size() / 3),
                                                       points.empty() ? nullptr : points.data(), c.tolerance, &n, &g,
                                                       &f));
        EXPECT_EQ(NULL_TAG, f);
        if (c.code == 875151) {
            // The line's two open ends, on the sheet.
            ASSERT_EQ(2, n);
            EXPECT_NEAR(2.0, std::min(g[0], g[3]), 1e-4);
            EXPECT_NEAR(8.0, std::max(g[0], g[3]), 1e-4);
            EXPECT_NEAR(0.0, std::max(std::fabs(g[2]), std::fabs(g[5])), 1e-4);
        } else {
            EXPECT_EQ(0, n);
            EXPECT_EQ(nullptr, g);
        }
        ZY_free(g);
        EXPECT_EQ(features0, feature_count());
        EXPECT_EQ(marks0, marks());
        EXPECT_NEAR(area0, area(sheet), 1e-9);
    }
    // No bounds at all; a null projection.
    zy_tag_t f = NULL_TAG, bounds[1] = {ring};
    int n = 0;
    double* g = nullptr;
    double point[3] = {5, 5, 0};
    ZY_MODL_trim_projection_t normal = projection(5);
    EXPECT_EQ(875045, ZY_MODL_create_trimmed_sheet(sheet, 0, bounds, &normal, 0, 1, point, 0.01, &n, &g, &f));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_MODL_create_trimmed_sheet(sheet, 1, bounds, nullptr, 0, 1, point, 0.01, &n, &g, &f));
    // The edit and inquiry of what is no trimmed sheet.
    const zy_tag_t blk = block("1", "1", "1", 80);
    EXPECT_EQ(875004, ZY_MODL_edit_trimmed_sheet(blk, 1, bounds, &normal, 0, 1, point, 0.01));
    EXPECT_EQ(875233, ZY_MODL_edit_trimmed_sheet(ring, 1, bounds, &normal, 0, 1, point, 0.01));
    EXPECT_EQ(670079, ZY_MODL_edit_trimmed_sheet(NULL_TAG, 1, bounds, &normal, 0, 1, point, 0.01));
    zy_tag_t s = 9, *b = nullptr;
    int count = 0, o = 0, np = 0;
    double* pts = nullptr;
    double tol = 0;
    EXPECT_EQ(875004, ZY_MODL_ask_trimmed_sheet(blk, &s, &count, &b, &normal, &o, &np, &pts, &tol));
    EXPECT_EQ(NULL_TAG, s);
    EXPECT_EQ(nullptr, b);
    EXPECT_EQ(marks0, marks());
}

TEST_F(CreFfTrimTest, AGoneBoundIsReportedNotLeftOut) {
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, true);
    const zy_tag_t ring = circle(5, 5, 2, 3);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, trim(sheet, ring, projection(5), 0, {5, 5, 0}, &f));
    FEAT_set_update_fail_option(FEAT_update_fail_continue);
    ASSERT_EQ(0, ZY_OBJ_delete_object(ring));
    ZY_MODL_update();
    FEAT_set_update_fail_option(FEAT_update_fail_undo);
    zy_tag_t s = NULL_TAG, *b = nullptr;
    int count = 0, o = 0, np = 0;
    double* pts = nullptr;
    double tol = 0;
    ZY_MODL_trim_projection_t p{};
    EXPECT_EQ(875288, ZY_MODL_ask_trimmed_sheet(f, &s, &count, &b, &p, &o, &np, &pts, &tol));
    EXPECT_EQ(nullptr, b);
    EXPECT_EQ(0, count);
}

TEST_F(CreFfTrimTest, AHostFailureTakesBackTheCall) {
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, true);
    const zy_tag_t ring = circle(5, 5, 2, 3);
    zy_tag_t f = NULL_TAG;
    ZY_MODL_trim_projection_t normal = projection(5);
    const int m = marks(), features = feature_count();
    const long blocks = HOST_TEST_live_blocks();
    HOST_TEST_fail_service("ST_zy_create_trimmed_sheet", 875148, 1);
    EXPECT_EQ(875148, trim(sheet, ring, normal, 0, {5, 5, 0}, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(features, feature_count());
    ASSERT_EQ(0, trim(sheet, ring, normal, 0, {5, 5, 0}, &f));
    zy_tag_t bounds[1] = {ring};
    double point[3] = {5, 5, 0};
    HOST_TEST_fail_service("ST_zy_edit_trimmed_sheet", 670047, 1);
    EXPECT_EQ(670047, ZY_MODL_edit_trimmed_sheet(f, 1, bounds, &normal, 1, 1, point, 0.01));
    EXPECT_NEAR(9 * kPi, area(sheet), 5e-3);
    zy_tag_t s = NULL_TAG, *b = nullptr;
    int count = 0, o = 0, np = 0;
    double* pts = nullptr;
    double tol = 0;
    HOST_TEST_fail_service("ST_zy_ask_trimmed_sheet", 670047, 1);
    EXPECT_EQ(670047, ZY_MODL_ask_trimmed_sheet(f, &s, &count, &b, &normal, &o, &np, &pts, &tol));
    EXPECT_EQ(nullptr, b);
    EXPECT_EQ(m, marks());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

// --- Bridge faces -------------------------------------------------------------

// The edge of `body` whose ends both lie on the line y = y0, z = z0, and
// the sense that runs it along +x.
struct Edge {
    zy_tag_t edge = NULL_TAG;
    int sense = 1;
};
Edge edge_along_x(zy_tag_t body, double y0, double z0) {
    Edge out;
    for (zy_tag_t e : edges(body)) {
        double a[3], b[3];
        int n = 0;
        if (ZY_MODL_ask_edge_verts(e, a, b, &n) != 0 || n != 2) continue;
        if (std::fabs(a[1] - y0) < 1e-9 && std::fabs(b[1] - y0) < 1e-9 && std::fabs(a[2] - z0) < 1e-9 &&
            std::fabs(b[2] - z0) < 1e-9 && std::fabs(a[0] - b[0]) > 1) {
            // The sense by the edge's own direction (its curve's).
            TOPO_entity te;
            if (!TOPO_ask_edge(e, &te)) continue;
            const KN::Curve c = KN::edge_curve(te.topology, te.index);
            const KN::Range r = KN::ask_range(c);
            double start[3], end[3];
            KN::evaluate(c, r.start, 0, start);
            KN::evaluate(c, r.end, 0, end);
            out.edge = e;
            out.sense = start[0] < end[0] ? 1 : -1;
        }
    }
    return out;
}

// The length of the curve across the gap from (0, 0) to (dy, dz) in the
// plane x = const that leaves and enters along +y: cubic (continuity 1) or
// quintic Hermite, end derivatives the chord's length.
double hermite_length(double dy, double dz, int continuity) {
    const double m = std::hypot(dy, dz);
    auto speed = [&](double v) {
        double d0, d1, p1;  // derivatives of the weights of D0, D1 and P1
        if (continuity == 1) {
            d0 = 3 * v * v - 4 * v + 1;
            d1 = 3 * v * v - 2 * v;
            p1 = -6 * v * v + 6 * v;
        } else {
            const double v2 = v * v, v3 = v2 * v, v4 = v3 * v;
            d0 = 1 - 18 * v2 + 32 * v3 - 15 * v4;
            d1 = -12 * v2 + 28 * v3 - 15 * v4;
            p1 = 30 * v2 - 60 * v3 + 30 * v4;
        }
        return std::hypot(m * d0 + m * d1 + dy * p1, dz * p1);
    };
    const int n = 2000;
    double sum = speed(0) + speed(1);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * speed(double(i) / n);
    return sum / (3.0 * n);
}

class CreFfBridgeTest : public CreFfTrimTest {
protected:
    // A strip 10 long (along x) from y0 to y1 at height z.
    zy_tag_t strip(double y0, double y1, double z = 0) {
        return HOST_TEST_create_sheet_body(part_, {0, y0, z, 10, y0, z, 10, y1, z, 0, y1, z});
    }
    int bridge(int continuity, zy_tag_t face0, Edge e0, zy_tag_t face1, Edge e1, zy_tag_t* f,
               string_list* drag = nullptr, zy_tag_t side0 = NULL_TAG, zy_tag_t side1 = NULL_TAG) {
        zy_tag_t faces2[2] = {face0, face1}, edges2[2] = {e0.edge, e1.edge};
        int senses[2] = {e0.sense, e1.sense};
        zy_tag_t sides[2] = {side0, side1}, side_edges[2] = {NULL_TAG, NULL_TAG};
        return ZY_MODL_create_bridge_face(continuity, 0, faces2, edges2, senses, drag, nullptr, sides, side_edges, f);
    }
};

TEST_F(CreFfBridgeTest, TheGapIsBridgedByTheHermitePolynomialOfItsContinuity) {
    struct Case {
        const char* what;
        int continuity;
        double dz;
    } cases[] = {
        {"G1 between coplanar strips", 1, 0},
        {"G2 between coplanar strips", 2, 0},
        {"G1 up a step of 2", 1, 2},
        {"G2 up a step of 2", 2, 2},
    };
    double x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zy_tag_t a = strip(x - 3, x, 0), b = strip(x + 4, x + 7, c.dz);
        x += 20;
        const Edge ea = edge_along_x(a, x - 20, 0), eb = edge_along_x(b, x - 16, c.dz);
        ASSERT_NE(NULL_TAG, ea.edge);
        ASSERT_NE(NULL_TAG, eb.edge);
        const int m = marks();
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, bridge(c.continuity, faces(a)[0], ea, faces(b)[0], eb, &f));
        EXPECT_EQ(m, marks());
        const zy_tag_t body = body_of(f);
        EXPECT_NEAR(10 * hermite_length(4, c.dz, c.continuity), area(body), 1e-4);
        if (c.dz == 0) {
            EXPECT_NEAR(40.0, area(body), 1e-6);
            double box[6];
            ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body, box));
            EXPECT_NEAR(0.0, box[5] - box[2], 1e-5);  // planar
        }
    }
}

TEST_F(CreFfBridgeTest, ItFollowsItsFacesIsUndoneAndReopens) {
    // Two plates 3 wide, their tops at z 1, 4 apart: a planar bridge of 40.
    const zy_tag_t a = block("10", "3", "1"), b = block("10", "3", "1", 0, 7);
    const zy_tag_t top_a = face_nearest(body_of(a), 5, 1.5, 1), top_b = face_nearest(body_of(b), 5, 8.5, 1);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, bridge(1, top_a, edge_along_x(body_of(a), 3, 1), top_b, edge_along_x(body_of(b), 7, 1), &f));
    EXPECT_NEAR(40.0, area(body_of(f)), 1e-6);
    // The first plate widens to 5: the gap and the bridge halve.
    const int m = UNDO_QV_set_mark(1, "bridge", nullptr);
    edit_size(a, 3, 5);
    EXPECT_NEAR(20.0, area(body_of(f)), 1e-6);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(m, nullptr));
    EXPECT_NEAR(40.0, area(body_of(f)), 1e-6);
    ASSERT_NE(NULL_TAG, reopen());
    int found = 0;
    for (tag_t body : objects_of_type(70, 0)) found += std::fabs(area(body) - 40.0) < 1e-6;
    EXPECT_EQ(1, found);
    ASSERT_EQ(0, ZY_MODL_update());
}

TEST_F(CreFfBridgeTest, ChecksGiveTheirCodesInOrderAndMakeNothing) {
    const zy_tag_t a = strip(-3, 0), b = strip(4, 7), c = strip(0, 3);
    const Edge ea = edge_along_x(a, 0, 0), eb = edge_along_x(b, 4, 0), ec = edge_along_x(c, 0, 0);
    const zy_tag_t fa = faces(a)[0], fb = faces(b)[0], fc = faces(c)[0];
    const zy_tag_t line = segment(0, 20, 0, 10, 20, 0);
    std::vector<int> sizes = {1}, directions = {1};
    std::vector<zy_tag_t> objects = {line};
    string_list drag{1, sizes.data(), directions.data(), objects.data()};
    std::vector<zy_tag_t> bad_objects = {a};
    string_list bad_drag{1, sizes.data(), directions.data(), bad_objects.data()};
    const Edge gone{NULL_TAG, 1}, face_as_edge{fb, 1}, bad_sense{eb.edge, 0};
    struct Case {
        const char* what;
        int code;
        int continuity;
        zy_tag_t face0, face1;
        Edge e0, e1;
        string_list* drag;
        zy_tag_t side0, side1;
    } cases[] = {
        {"continuity 3, before all else", 875182, 3, NULL_TAG, NULL_TAG, gone, gone, nullptr, NULL_TAG, NULL_TAG},
        {"no face", 875027, 1, NULL_TAG, fb, ea, eb, nullptr, NULL_TAG, NULL_TAG},
        {"an edge for a face", 875028, 1, ea.edge, fb, ea, eb, nullptr, NULL_TAG, NULL_TAG},
        {"a face for an edge", 875031, 1, fa, fb, ea, face_as_edge, nullptr, NULL_TAG, NULL_TAG},
        {"sense 0", 875050, 1, fa, fb, ea, bad_sense, nullptr, NULL_TAG, NULL_TAG},
        {"a bad face, then sense 0: the last decides", 875050, 1, line, fb, ea, bad_sense, nullptr, NULL_TAG, NULL_TAG},
        {"a drag string of a body", 875094, 1, fa, fb, ea, eb, &bad_drag, NULL_TAG, NULL_TAG},
        {"two side faces and a drag string", 875206, 1, fa, fb, ea, bad_sense, &drag, fc, fc},
        {"an edge that is not on its face", 875181, 1, fa, fb, eb, ea, nullptr, NULL_TAG, NULL_TAG},
        {"edges that touch", 875176, 1, fa, fc, ea, ec, nullptr, NULL_TAG, NULL_TAG},
    };
    const int features0 = feature_count(), marks0 = marks();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        zy_tag_t f = 7;
        EXPECT_EQ(k.code, bridge(k.continuity, k.face0, k.e0, k.face1, k.e1, &f, k.drag, k.side0, k.side1));
        EXPECT_EQ(NULL_TAG, f);
        EXPECT_EQ(features0, feature_count());
        EXPECT_EQ(marks0, marks());
    }
    // A host failure is its code, taken back with its mark.
    const long blocks = HOST_TEST_live_blocks();
    HOST_TEST_fail_service("BRIDGESRF_pi_method", 670047, 1);
    zy_tag_t failed = 7;
    EXPECT_EQ(670047, bridge(1, fa, ea, fb, eb, &failed));
    EXPECT_EQ(NULL_TAG, failed);
    EXPECT_EQ(marks0, marks());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // Two of the four are allowed: a side face and a drag string.
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(0, bridge(1, fa, ea, fb, eb, &f, &drag, fc));
    EXPECT_NEAR(40.0, area(body_of(f)), 1e-6);
}

// --- Identity ---------------------------------------------------------------------

TEST_F(CreFfTrimTest, AThroughCurvesSolidKeepsItsFacesWhenASectionMovesAndABlendFollows) {
    // A 10 x 10 prism through squares at z 0, 5 and 10, closed into a solid.
    auto square = [&](double z) {
        return std::vector<zy_tag_t>{segment(0, 0, z, 10, 0, z), segment(10, 0, z, 10, 10, z),
                                     segment(10, 10, z, 0, 10, z), segment(0, 10, z, 0, 0, z)};
    };
    const std::vector<zy_tag_t> s0 = square(0), s1 = square(5), s2 = square(10);
    std::vector<int> sizes = {4, 4, 4}, directions = {1, 1, 1};
    std::vector<zy_tag_t> objects;
    for (const auto* s : {&s0, &s1, &s2}) objects.insert(objects.end(), s->begin(), s->end());
    string_list sections{3, sizes.data(), directions.data(), objects.data()};
    int patch = 2, alignment = 1, degree = 2, closed = 0, body_type = 1;
    double tol[3] = {0.001, 0.5, 0.02}, values[6] = {0, 0, 1, 0, 0, 0};
    zy_tag_t ends[2] = {NULL_TAG, NULL_TAG}, thru = NULL_TAG;
    int end_options[2] = {0, 0};
    ASSERT_EQ(0, ZY_MODL_create_thru_curves(&sections, nullptr, &patch, &alignment, values, &degree, &closed,
                                            &body_type, ZY_SIGN_NONE, tol, ends, end_options, &thru));
    const zy_tag_t body = body_of(thru);
    ASSERT_NEAR(1000.0, volume(body), 1e-4);
    // A blend of radius 1 on the top edge along y = 0.
    const Edge top = edge_along_x(body, 0, 10);
    ASSERT_NE(NULL_TAG, top.edge);
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, top.edge));
    int options[3] = {0, 0, 0};
    zy_tag_t blend = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_blend(const_cast<char*>("1"), l, options, 0.01, &blend));
    ZY_MODL_delete_list(&l);
    const double round = (1 - kPi / 4) * 10;  // what a radius-1 round takes off a 10-long edge
    EXPECT_NEAR(1000.0 - round, volume(body), 1e-3);
    const std::vector<zy_tag_t> held = faces(body);
    const zy_tag_t blend_face = face_nearest(body, 5, 0.3, 9.7);
    // The top square moves up to z 12: every face keeps its tag, the blend
    // stays on its edge.
    for (size_t i = 0; i < s2.size(); ++i) {
        ZY_CURVE_line_t line{};
        ASSERT_EQ(0, ZY_CURVE_ask_line_data(s2[i], &line));
        line.start_point[2] = line.end_point[2] = 12;
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(s2[i], &line));
    }
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1200.0 - round, volume(body), 1e-3);
    EXPECT_EQ(held, faces(body));
    EXPECT_EQ(blend_face, face_nearest(body, 5, 0.3, 11.7));
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(blend_face, box));
    EXPECT_NEAR(11.0, box[2], 1e-4);
    EXPECT_NEAR(12.0, box[5], 1e-4);
}

}  // namespace zyt_modl_cre_ff_trim_test
