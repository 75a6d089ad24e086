// Smart arcs, lines and extracted curves: analytic geometry read through
// the curve evaluators, following their parents, an extracted edge that
// follows a block edit, plain edits refused, refusals that make nothing,
// and save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/om/om.h"
#include "host/so/so.h"
#include "zy_eval.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_obj.h"
#include "zy_so.h"

namespace zyt_so_curve_test {

namespace {

constexpr double kTol = 1e-7;
constexpr double kPi = 3.14159265358979323846;
constexpr ZY_SO_update_option_t U = ZY_SO_update_within_modeling;

struct Arc {
    double centre[3], radius, x[3], y[3], limits[2];
};

// An arc read through the evaluators (the one code path of every curve).
Arc arc_of(zy_tag_t curve) {
    Arc a{};
    ZY_EVAL_p_t e = nullptr;
    EXPECT_EQ(0, ZY_EVAL_initialize(curve, &e));
    if (!e) return a;
    zy_bool8_t is_arc = 0;
    EXPECT_EQ(0, ZY_EVAL_is_arc(e, &is_arc));
    EXPECT_TRUE(is_arc);
    ZY_EVAL_arc_data_t d{};
    EXPECT_EQ(0, ZY_EVAL_ask_arc(e, &d));
    ZY_EVAL_free(e);
    for (int i = 0; i < 3; ++i) {
        a.centre[i] = d.center[i];
        a.x[i] = d.x_axis[i];
        a.y[i] = d.y_axis[i];
    }
    a.radius = d.radius;
    a.limits[0] = d.limits[0];
    a.limits[1] = d.limits[1];
    return a;
}

std::vector<double> point_at(zy_tag_t curve, double parm) {
    double r[3] = {NAN, NAN, NAN};
    EXPECT_EQ(0, ZY_CURVE_evaluate_curve(curve, parm, 0, r));
    return {r[0], r[1], r[2]};
}

void expect_near3(const std::vector<double>& want, const double* got, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], got[i], kTol) << what << " [" << i << "]";
}

class SmartCurveTest : public FeaturePartTest {
protected:
    zy_tag_t point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    zy_tag_t scalar(double v) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_scalar_double(part_, U, v, &s));
        return s;
    }
    zy_tag_t frame(std::vector<double> o, std::vector<double> x, std::vector<double> y) {
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_xform_doubles(part_, U, o.data(), x.data(), y.data(), 1, &t));
        return t;
    }
    size_t smart_objects() { return OM_ask_part_objects_of_class(part_, TRX::SO_parms::ThisClassId()).size(); }
};

}  // namespace

