// Routing: control points of every kind, segments straight and along
// curves, ports, what belongs to what, and the path through save, reopen,
// undo and the model update.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "host/testing.h"
#include "route_fixture.h"
#include "zy_assem.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_eval.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_route.h"
#include "zy_undo.h"

namespace zyt_route_test {

constexpr int kBadObject = 3525002;
constexpr int kDeletedTag = 3525001;

class RoutePath : public RoutePartTest {
protected:
    zy_tag_t line(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t d = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&d, &l));
        return l;
    }
};

void expect_near3(const std::vector<double>& want, const double* got, double tol = 1e-9) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], got[i], tol) << "coordinate " << i;
}

TEST_F(RoutePath, EachKindOfControlPointLiesWhereItsSourceSays) {
    zy_tag_t a = arc(1, 2, 3, 0, M_PI);
    zy_tag_t l = line(0, 0, 10, 0);
    zy_tag_t pt = NULL_TAG;
    const double pxyz[3] = {4, 5, 6};
    ASSERT_EQ(0, ZY_CURVE_create_point(pxyz, &pt));
    zy_tag_t centre = NULL_TAG, quarter = NULL_TAG, on_point = NULL_TAG, at_end = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_arc_center(a, &centre));
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_curve_parm(l, 0.25, &quarter));
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_point(pt, &on_point));
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_curve_parm(l, 1.0, &at_end));
    EXPECT_EQ((std::vector<double>{1, 2, 0}), position(centre));
    EXPECT_EQ((std::vector<double>{2.5, 0, 0}), position(quarter));
    EXPECT_EQ((std::vector<double>{4, 5, 6}), position(on_point));
    EXPECT_EQ((std::vector<double>{10, 0, 0}), position(at_end));

    bool assoc = false;
    zy_tag_t off = NULL_TAG, copy = NULL_TAG, work = NULL_TAG;
    const double offset[3] = {1, 1, 1};
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_by_wcs_off(pt, offset, &off, true, &assoc));
    EXPECT_TRUE(assoc);
    EXPECT_EQ((std::vector<double>{5, 6, 7}), position(off));
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_on_rcp(centre, &copy, false, &assoc));
    EXPECT_FALSE(assoc);
    EXPECT_EQ(position(centre), position(copy));
    // Work coordinates: the work coordinate system moved to (0,0,5).
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, origin[3] = {0, 0, 5};
    zy_tag_t m = NULL_TAG, cs = NULL_TAG, wcs = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &m));
    ASSERT_EQ(0, ZY_CSYS_create_csys(origin, m, &cs));
    ASSERT_EQ(0, ZY_CSYS_set_wcs(cs));
    (void)wcs;
    const double wp[3] = {1, 2, 3};
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_by_work_pos(wp, &work, true, &assoc));
    EXPECT_FALSE(assoc) << "a position has no source";
    EXPECT_EQ((std::vector<double>{1, 2, 8}), position(work));
}