TEST_F(SmartCurveTest, ArcsAndLinesGiveTheirAnalyticGeometry) {
    struct Row {
        const char* name;
        std::function<int(zy_tag_t*)> make;
        std::vector<double> centre;
        double radius, sweep;
        std::vector<double> start, end;
    };
    const std::vector<Row> rows = {
        {"three points (1,0,0), (0,1,0), (-1,0,0)",
         [&](zy_tag_t* o) {
             zy_tag_t p[3] = {point(1, 0, 0), point(0, 1, 0), point(-1, 0, 0)};
             return ZY_SO_create_arc_three_points(part_, U, p, o);
         },
         {0, 0, 0}, 1, kPi, {1, 0, 0}, {-1, 0, 0}},
        {"three points the other way round",
         [&](zy_tag_t* o) {
             zy_tag_t p[3] = {point(5, 2, 0), point(2, -1, 0), point(-1, 2, 0)};
             return ZY_SO_create_arc_three_points(part_, U, p, o);
         },
         {2, 2, 0}, 3, kPi, {5, 2, 0}, {-1, 2, 0}},
        {"centre and two points: the short way",
         [&](zy_tag_t* o) {
             zy_tag_t p[3] = {point(1, 1, 1), point(1, 3, 1), point(-1, 1, 1)};
             return ZY_SO_create_arc_center_2_pnts(part_, U, p, o);
         },
         {1, 1, 1}, 2, kPi / 2, {1, 3, 1}, {-1, 1, 1}},
        {"radius 2 from 30 to 120 degrees in a frame at (0,0,5)",
         [&](zy_tag_t* o) {
             zy_tag_t a[2] = {scalar(30), scalar(120)};
             return ZY_SO_create_arc_radius_angles(part_, U, scalar(2), frame({0, 0, 5}, {1, 0, 0}, {0, 1, 0}), a, o);
         },
         {0, 0, 5}, 2, kPi / 2, {std::sqrt(3.0), 1, 5}, {-1, std::sqrt(3.0), 5}},
        {"in a frame's plane from one point's direction to the other's",
         [&](zy_tag_t* o) {
             zy_tag_t p[2] = {point(3, 0, 7), point(0, 0, 1)};
             return ZY_SO_create_arc_xform_2_points(part_, U, frame({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), p, o);
         },
         {0, 0, 0}, 3, 2 * kPi, {3, 0, 0}, {3, 0, 0}},
    };
    for (const Row& r : rows) {
        zy_tag_t arc = NULL_TAG;
        ASSERT_EQ(0, r.make(&arc)) << r.name;
        const Arc a = arc_of(arc);
        expect_near3(r.centre, a.centre, r.name);
        EXPECT_NEAR(r.radius, a.radius, kTol) << r.name;
        EXPECT_NEAR(r.sweep, a.limits[1] - a.limits[0], kTol) << r.name;
        expect_near3(r.start, point_at(arc, a.limits[0]).data(), std::string(r.name) + " start");
        expect_near3(r.end, point_at(arc, a.limits[1]).data(), std::string(r.name) + " end");
        int type = 0, subtype = 0;
        EXPECT_EQ(0, ZY_OBJ_ask_type_and_subtype(arc, &type, &subtype));
        EXPECT_EQ(5, type) << r.name;
    }
    zy_tag_t ends[2] = {point(1, 2, 3), point(4, 6, 3)}, line = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_line_two_points(part_, U, ends, &line));
    double length = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(line, 0, 1, ZY_CURVE_UNIT_PART, &length));
    EXPECT_NEAR(5, length, kTol);
}

// A smart arc follows a moved point, answers the evaluators and measures,
// and the plain curve edits refuse it.
TEST_F(SmartCurveTest, AnArcFollowsAMovedPointAndRefusesPlainEdits) {
    zy_tag_t p[3] = {point(1, 0, 0), point(0, 1, 0), point(-1, 0, 0)}, arc = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_arc_three_points(part_, U, p, &arc));
    const double moved[3] = {0, 3, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(p[1], moved));
    const Arc a = arc_of(arc);
    // Through (1, 0), (0, 3) and (-1, 0): centre (0, 4/3), radius 5/3.
    EXPECT_NEAR(5.0 / 3.0, a.radius, kTol);
    expect_near3({0, 4.0 / 3.0, 0}, a.centre, "moved centre");
    // A smart point on the arc reads it as a curve.
    zy_tag_t on = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, U, arc, scalar(0.5), &on));
    double at[3];
    ASSERT_TRUE(SO_ask_point(on, at));
    expect_near3({0, 3, 0}, at, "point half way");
    ZY_CURVE_arc_t data{};
    EXPECT_EQ(1995000, ZY_CURVE_edit_arc_data(arc, &data));
    zy_tag_t ends[2] = {p[0], p[2]}, line = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_line_two_points(part_, U, ends, &line));
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 1, 1}};
    EXPECT_EQ(1995000, ZY_CURVE_edit_line_data(line, &l));
}

// An extracted edge is held by its name and follows the block's edits; a
// transformation places the copy.
TEST_F(SmartCurveTest, AnExtractedEdgeFollowsABlockEdit) {
    zy_tag_t h = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("h=5", &h));
    const zy_tag_t b = block("10", "10", "h");
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_edges(b, &list));
    int n = 0;
    ZY_MODL_ask_list_count(list, &n);
    zy_tag_t vertical = NULL_TAG;
    for (int i = 0; i < n && !vertical; ++i) {
        zy_tag_t e = NULL_TAG;
        ZY_MODL_ask_list_item(list, i, &e);
        const auto a = point_at(e, 0);
        double lim[2];
        ZY_EVAL_p_t ev = nullptr;
        ZY_EVAL_initialize(e, &ev);
        ZY_EVAL_ask_limits(ev, lim);
        ZY_EVAL_free(ev);
        const auto z = point_at(e, lim[1]);
        if (std::fabs(a[0]) < kTol && std::fabs(a[1]) < kTol && std::fabs(z[0]) < kTol && std::fabs(z[1]) < kTol)
            vertical = e;
    }
    ZY_MODL_delete_list(&list);
    ASSERT_NE(NULL_TAG, vertical);
    zy_tag_t copy = NULL_TAG, placed = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_curve_extract(part_, U, vertical, 0, 0, NULL_TAG, &copy));
    ASSERT_EQ(0, ZY_SO_create_curve_extract(part_, U, vertical, 0, 0, frame({20, 0, 0}, {1, 0, 0}, {0, 1, 0}), &placed));
    double length = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(copy, 0, 1, ZY_CURVE_UNIT_PART, &length));
    EXPECT_NEAR(5, length, kTol);
    int type = 0, subtype = 0;
    EXPECT_EQ(0, ZY_OBJ_ask_type_and_subtype(copy, &type, &subtype));
    EXPECT_EQ(3, type);
    ASSERT_EQ(0, ZY_MODL_edit_exp("h=7"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(copy, 0, 1, ZY_CURVE_UNIT_PART, &length));
    EXPECT_NEAR(7, length, kTol);
    ZY_EVAL_p_t ev = nullptr;
    ASSERT_EQ(0, ZY_EVAL_initialize(placed, &ev));
    double lim[2];
    ASSERT_EQ(0, ZY_EVAL_ask_limits(ev, lim));
    ZY_EVAL_free(ev);
    EXPECT_NEAR(20, point_at(placed, lim[0])[0], kTol);
    EXPECT_NEAR(7, std::fabs(point_at(placed, lim[1])[2] - point_at(placed, lim[0])[2]), kTol);
    // The edge is the copy's parent, as the edge's tag.
    zy_tag_t* parents = nullptr;
    ASSERT_EQ(0, ZY_SO_ask_parents(copy, 0, &n, &parents));
    ASSERT_EQ(1, n);
    EXPECT_EQ(vertical, parents[0]);
    ZY_free(parents);
}