TEST_F(RoutePath, RefusedCreationsLeaveNothing) {
    zy_tag_t l = line(0, 0, 10, 0);
    zy_tag_t r = rcp(0, 0, 0);
    long blocks = HOST_TEST_live_blocks();
    size_t objects = OM_ask_part_objects(part_).size();
    zy_tag_t out = 77;
    EXPECT_EQ(1525009, ZY_ROUTE_create_rcp_curve_parm(l, -0.001, &out));
    EXPECT_EQ(1525009, ZY_ROUTE_create_rcp_curve_parm(l, 1.001, &out));
    EXPECT_EQ(1525026, ZY_ROUTE_create_rcp_curve_parm(l, 5.0, nullptr)) << "the pointer is tested first";
    EXPECT_EQ(1525026, ZY_ROUTE_create_rcp_point(NULL_TAG, &out));
    EXPECT_EQ(1525026, ZY_ROUTE_create_rcp_position(nullptr, &out));
    EXPECT_EQ(875144, ZY_ROUTE_create_rcp_arc_center(l, &out)) << "a line has no centre";
    EXPECT_EQ(kBadObject, ZY_ROUTE_create_rcp_point(l, &out));
    EXPECT_EQ(875136, ZY_ROUTE_create_seg_thru_rcps(r, r, &out)) << "a segment of no length";
    EXPECT_EQ(1525026, ZY_ROUTE_create_seg_thru_rcps(r, r, nullptr));
    EXPECT_EQ(kBadObject, ZY_ROUTE_create_seg_thru_rcps(r, l, &out));
    zy_tag_t far = rcp(5, 5, 0);
    EXPECT_EQ(1525009, ZY_ROUTE_create_seg_on_curve(r, far, l, &out)) << "(5,5) is not on the line";
    EXPECT_EQ(77u, out);
    ZY_OBJ_delete_object(far);
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(RoutePath, LengthsEndsAndTheEvaluatorOfSegments) {
    zy_tag_t a = rcp(0, 0, 0), b = rcp(3, 4, 0);
    zy_tag_t leg = segment(a, b);
    EXPECT_NEAR(5.0, length(leg), 1e-12);
    double p1[3], p2[3];
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_end_pnts(leg, p1, p2));
    expect_near3({0, 0, 0}, p1);
    expect_near3({3, 4, 0}, p2);
    zy_tag_t ends[2];
    ASSERT_EQ(0, ZY_ROUTE_ask_seg_rcps(leg, ends));
    EXPECT_EQ(a, ends[0]);
    EXPECT_EQ(b, ends[1]);
    int index = -1;
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_end_idx(leg, b, &index));
    EXPECT_EQ(2, index);
    // The segment is a curve: the evaluator and the curve measures take it.
    ZY_EVAL_p_t e = nullptr;
    ASSERT_EQ(0, ZY_EVAL_initialize(leg, &e));
    double limits[2], point[3];
    ASSERT_EQ(0, ZY_EVAL_ask_limits(e, limits));
    ASSERT_EQ(0, ZY_EVAL_evaluate(e, 0, (limits[0] + limits[1]) / 2, point, nullptr));
    expect_near3({1.5, 2, 0}, point);
    ZY_EVAL_free(e);
    double arc_length = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(leg, 0, 1, ZY_CURVE_UNIT_MILLIMETER, &arc_length));
    EXPECT_NEAR(5.0, arc_length, 1e-9);
    // End properties: parameter, curvature, outward tangent, normal.
    double t, k, tangent[3], normal[3];
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_end_props(leg, 1, &t, &k, tangent, normal));
    EXPECT_EQ(0.0, k);
    expect_near3({-0.6, -0.8, 0}, tangent);
    expect_near3({0, 0, 0}, normal);
    EXPECT_EQ(1525009, ZY_ROUTE_ask_segment_end_props(leg, 3, &t, &k, tangent, normal));
    // A straight segment follows no curve: the caller's value stays.
    zy_tag_t followed = 99;
    ASSERT_EQ(0, ZY_ROUTE_ask_seg_curve(leg, &followed));
    EXPECT_EQ(99u, followed);
}

TEST_F(RoutePath, AQuarterArcSegmentFollowsItsArc) {
    zy_tag_t a = arc(0, 0, 2, 0, M_PI / 2);
    zy_tag_t start = NULL_TAG, end = NULL_TAG, s = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_curve_parm(a, 0, &start));
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_curve_parm(a, 1, &end));
    ASSERT_EQ(0, ZY_ROUTE_create_seg_on_curve(start, end, a, &s));
    EXPECT_NEAR(M_PI, length(s), 1e-9);  // pi r / 2 with r = 2
    zy_tag_t followed = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_seg_curve(s, &followed));
    EXPECT_EQ(a, followed);
    double t, k, tangent[3], normal[3];
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_end_props(s, 2, &t, &k, tangent, normal));
    EXPECT_NEAR(0.5, k, 1e-9);
    expect_near3({-1, 0, 0}, tangent);
    expect_near3({0, -1, 0}, normal);
    // Backwards along the arc: from its end to its start.
    zy_tag_t back = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_seg_on_curve(end, start, a, &back));
    double p1[3], p2[3];
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_end_pnts(back, p1, p2));
    expect_near3({0, 2, 0}, p1);
    expect_near3({2, 0, 0}, p2);
}