TEST_F(SmartCurveTest, RefusalsMakeNothing) {
    const zy_tag_t a = point(0, 0, 0), b = point(1, 0, 0), c = point(2, 0, 0), s = scalar(1);
    const zy_tag_t x = frame({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    zy_tag_t three[3] = {a, b, c}, holed[3] = {a, NULL_TAG, c}, two[2] = {a, b}, same[2] = {a, a};
    zy_tag_t angles[2] = {s, scalar(90)}, backwards[2] = {scalar(90), s}, half[2] = {s, NULL_TAG};
    struct Row {
        const char* name;
        int code;
        std::function<int(zy_tag_t*)> call;
    };
    const std::vector<Row> rows = {
        {"three points: no array", ZY_ERR_ARG_3, [&](zy_tag_t* o) { return ZY_SO_create_arc_three_points(part_, U, nullptr, o); }},
        {"three points: a NULL_TAG one", ZY_ERR_ARG_3, [&](zy_tag_t* o) { return ZY_SO_create_arc_three_points(part_, U, holed, o); }},
        {"three points: no output", ZY_ERR_ARG_4, [&](zy_tag_t*) { return ZY_SO_create_arc_three_points(part_, U, three, nullptr); }},
        {"three points: in one line", 875136, [&](zy_tag_t* o) { return ZY_SO_create_arc_three_points(part_, U, three, o); }},
        {"centre: in one line", 875136, [&](zy_tag_t* o) { return ZY_SO_create_arc_center_2_pnts(part_, U, three, o); }},
        {"centre: no part object", ZY_ERR_ARG_1, [&](zy_tag_t* o) { return ZY_SO_create_arc_center_2_pnts(NULL_TAG, U, three, o); }},
        {"radius: none", ZY_ERR_ARG_3, [&](zy_tag_t* o) { return ZY_SO_create_arc_radius_angles(part_, U, NULL_TAG, x, angles, o); }},
        {"radius: no frame", ZY_ERR_ARG_4, [&](zy_tag_t* o) { return ZY_SO_create_arc_radius_angles(part_, U, s, NULL_TAG, angles, o); }},
        {"radius: one angle missing", ZY_ERR_ARG_5, [&](zy_tag_t* o) { return ZY_SO_create_arc_radius_angles(part_, U, s, x, half, o); }},
        {"radius: no output", ZY_ERR_ARG_6, [&](zy_tag_t*) { return ZY_SO_create_arc_radius_angles(part_, U, s, x, angles, nullptr); }},
        {"radius: angles backwards", 875143, [&](zy_tag_t* o) { return ZY_SO_create_arc_radius_angles(part_, U, s, x, backwards, o); }},
        {"radius: a point for the frame", 875033, [&](zy_tag_t* o) { return ZY_SO_create_arc_radius_angles(part_, U, s, a, angles, o); }},
        {"frame arc: no frame", ZY_ERR_ARG_3, [&](zy_tag_t* o) { return ZY_SO_create_arc_xform_2_points(part_, U, NULL_TAG, two, o); }},
        {"frame arc: no points", ZY_ERR_ARG_4, [&](zy_tag_t* o) { return ZY_SO_create_arc_xform_2_points(part_, U, x, nullptr, o); }},
        {"frame arc: no output", ZY_ERR_ARG_5, [&](zy_tag_t*) { return ZY_SO_create_arc_xform_2_points(part_, U, x, two, nullptr); }},
        {"line: no points", ZY_ERR_ARG_3, [&](zy_tag_t* o) { return ZY_SO_create_line_two_points(part_, U, nullptr, o); }},
        {"line: no output", ZY_ERR_ARG_4, [&](zy_tag_t*) { return ZY_SO_create_line_two_points(part_, U, two, nullptr); }},
        {"line: one point twice", 875136, [&](zy_tag_t* o) { return ZY_SO_create_line_two_points(part_, U, same, o); }},
        {"extract: no curve", ZY_ERR_ARG_3, [&](zy_tag_t* o) { return ZY_SO_create_curve_extract(part_, U, NULL_TAG, 0, 0, NULL_TAG, o); }},
        {"extract: no output", ZY_ERR_ARG_7, [&](zy_tag_t*) { return ZY_SO_create_curve_extract(part_, U, line(1), 0, 0, NULL_TAG, nullptr); }},
        {"extract: a point", 671256, [&](zy_tag_t* o) { return ZY_SO_create_curve_extract(part_, U, a, 0, 0, NULL_TAG, o); }},
        {"extract: placed by a line", 875033, [&](zy_tag_t* o) { return ZY_SO_create_curve_extract(part_, U, line(2), 0, 0, line(3), o); }},
    };
    for (const Row& r : rows) {
        const size_t before = smart_objects();
        zy_tag_t out = 4242;
        EXPECT_EQ(r.code, r.call(&out)) << r.name;
        EXPECT_EQ(4242u, out) << r.name;
        EXPECT_EQ(before, smart_objects()) << r.name;
    }
}

TEST_F(SmartCurveTest, ArcsAndCopiesSurviveSaveAndReopen) {
    zy_tag_t p[3] = {point(1, 0, 0), point(0, 1, 0), point(-1, 0, 0)}, arc = NULL_TAG, copy = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_arc_three_points(part_, U, p, &arc));
    ASSERT_EQ(0, ZY_SO_create_curve_extract(part_, ZY_SO_dont_update, line(4), 0, 0, NULL_TAG, &copy));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> arcs, lines;
    for (tag_t t : objects_of_type(5))
        if (SO_is_so(t)) arcs.push_back(t);
    for (tag_t t : objects_of_type(3))
        if (SO_is_so(t)) lines.push_back(t);
    ASSERT_EQ(1u, arcs.size());
    ASSERT_EQ(1u, lines.size());
    const Arc a = arc_of(arcs[0]);
    EXPECT_NEAR(1, a.radius, kTol);
    double length = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(lines[0], 0, 1, ZY_CURVE_UNIT_PART, &length));
    EXPECT_NEAR(10, length, kTol);
}