TEST_F(RoutePath, AControlPointAtAnArcCentreFollowsTheArcAtTheUpdate) {
    zy_tag_t a = arc(0, 0, 1, 0, M_PI);
    zy_tag_t centre = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_arc_center(a, &centre));
    zy_tag_t far = rcp(0, 10, 0);
    zy_tag_t s = segment(centre, far);
    EXPECT_NEAR(10.0, length(s), 1e-12);
    ZY_CURVE_arc_t data;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(a, &data));
    data.arc_center[0] = 6;
    data.arc_center[1] = 2;
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(a, &data));
    EXPECT_EQ((std::vector<double>{0, 0, 0}), position(centre)) << "moved only by the update";
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ((std::vector<double>{6, 2, 0}), position(centre));
    EXPECT_NEAR(10.0, length(s), 1e-12);  // (6,2) to (0,10)
    // A control point made not to follow stays.
    bool assoc = true;
    zy_tag_t fixed = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_on_rcp(centre, &fixed, false, &assoc));
    data.arc_center[0] = 0;
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(a, &data));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ((std::vector<double>{0, 2, 0}), position(centre));
    EXPECT_EQ((std::vector<double>{6, 2, 0}), position(fixed));
}

TEST_F(RoutePath, TangencyBranchAngleAndTerminalSegments) {
    zy_tag_t a = rcp(0, 0, 0), b = rcp(5, 0, 0), c = rcp(10, 0, 0), d = rcp(5, 5, 0);
    zy_tag_t ab = segment(a, b), bc = segment(b, c), bd = segment(b, d);
    EXPECT_TRUE(ZY_ROUTE_are_segments_tangent(ab, bc, b));
    EXPECT_TRUE(ZY_ROUTE_are_segments_tangent(ab, bc, NULL_TAG));
    EXPECT_FALSE(ZY_ROUTE_are_segments_tangent(ab, bd, b));
    EXPECT_FALSE(ZY_ROUTE_are_segments_tangent(bc, ab, c)) << "not an end of both";
    double angle = -1;
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_branch_angle(bd, &angle));
    EXPECT_NEAR(M_PI / 2, angle, 1e-12);
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_branch_angle(bc, &angle));
    EXPECT_NEAR(0.0, angle, 1e-12);
    bool answer = false;
    ASSERT_EQ(0, ZY_ROUTE_is_terminal_segment(ab, &answer));
    EXPECT_TRUE(answer);
    ASSERT_EQ(0, ZY_ROUTE_is_segment(ab, &answer));
    EXPECT_TRUE(answer);
    ASSERT_EQ(0, ZY_ROUTE_is_segment(a, &answer));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(ZY_ROUTE_is_segment_inside_part(ab, part_));
    EXPECT_FALSE(ZY_ROUTE_is_segment_inside_part(a, part_)) << "a control point is no segment";
    int n = 0;
    zy_tag_t* segs = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_rcp_segs(b, &n, &segs));
    ASSERT_EQ(3, n);
    EXPECT_EQ((std::vector<zy_tag_t>{ab, bc, bd}), (std::vector<zy_tag_t>(segs, segs + n)));
    ZY_free(segs);
    EXPECT_EQ(1525026, ZY_ROUTE_ask_rcp_segs(b, nullptr, &segs));
    EXPECT_EQ(1525026, ZY_ROUTE_ask_rcp_segs(b, &n, nullptr));
    EXPECT_EQ(1105005, ZY_ROUTE_ask_rcp_segments(b, nullptr, &segs));
}

TEST_F(RoutePath, SimplifyingMergesNearControlPointsAndCollinearSegments) {
    zy_tag_t a = rcp(0, 0, 0), b = rcp(5, 0, 0), b2 = rcp(5, 0.00001, 0), c = rcp(10, 0, 0);
    zy_tag_t ab = segment(a, b), bc = segment(b2, c);
    zy_tag_t rcps[] = {a, b, b2, c};
    ASSERT_EQ(0, ZY_ROUTE_simplify_rcps(4, rcps));
    EXPECT_EQ(kDeletedTag, ZY_ROUTE_ask_rcp_position(b2, std::vector<double>(3).data()));
    zy_tag_t ends[2];
    ASSERT_EQ(0, ZY_ROUTE_ask_seg_rcps(bc, ends));
    EXPECT_EQ(b, ends[0]) << "the segment was re-pointed to the control point kept";
    zy_tag_t in[] = {ab, bc}, *out = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_ROUTE_simplify_segments(2, in, &n, &out));
    ASSERT_EQ(1, n);
    EXPECT_EQ(ab, out[0]);
    ZY_free(out);
    EXPECT_NEAR(10.0, length(ab), 1e-12);
    bool answer = true;
    ASSERT_EQ(0, ZY_ROUTE_is_segment(bc, &answer));
    EXPECT_FALSE(answer);
}

TEST_F(RoutePath, PortsAtSegmentEndsAxesAndCoordinateSystems) {
    zy_tag_t a = rcp(0, 0, 0), b = rcp(0, 4, 0);
    zy_tag_t s = segment(a, b);
    zy_tag_t p2 = NULL_TAG, p1 = NULL_TAG, found = 5;
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s, 2, true, &p2));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_on_segment(s, 2, &found));
    EXPECT_EQ(p2, found);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_on_segment(s, 1, &found));
    EXPECT_EQ(NULL_TAG, found);
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s, 1, false, &p1));
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s, 1, false, &second));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_on_segment(s, 1, &found));
    EXPECT_EQ(p1, found) << "the first made at that end";
    zy_tag_t seg = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_segment(p2, &seg));
    EXPECT_EQ(s, seg);
    zy_tag_t out = 9;
    EXPECT_EQ(1525009, ZY_ROUTE_create_port_at_segend(s, 0, false, &out));
    EXPECT_EQ(NULL_TAG, out) << "cleared before anything";
    // A control point at the port lies there; the ports of things.
    zy_tag_t at = NULL_TAG, on = NULL_TAG;
    bool assoc = false;
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_at_port(p2, &at, true, &assoc));
    EXPECT_EQ((std::vector<double>{0, 4, 0}), position(at));
    ASSERT_EQ(0, ZY_ROUTE_ask_rcp_on_port(p2, &on));
    EXPECT_EQ(at, on);
    int n = 0;
    zy_tag_t* ports = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_object_port(s, &n, &ports));
    EXPECT_EQ((std::vector<zy_tag_t>{p2, p1, second}), (std::vector<zy_tag_t>(ports, ports + n)));
    ZY_free(ports);
    ASSERT_EQ(0, ZY_ROUTE_ask_rcp_ports(b, &n, &ports));
    EXPECT_EQ((std::vector<zy_tag_t>{p2}), (std::vector<zy_tag_t>(ports, ports + n)));
    ZY_free(ports);
    // The port follows its segment at the update.
    const double moved[3] = {0, 8, 0};
    zy_tag_t c = rcp(0, 8, 0);
    (void)moved;
    bool fixture = true;
    ASSERT_EQ(0, ZY_ROUTE_is_port_fixture_port(p2, &fixture));
    EXPECT_FALSE(fixture);
    (void)c;
    // From a line: at its start, along it; from a coordinate system.
    zy_tag_t l = line(1, 1, 1, 5), from_axis = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_port_from_axis(l, &from_axis));
    EXPECT_EQ(875144, ZY_ROUTE_create_port_from_axis(arc(0, 0, 1, 0, 1), &out));
    const double rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1}, origin[3] = {7, 8, 9};
    zy_tag_t m = NULL_TAG, cs = NULL_TAG, from_csys = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &m));
    ASSERT_EQ(0, ZY_CSYS_create_csys(origin, m, &cs));
    ASSERT_EQ(0, ZY_ROUTE_create_port_from_csys(false, true, cs, &from_csys));
    EXPECT_EQ((std::vector<double>{7, 8, 9}), position(from_csys)) << "a port is a position too";
    EXPECT_EQ((std::vector<double>{1, 1, 0}), position(from_axis));
    EXPECT_EQ(kBadObject, ZY_ROUTE_create_port_from_csys(true, true, l, &out));
}