// The general spline's kinds and condition lists read back as given, its
// parameters only when it holds one per point (one more when closed).
TEST_F(SmartCurveTest, SplineRecordsReadBack) {
    const double xs[5][3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    zy_tag_t pts[5];
    for (int i = 0; i < 5; ++i) pts[i] = point(xs[i][0], xs[i][1], xs[i][2]);
    double east[3] = {1, 0, 0}, none[3] = {0, 0, 0};
    zy_tag_t dir = NULL_TAG, flat = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(part_, U, east, &dir));
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, U, none, &flat));
    const zy_tag_t len = scalar(4);
    int kinds[5] = {1, 2, 3, 4, 0};
    zy_tag_t first[5] = {dir, dir, dir, dir, NULL_TAG}, second[5] = {NULL_TAG, flat, NULL_TAG, flat, NULL_TAG};
    zy_tag_t third[5] = {NULL_TAG, NULL_TAG, len, len, NULL_TAG};
    ZY_SO_spline_t rec{0, 3, 0, 5, kinds, pts, nullptr, first, second, third, {7, -2}};
    zy_tag_t spline = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_spline(U, &rec, &spline));
    ZY_EVAL_p_t e = nullptr;
    ASSERT_EQ(0, ZY_EVAL_initialize(spline, &e));
    zy_bool8_t is_spline = 0;
    ASSERT_EQ(0, ZY_EVAL_is_spline(e, &is_spline));
    EXPECT_TRUE(is_spline);
    double t = 0, on[3];
    ASSERT_EQ(0, ZY_EVAL_evaluate_closest_point(e, xs[2], &t, on));
    ZY_EVAL_free(e);
    expect_near3({2, 0, 0}, on, "through the middle point");

    ZY_SO_spline_t got{};
    ASSERT_EQ(0, ZY_SO_ask_spline(spline, &got));
    EXPECT_EQ(0, got.mode);
    EXPECT_EQ(3, got.degree);
    EXPECT_EQ(0, got.closed);
    ASSERT_EQ(5, got.num_points);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kinds[i], got.point_kinds[i]) << i;
        EXPECT_EQ(pts[i], got.points[i]) << i;
        EXPECT_EQ(first[i], got.first_kind_tags[i]) << i;
        EXPECT_EQ(second[i], got.second_kind_tags[i]) << i;
        EXPECT_EQ(third[i], got.third_kind_tags[i]) << i;
    }
    EXPECT_EQ(nullptr, got.parameters);
    EXPECT_EQ(7, got.options[0]);
    EXPECT_EQ(-2, got.options[1]);
    for (void* a : {(void*)got.point_kinds, (void*)got.points, (void*)got.first_kind_tags, (void*)got.second_kind_tags,
                    (void*)got.third_kind_tags})
        ZY_free(a);

    // Closed, through five points at six parameters: six come back.
    int plain[5] = {0, 0, 0, 0, 0};
    zy_tag_t ring[5] = {point(10, 0, 0), point(0, 10, 0), point(-10, 0, 0), point(0, -10, 0), point(7, -7, 0)};
    double params[6] = {0, 1, 2, 3, 3.5, 4};
    ZY_SO_spline_t closed{1, 3, 1, 5, plain, ring, params, nullptr, nullptr, nullptr, {0, 0}};
    ASSERT_EQ(0, ZY_SO_create_spline(U, &closed, &spline));
    ASSERT_EQ(0, ZY_SO_ask_spline(spline, &got));
    ASSERT_NE(nullptr, got.parameters);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(params[i], got.parameters[i]) << i;
    EXPECT_EQ(1, got.closed);
    for (void* a : {(void*)got.point_kinds, (void*)got.points, (void*)got.parameters, (void*)got.first_kind_tags,
                    (void*)got.second_kind_tags, (void*)got.third_kind_tags})
        ZY_free(a);
}