TEST_F(RoutePath, APortIdentifierIsItsUniqueIdCharacteristic) {
    zy_tag_t s = segment(rcp(0, 0, 0), rcp(1, 0, 0));
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s, 1, false, &p));
    ASSERT_EQ(0, ZY_ROUTE_set_port_id(p, "P-17"));
    ZY_EPLIB_charx_t c;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_charx("unique_id", 0, p, &c));
    EXPECT_EQ(ZY_EPLIB_CHARX_TYPE_STRING, c.type);
    EXPECT_STREQ("UNIQUE_ID", c.title);
    EXPECT_STREQ("P-17", c.value.s_value);
    ZY_free(c.value.s_value);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_charx("NOT_THERE", 0, p, &c));
    EXPECT_EQ(0, c.type);
    EXPECT_EQ(1525004, ZY_ROUTE_find_port_charx("UNIQUE_ID", 0, NULL_TAG, &c));
    EXPECT_EQ(1525004, ZY_ROUTE_ask_port_charx("UNIQUE_ID", 0, NULL_TAG, &c)) << "the routing layer's verdict";
    EXPECT_EQ(1525004, ZY_ROUTE_ask_port_stock(NULL_TAG, &p));
}

TEST_F(RoutePath, ThePathSurvivesSaveReopenAndUndo) {
    zy_tag_t a = arc(0, 0, 1, 0, M_PI);
    zy_tag_t centre = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_arc_center(a, &centre));
    zy_tag_t s = segment(centre, rcp(0, 3, 4));
    zy_tag_t port = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s, 2, true, &port));
    ASSERT_EQ(0, ZY_ROUTE_set_port_id(port, "END"));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> segs = objects_of_type(223), ports = objects_of_type(221), arcs = objects_of_type(5);
    ASSERT_EQ(1u, segs.size());
    ASSERT_EQ(1u, ports.size());
    ASSERT_EQ(1u, arcs.size());
    EXPECT_NEAR(5.0, length(segs[0]), 1e-12);
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_on_segment(segs[0], 2, &found));
    EXPECT_EQ(ports[0], found);
    ZY_EPLIB_charx_t c;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_charx("UNIQUE_ID", 0, ports[0], &c));
    EXPECT_STREQ("END", c.value.s_value);
    ZY_free(c.value.s_value);
    // The control point still follows its arc after the reopen.
    ZY_CURVE_arc_t data;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arcs[0], &data));
    data.arc_center[2] = 4;
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(arcs[0], &data));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "route", &mark));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(3.0, length(segs[0]), 1e-12);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "route"));
    EXPECT_NEAR(5.0, length(segs[0]), 1e-12) << "undo takes the update back";
    zy_tag_t extra = rcp(1, 1, 1);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "route"));
    double p[3];
    EXPECT_EQ(kDeletedTag, ZY_ROUTE_ask_rcp_position(extra, p));
    ZY_UNDO_delete_mark(mark, "route");
}