TEST_F(SmartCurveTest, SplineRecordsOutOfRangeAreRefused) {
    int kinds[2] = {0, 0};
    zy_tag_t pts[2] = {point(0, 0, 0), point(1, 0, 0)}, out = 4242;
    struct Row {
        const char* name;
        int code;
        ZY_SO_spline_t rec;
    };
    const std::vector<Row> rows = {
        {"mode 2", ZY_ERR_ARG_2, {2, 1, 0, 2, kinds, pts, nullptr, nullptr, nullptr, nullptr, {0, 0}}},
        {"degree 0", ZY_ERR_ARG_2, {0, 0, 0, 2, kinds, pts, nullptr, nullptr, nullptr, nullptr, {0, 0}}},
        {"degree 25", ZY_ERR_ARG_2, {0, 25, 0, 2, kinds, pts, nullptr, nullptr, nullptr, nullptr, {0, 0}}},
        {"closed 2", ZY_ERR_ARG_2, {0, 1, 2, 2, kinds, pts, nullptr, nullptr, nullptr, nullptr, {0, 0}}},
        {"one point", ZY_ERR_ARG_2, {0, 1, 0, 1, kinds, pts, nullptr, nullptr, nullptr, nullptr, {0, 0}}},
        {"no kinds", ZY_ERR_ARG_2, {0, 1, 0, 2, nullptr, pts, nullptr, nullptr, nullptr, nullptr, {0, 0}}},
        {"no points", ZY_ERR_ARG_2, {0, 1, 0, 2, kinds, nullptr, nullptr, nullptr, nullptr, nullptr, {0, 0}}},
        {"degree 24 passes the checks, not the fit", 1005309,
         {0, 24, 0, 2, kinds, pts, nullptr, nullptr, nullptr, nullptr, {0, 0}}},
    };
    for (const Row& r : rows) {
        const size_t before = smart_objects();
        ZY_SO_spline_t rec = r.rec;
        EXPECT_EQ(r.code, ZY_SO_create_spline(U, &rec, &out)) << r.name;
        EXPECT_EQ(4242u, out) << r.name;
        EXPECT_EQ(before, smart_objects()) << r.name;
    }
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SO_create_spline(U, nullptr, &out));
    ZY_SO_spline_t ok{0, 1, 0, 2, kinds, pts, nullptr, nullptr, nullptr, nullptr, {0, 0}};
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SO_create_spline(U, &ok, nullptr));
    ZY_SO_spline_t back{};
    EXPECT_EQ(875033, ZY_SO_ask_spline(pts[0], &back));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SO_ask_spline(pts[0], nullptr));
}

// A B-curve through points follows a moved point; its output is checked.
TEST_F(SmartCurveTest, ABCurveFollowsItsPoints) {
    zy_tag_t pts[3] = {point(0, 0, 0), point(5, 5, 0), point(10, 0, 0)}, b = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_bcurve_thru_points(U, 3, pts, nullptr, 2, 0, NULL_TAG, NULL_TAG, 0, 0, &b));
    const double up[3] = {5, 9, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(pts[1], up));
    ZY_EVAL_p_t e = nullptr;
    ASSERT_EQ(0, ZY_EVAL_initialize(b, &e));
    double t = 0, on[3];
    ASSERT_EQ(0, ZY_EVAL_evaluate_closest_point(e, up, &t, on));
    ZY_EVAL_free(e);
    expect_near3({5, 9, 0}, on, "through the moved point");
    zy_tag_t out = 4242;
    EXPECT_EQ(ZY_ERR_ARG_11, ZY_SO_create_bcurve_thru_points(U, 3, pts, nullptr, 2, 0, NULL_TAG, NULL_TAG, 0, 0, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SO_create_bcurve_thru_points(U, 3, nullptr, nullptr, 2, 0, NULL_TAG, NULL_TAG, 0, 0, &out));
    EXPECT_EQ(875143, ZY_SO_create_bcurve_thru_points(U, 1, pts, nullptr, 2, 0, NULL_TAG, NULL_TAG, 0, 0, &out));
    EXPECT_EQ(4242u, out);
}

}  // namespace zyt_so_curve_test