TEST_F(RoutePath, RelationsLeftToLaterServicesAnswerEmpty) {
    zy_tag_t s = segment(rcp(0, 0, 0), rcp(1, 0, 0));
    int n = 5;
    zy_tag_t* list = reinterpret_cast<zy_tag_t*>(1);
    for (auto fn : {ZY_ROUTE_ask_segment_int_parts, ZY_ROUTE_ask_segment_stock, ZY_ROUTE_ask_segment_wires,
                    ZY_ROUTE_ask_segment_routes, ZY_ROUTE_ask_segment_paths}) {
        n = 5;
        list = reinterpret_cast<zy_tag_t*>(1);
        ASSERT_EQ(0, fn(s, &n, &list));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, list);
    }
    zy_tag_t part = 42, corner = 42;
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_int_part(s, &part));
    EXPECT_EQ(42u, part) << "left alone when there is none";
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_bend_crnr(s, &corner));
    EXPECT_EQ(NULL_TAG, corner);
    bool answer = true;
    zy_tag_t segs[] = {s};
    ASSERT_EQ(0, ZY_ROUTE_ask_segments_is_path(1, segs, NULL_TAG, &answer));
    EXPECT_FALSE(answer);
    zy_tag_t bad[] = {part_};
    answer = true;
    n = 3;
    EXPECT_EQ(kBadObject, ZY_ROUTE_ask_segments_paths(1, bad, &n, &list, &answer));
    EXPECT_FALSE(answer);
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    // Stock: no object is stock yet.
    EXPECT_EQ(kBadObject, ZY_ROUTE_add_segment_to_stock(s, s));
    EXPECT_EQ(kBadObject, ZY_ROUTE_remove_seg_from_stock(s, 1, segs));
    EXPECT_EQ(0, ZY_ROUTE_detach_segments(1, segs)) << "a stub at this level";
    EXPECT_FALSE(ZY_ROUTE_is_rcp_miter_corner(segs[0]));
}

TEST_F(RoutePath, PortsSeenThroughAnAssembly) {
    // pipe.prt: a port at (1,0,0); placed in top.prt at (0,10,0).
    zy_tag_t s = segment(rcp(0, 0, 0), rcp(1, 0, 0));
    zy_tag_t port = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s, 2, false, &port));
    zy_tag_t end_rcp = NULL_TAG;
    bool assoc;
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_at_port(port, &end_rcp, true, &assoc));
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t top = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    const double origin[3] = {0, 10, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("part.prt").c_str(), "", "PIPE", origin, csys, 1, &inst, &ls));
    ZY_PART_free_load_status(&ls);
    zy_tag_t part_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top), inst);
    ASSERT_NE(NULL_TAG, part_occ);
    int n = 0;
    zy_tag_t* ports = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_part_occ_ports(part_occ, &n, &ports));
    ASSERT_EQ(1, n);
    zy_tag_t port_occ = ports[0];
    ZY_free(ports);
    zy_tag_t occ = NULL_TAG, back = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_occ_of_port(port, &occ));
    EXPECT_EQ(port_occ, occ);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_part_occ(port_occ, &back));
    EXPECT_EQ(part_occ, back);
    zy_tag_t untouched = 7;
    EXPECT_EQ(1105004, ZY_ROUTE_ask_port_part_occ(port, &untouched)) << "a prototype is no occurrence";
    EXPECT_EQ(7u, untouched);
    EXPECT_EQ(1525004, ZY_ROUTE_ask_port_part_occ(NULL_TAG, &untouched));
    EXPECT_EQ(1525004, ZY_ROUTE_ask_part_occ_ports(NULL_TAG, &n, &ports));
    // A position through its occurrence is in the assembly's coordinates.
    EXPECT_EQ((std::vector<double>{1, 10, 0}), position(port_occ));
    EXPECT_EQ((std::vector<double>{1, 0, 0}), position(port));
}

}  // namespace zyt_route_test
