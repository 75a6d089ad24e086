// Lines and arcs by constraints: the builders against analytic results,
// the record's checks, the data inquiry, the feature that follows its
// inputs through updates, undo and a reopen; and the equality tests of
// lines and arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/feat/feat.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "near.h"
#include "part_fixture.h"
#include "trace_capture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_update.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_curve_line_arc_test {

namespace {
class CurveLineArcTest : public NewPartTest {
protected:
    zy_tag_t line(double x1) {
        ZY_CURVE_line_t l = {{0, 0, 0}, {x1, 2, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t arc(double r, double end, double cx = 1) {
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a = {NULL_TAG, 0.5, end, {cx, 2, 0}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
};
}  // namespace

TEST_F(CurveLineArcTest, EqualWithinTheTolerancesAndDifferentBeyond) {
    const zy_tag_t l = line(3);
    EXPECT_EQ(0, ZY_CURVE_LINE_ARC__is_line_equal(l, line(3)));
    EXPECT_EQ(0, ZY_CURVE_LINE_ARC__is_line_equal(l, line(3 + 1e-12)));
    EXPECT_EQ(1, ZY_CURVE_LINE_ARC__is_line_equal(l, line(3 + 1e-9)));
    const zy_tag_t a = arc(2, 1.5);
    EXPECT_EQ(0, ZY_CURVE_LINE_ARC__is_arc_equal(a, arc(2, 1.5)));
    EXPECT_EQ(0, ZY_CURVE_LINE_ARC__is_arc_equal(a, arc(2 + 1e-11, 1.5)));
    EXPECT_EQ(1, ZY_CURVE_LINE_ARC__is_arc_equal(a, arc(2 + 1e-9, 1.5)));
    EXPECT_EQ(1, ZY_CURVE_LINE_ARC__is_arc_equal(a, arc(2, 1.5 + 1e-9)));
    EXPECT_EQ(1, ZY_CURVE_LINE_ARC__is_arc_equal(a, arc(2, 1.5, 1 + 1e-9)));
    // Curves of another kind, and tags of no curve, give a code.
    EXPECT_EQ(875144, ZY_CURVE_LINE_ARC__is_line_equal(l, a));
    EXPECT_EQ(875144, ZY_CURVE_LINE_ARC__is_arc_equal(a, l));
    EXPECT_EQ(875145, ZY_CURVE_LINE_ARC__is_line_equal(l, NULL_TAG));
    EXPECT_EQ(875145, ZY_CURVE_LINE_ARC__is_arc_equal(part_, a));
}

namespace {
// What a builder's output is: a line (start, end) or an arc (centre,
// radius, start point, sweep), read from the kernel.
struct LineArcShape {
    bool arc = false;
    double start[3] = {0, 0, 0};
    double end[3] = {0, 0, 0};
    double centre[3] = {0, 0, 0};
    double radius = 0;
    double sweep = 0;
};

class CurveLineArcBuildTest : public NewPartTest {
protected:
    zy_tag_t point(double x, double y, double z = 0) {
        const double xyz[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    static zy_tag_t output(zy_tag_t feature) {
        zy_tag_t c = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_ask_line_arc_output(feature, &c));
        return c;
    }
    static LineArcShape shape(zy_tag_t curve) {
        LineArcShape s;
        const KN::Curve c = CURVE_ask_kernel_curve(curve);
        const KN::ConicData d = KN::ask_conic(c);
        KN::evaluate(c, d.range.start, 0, s.start);
        KN::evaluate(c, d.range.end, 0, s.end);
        s.arc = d.kind == KN::curve_circle;
        if (s.arc) {
            std::memcpy(s.centre, d.frame.origin, sizeof s.centre);
            s.radius = d.r1;
            s.sweep = d.range.end - d.range.start;
        }
        return s;
    }
    static bool at(const double* p, double x, double y, double z = 0) {
        return std::fabs(p[0] - x) < 1e-7 && std::fabs(p[1] - y) < 1e-7 && std::fabs(p[2] - z) < 1e-7;
    }
    static std::string str(const double* p) {
        return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
    }
    static FEAT_record* frec(zy_tag_t feature) { return CM_ask_object_of_eid(feature); }
};

// The record's defaults, as the builders start from them.
ZY_CURVE_line_arc_data_t defaults() {
    ZY_CURVE_line_arc_data_t d;
    std::memset(&d, 0, sizeof d);
    d.curve_type = -1;
    for (ZY_CURVE_line_arc_constraint_t& c : d.constraints) {
        c.constraint_type = -1;
        c.help_data.parameter = 0.5;
    }
    d.associative = 1;
    return d;
}

ZY_CURVE_line_arc_help_data_t help_at(double x, double y) {
    ZY_CURVE_line_arc_help_data_t h;
    h.help_type = 2;
    h.help_point[0] = x;
    h.help_point[1] = y;
    h.help_point[2] = 0;
    h.parameter = 0;
    return h;
}
}  // namespace

TEST_F(CurveLineArcBuildTest, BuildersAgainstAnalyticResults) {
    const zy_tag_t p0 = point(0, 0), q = point(10, 0), above = point(0, 10), high = point(1, 2, 3);
    const zy_tag_t left5 = point(-5, 5), right5 = point(5, 5), p63 = point(6, 3), c11 = point(1, 1), p1_10 = point(1, 10);
    const zy_tag_t c05 = point(0, 5), p34 = point(3, 4), top = point(0, 10), bottom = point(0, -10), east = point(10, 0),
                   west = point(-10, 0);
    const zy_tag_t x_axis = seg(-20, 0, 20, 0), y_axis = seg(0, -20, 0, 20), slant = seg(10, 0, 0, 10);
    ZY_CURVE_arc_t ca = {NULL_TAG, 0, 2 * M_PI, {0, 0, 0}, 5};
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &ca.matrix_tag));
    zy_tag_t circle = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&ca, &circle));

    ZY_CURVE_line_arc_help_data_t h_right = help_at(5, 3), h_x = help_at(3, 0.1), h_y = help_at(0.1, 3),
                                  h_in1 = help_at(2.9, 0), h_in2 = help_at(0, 2.9), h_in3 = help_at(5, 5), h_x5 = help_at(5, 0.1);
    ZY_CURVE_line_arc_help_data_p_t two[2] = {&h_x, &h_y};
    ZY_CURVE_line_arc_help_data_p_t three[3] = {&h_in1, &h_in2, &h_in3};
    const double r_in = (20 - std::sqrt(200.0)) / 2;  // the incircle of the right triangle of legs 10
    const double t30[2] = {5 * std::cos(M_PI / 6), 2.5};
    struct Case {
        const char* name;
        std::function<int(zy_tag_t*)> build;
        bool arc;
        std::vector<double> start, end, centre;
        double radius, sweep;  // sweep < 0: not checked
    };
    const std::vector<Case> cases = {
        {"line point point", [&](zy_tag_t* f) { return ZY_CURVE_create_line_point_point(p0, q, nullptr, 0, 1, f); },
         false, {0, 0, 0}, {10, 0, 0}, {}, 0, -1},
        {"line point tangent",
         [&](zy_tag_t* f) { return ZY_CURVE_create_line_point_tangent(above, circle, &h_right, nullptr, 0, 1, f); },
         false, {0, 10, 0}, {t30[0], t30[1], 0}, {}, 0, -1},
        {"line tangent point",
         [&](zy_tag_t* f) { return ZY_CURVE_create_line_tangent_point(circle, above, &h_right, nullptr, 0, 1, f); },
         false, {t30[0], t30[1], 0}, {0, 10, 0}, {}, 0, -1},
        {"line point angle",
         [&](zy_tag_t* f) { return ZY_CURVE_create_line_point_angle(p0, x_axis, 30, nullptr, 0, 1, f); }, false,
         {0, 0, 0}, {100 * std::cos(M_PI / 6), 50, 0}, {}, 0, -1},
        {"line point principal axis",
         [&](zy_tag_t* f) { return ZY_CURVE_create_line_point_principal_axis(high, 1, nullptr, 0, 1, f); }, false,
         {1, 2, 3}, {1, 102, 3}, {}, 0, -1},
        {"arc 3 points over the top",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_3point(east, west, top, nullptr, 0, 1, f); }, true, {10, 0, 0},
         {-10, 0, 0}, {0, 0, 0}, 10, M_PI},
        {"arc 3 points under the bottom",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_3point(east, west, bottom, nullptr, 0, 1, f); }, true,
         {10, 0, 0}, {-10, 0, 0}, {0, 0, 0}, 10, M_PI},
        {"arc point point radius",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_point_point_radius(p0, q, 5, nullptr, 0, 1, f); }, true,
         {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 5, M_PI},
        {"arc point point tangent",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_point_point_tangent(left5, right5, x_axis, nullptr, nullptr, 0, 1, f); },
         true, {-5, 5, 0}, {5, 5, 0}, {0, 5, 0}, 5, M_PI},
        {"arc point tangent point",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_point_tangent_point(left5, x_axis, right5, nullptr, nullptr, 0, 1, f); },
         true, {-5, 5, 0}, {0, 0, 0}, {0, 5, 0}, 5, 1.5 * M_PI},
        {"arc tangent point point",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_tangent_point_point(x_axis, left5, right5, nullptr, nullptr, 0, 1, f); },
         true, {0, 0, 0}, {-5, 5, 0}, {0, 5, 0}, 5, 1.5 * M_PI},
        {"arc point tangent radius",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_point_tangent_radius(top, x_axis, 6.25, &h_x5, nullptr, 0, 1, f); },
         true, {0, 10, 0}, {5, 0, 0}, {5, 6.25, 0}, 6.25, std::acos(-0.6)},
        {"arc tangent tangent radius",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_tangent_tangent_radius(x_axis, y_axis, 3, two, nullptr, 0, 1, f); },
         true, {3, 0, 0}, {0, 3, 0}, {3, 3, 0}, 3, M_PI / 2},
        {"arc point tangent tangent",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_point_tangent_tangent(p63, x_axis, y_axis, two, nullptr, 0, 1, f); },
         true, {6, 3, 0}, {3, 0, 0}, {3, 3, 0}, 3, 1.5 * M_PI},
        {"arc tangent point tangent",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_tangent_point_tangent(x_axis, p63, y_axis, two, nullptr, 0, 1, f); },
         true, {3, 0, 0}, {6, 3, 0}, {3, 3, 0}, 3, 1.5 * M_PI},
        {"arc tangent tangent point",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_tangent_tangent_point(x_axis, y_axis, p63, two, nullptr, 0, 1, f); },
         true, {3, 0, 0}, {0, 3, 0}, {3, 3, 0}, 3, 1.5 * M_PI},
        {"arc 3 tangents (the incircle)",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_3tangent(x_axis, y_axis, slant, three, nullptr, 0, 1, f); }, true,
         {r_in, 0, 0}, {0, r_in, 0}, {r_in, r_in, 0}, r_in, 1.5 * M_PI},
        {"arc centre radius",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_center_radius(c11, 4, p1_10, nullptr, 0, 1, f); }, true,
         {1, 5, 0}, {1, 5, 0}, {1, 1, 0}, 4, 2 * M_PI},
        {"arc centre tangent",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_center_tangent(c05, x_axis, nullptr, nullptr, 0, 1, f); }, true,
         {0, 0, 0}, {0, 0, 0}, {0, 5, 0}, 5, 2 * M_PI},
        {"arc point centre",
         [&](zy_tag_t* f) { return ZY_CURVE_create_arc_point_center(p0, p34, nullptr, 0, 1, f); }, true, {3, 4, 0},
         {3, 4, 0}, {0, 0, 0}, 5, 2 * M_PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, c.build(&f));
        const zy_tag_t out = output(f);
        ASSERT_NE(NULL_TAG, out);
        const LineArcShape s = shape(out);
        EXPECT_EQ(c.arc, s.arc);
        EXPECT_TRUE(at(s.start, c.start[0], c.start[1], c.start[2])) << str(s.start);
        EXPECT_TRUE(at(s.end, c.end[0], c.end[1], c.end[2])) << str(s.end);
        if (c.arc) {
            EXPECT_TRUE(at(s.centre, c.centre[0], c.centre[1], c.centre[2])) << str(s.centre);
            EXPECT_NEAR(c.radius, s.radius, 1e-7);
            if (c.sweep >= 0) { EXPECT_NEAR(c.sweep, s.sweep, 1e-7); }
        }
    }
    // A builder reaches the creation through its export: both are traced.
    zy_tag_t traced_feature = NULL_TAG;
    const std::string log = zytest::traced(
        [&] { EXPECT_EQ(0, ZY_CURVE_create_line_point_point(p0, q, nullptr, 0, 1, &traced_feature)); });
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_CURVE_create_line_point_point")) << log;
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_CURVE_create_line_arc")) << log;
    // The three-point arc under the bottom runs through (0, -10).
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc_3point(east, west, bottom, nullptr, 0, 1, &f));
    const KN::Curve k = CURVE_ask_kernel_curve(output(f));
    const KN::Range r = KN::ask_range(k);
    double mid[3];
    KN::evaluate(k, 0.5 * (r.start + r.end), 0, mid);
    EXPECT_TRUE(at(mid, 0, -10)) << str(mid);
}

TEST_F(CurveLineArcBuildTest, LimitsByValueAndByObject) {
    const zy_tag_t p0 = point(0, 0), q = point(10, 0), wall = seg(4, -5, 4, 5);
    ZY_CURVE_line_arc_limit_t start = {1, 2.0, NULL_TAG, {0, {0, 0, 0}, 0}};
    ZY_CURVE_line_arc_limit_t end = {2, 0, wall, {2, {4, 0, 0}, 0}};
    ZY_CURVE_line_arc_limit_p_t limits[2] = {&start, &end};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line_point_point(p0, q, limits, 0, 1, &f));
    LineArcShape s = shape(output(f));
    EXPECT_TRUE(at(s.start, 2, 0)) << str(s.start);
    EXPECT_TRUE(at(s.end, 4, 0)) << str(s.end);
    // A null element keeps the default.
    ZY_CURVE_line_arc_limit_p_t only_end[2] = {nullptr, &end};
    ASSERT_EQ(0, ZY_CURVE_create_line_point_point(p0, q, only_end, 0, 1, &f));
    s = shape(output(f));
    EXPECT_TRUE(at(s.start, 0, 0)) << str(s.start);
    EXPECT_TRUE(at(s.end, 4, 0)) << str(s.end);
}

TEST_F(CurveLineArcBuildTest, BadArgumentsLeaveTheModelAsItWas) {
    const zy_tag_t p0 = point(0, 0), q = point(10, 0), r = point(20, 0), l = seg(0, 5, 10, 5);
    ZY_CURVE_line_arc_limit_t no_object = {2, 0, NULL_TAG, {0, {0, 0, 0}, 0}};
    ZY_CURVE_line_arc_limit_p_t bad[2] = {nullptr, &no_object};
    ZY_CURVE_line_arc_help_data_p_t two[2] = {nullptr, nullptr};
    const size_t objects = OM_ask_part_objects(part_).size();
    int marks = 0;
    ZY_UNDO_ask_number_of_marks(2, &marks);
    zy_tag_t f = NULL_TAG;
    struct Row {
        const char* name;
        int want;
        std::function<int()> call;
    };
    const ZY_CURVE_line_arc_data_t d = defaults();
    const std::vector<Row> rows = {
        {"point1 null", 1105004, [&] { return ZY_CURVE_create_line_point_point(0, q, nullptr, 0, 1, &f); }},
        {"point2 null", 1105005, [&] { return ZY_CURVE_create_line_point_point(p0, 0, nullptr, 0, 1, &f); }},
        {"limit by object without one", 1105006, [&] { return ZY_CURVE_create_line_point_point(p0, q, bad, 0, 1, &f); }},
        {"limit checked after the objects", 1105005, [&] { return ZY_CURVE_create_line_point_point(p0, 0, bad, 0, 1, &f); }},
        {"axis 3", 1105005, [&] { return ZY_CURVE_create_line_point_principal_axis(p0, 3, nullptr, 0, 1, &f); }},
        {"axis -1", 1105005, [&] { return ZY_CURVE_create_line_point_principal_axis(p0, -1, nullptr, 0, 1, &f); }},
        {"axis with a bad limit", 1105006, [&] { return ZY_CURVE_create_line_point_principal_axis(p0, 0, bad, 0, 1, &f); }},
        {"point centre both null", 1105004, [&] { return ZY_CURVE_create_arc_point_center(0, 0, nullptr, 0, 1, &f); }},
        {"point centre first null", 1105005, [&] { return ZY_CURVE_create_arc_point_center(0, q, nullptr, 0, 1, &f); }},
        {"third point null", 1105006, [&] { return ZY_CURVE_create_arc_3point(p0, q, 0, nullptr, 0, 1, &f); }},
        {"centre radius point null", 1105006, [&] { return ZY_CURVE_create_arc_center_radius(p0, 3, 0, nullptr, 0, 1, &f); }},
        {"three tangents, third null", 1105006, [&] { return ZY_CURVE_create_arc_3tangent(l, l, 0, nullptr, nullptr, 0, 1, &f); }},
        {"collinear points", 875455, [&] { return ZY_CURVE_create_arc_3point(p0, q, r, nullptr, 0, 1, &f); }},
        {"coincident points", 875455, [&] { return ZY_CURVE_create_line_point_point(p0, p0, nullptr, 0, 1, &f); }},
        {"radius too small", 875455, [&] { return ZY_CURVE_create_arc_point_point_radius(p0, q, 2, nullptr, 0, 1, &f); }},
        {"radius not finite", 875143, [&] { return ZY_CURVE_create_arc_point_point_radius(p0, q, NAN, nullptr, 0, 1, &f); }},
        {"limit not finite", 875143, [&] {
             ZY_CURVE_line_arc_limit_t nan_end = {1, NAN, NULL_TAG, {0, {0, 0, 0}, 0}};
             ZY_CURVE_line_arc_limit_p_t lim[2] = {nullptr, &nan_end};
             return ZY_CURVE_create_line_point_point(p0, q, lim, 0, 1, &f);
         }},
        {"help point not finite", 875143, [&] {
             ZY_CURVE_line_arc_help_data_t h = {2, {NAN, 0, 0}, 0};
             return ZY_CURVE_create_line_point_tangent(p0, l, &h, nullptr, 0, 1, &f);
         }},
        {"a line as a point", 875144, [&] { return ZY_CURVE_create_line_point_point(l, q, nullptr, 0, 1, &f); }},
        {"a point as a tangent", 875145, [&] { return ZY_CURVE_create_arc_tangent_tangent_radius(p0, l, 3, two, nullptr, 0, 1, &f); }},
        {"a line as support", 875453, [&] { return ZY_CURVE_create_line_point_point(p0, q, nullptr, l, 1, &f); }},
        {"a deleted tag", 671256, [&] {
             const zy_tag_t gone = point(7, 7);
             ZY_OBJ_delete_object(gone);
             return ZY_CURVE_create_line_point_point(gone, q, nullptr, 0, 1, &f);
         }},
        {"record null", 1105004, [&] { return ZY_CURVE_create_line_arc(nullptr, &f); }},
        {"curve type unset", 875452, [&] { return ZY_CURVE_create_line_arc(&d, &f); }},
        {"arc subtype 2", 875452, [&] {
             ZY_CURVE_line_arc_data_t e = d;
             e.curve_type = 1;
             e.arc_subtype = 2;
             return ZY_CURVE_create_line_arc(&e, &f);
         }},
        {"constraint unset", 875002, [&] {
             ZY_CURVE_line_arc_data_t e = d;
             e.curve_type = 0;
             return ZY_CURVE_create_line_arc(&e, &f);
         }},
        {"constraint type 8", 875002, [&] {
             ZY_CURVE_line_arc_data_t e = d;
             e.curve_type = 0;
             e.constraints[0].constraint_type = 0;
             e.constraints[0].object = p0;
             e.constraints[1].constraint_type = 8;
             return ZY_CURVE_create_line_arc(&e, &f);
         }},
        {"limit type 3", 875454, [&] {
             ZY_CURVE_line_arc_data_t e = d;
             e.curve_type = 0;
             e.constraints[0].constraint_type = 0;
             e.constraints[0].object = p0;
             e.constraints[1].constraint_type = 0;
             e.constraints[1].object = q;
             e.constraints[1].point_role = 1;
             e.end_limit.limit_type = 3;
             return ZY_CURVE_create_line_arc(&e, &f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        f = NULL_TAG;
        EXPECT_EQ(row.want, row.call());
        EXPECT_EQ(NULL_TAG, f);
    }
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    int marks_after = 0;
    ZY_UNDO_ask_number_of_marks(2, &marks_after);
    EXPECT_EQ(marks, marks_after);
    EXPECT_TRUE(FEAT_ask_features(part_).empty());
}

TEST_F(CurveLineArcBuildTest, TheRecordsOwnRulesAndTheDataInquiry) {
    const zy_tag_t p0 = point(0, 0), above = point(0, 10), q = point(10, 0);
    ZY_CURVE_arc_t ca = {NULL_TAG, 0, 2 * M_PI, {0, 0, 0}, 5};
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &ca.matrix_tag));
    zy_tag_t circle = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&ca, &circle));
    ZY_CURVE_line_arc_help_data_t h = help_at(5, 3);

    // A line ignores a third constraint, even one of no known type.
    ZY_CURVE_line_arc_data_t d = defaults();
    d.curve_type = 0;
    d.constraints[0] = {0, 0, p0, 0, {0, {0, 0, 0}, 0.5}};
    d.constraints[1] = {0, 1, q, 0, {0, {0, 0, 0}, 0.5}};
    d.constraints[2].constraint_type = 42;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line_arc(&d, &f));
    // An arc about a centre ignores its third constraint without a radius
    // among the first two, and uses it with one.
    ZY_CURVE_line_arc_data_t c = d;
    c.curve_type = 1;
    c.arc_subtype = 1;
    c.constraints[0] = {0, 3, p0, 0, {0, {0, 0, 0}, 0.5}};
    c.constraints[1] = {0, 0, q, 0, {0, {0, 0, 0}, 0.5}};
    ASSERT_EQ(0, ZY_CURVE_create_line_arc(&c, &f));
    EXPECT_NEAR(10, shape(output(f)).radius, 1e-9);
    c.constraints[1] = {7, 0, NULL_TAG, 4, {0, {0, 0, 0}, 0.5}};
    c.constraints[2] = {0, 0, q, 0, {0, {0, 0, 0}, 0.5}};
    ASSERT_EQ(0, ZY_CURVE_create_line_arc(&c, &f));
    LineArcShape s = shape(output(f));
    EXPECT_NEAR(4, s.radius, 1e-9);
    EXPECT_TRUE(at(s.start, 4, 0)) << str(s.start);

    // A tangent of role 1 makes two host constraints and is reported once;
    // the third record constraint is left as the caller had it.
    ASSERT_EQ(0, ZY_CURVE_create_line_point_tangent(above, circle, &h, nullptr, 0, 1, &f));
    ZY_CURVE_line_arc_data_t back;
    std::memset(&back, 0x5a, sizeof back);
    back.constraints[2].constraint_type = 99;
    ASSERT_EQ(0, ZY_CURVE_ask_line_arc_data(f, &back));
    EXPECT_EQ(0, back.curve_type);
    EXPECT_EQ(0, back.constraints[0].constraint_type);
    EXPECT_EQ(0, back.constraints[0].point_role);
    double xyz[3];
    ASSERT_TRUE(SO_ask_point(back.constraints[0].object, xyz));  // the extracted point follows `above`
    EXPECT_TRUE(at(xyz, 0, 10));
    EXPECT_TRUE(SO_is_so(back.constraints[0].object));
    EXPECT_EQ(1, back.constraints[1].constraint_type);
    EXPECT_EQ(1, back.constraints[1].point_role);
    EXPECT_EQ(circle, back.constraints[1].object);
    EXPECT_EQ(2, back.constraints[1].help_data.help_type);
    EXPECT_NEAR(5, back.constraints[1].help_data.help_point[0], 1e-12);
    EXPECT_EQ(99, back.constraints[2].constraint_type);
    EXPECT_EQ(1, back.start_limit.limit_type);
    EXPECT_EQ(0, back.end_limit.limit_type);
    EXPECT_EQ(NULL_TAG, back.support_plane);
    EXPECT_EQ(1, back.associative);
    // The record read back builds the same line (edit).
    const zy_tag_t out = output(f);
    const LineArcShape before = shape(out);
    ASSERT_EQ(0, ZY_CURVE_edit_line_arc(f, &back));
    EXPECT_EQ(out, output(f));
    const LineArcShape after = shape(out);
    EXPECT_TRUE(at(after.end, before.end[0], before.end[1], before.end[2])) << str(after.end);

    // Inquiries of other tags.
    zy_tag_t curve = NULL_TAG;
    EXPECT_EQ(1105004, ZY_CURVE_ask_line_arc_data(p0, &back));
    EXPECT_EQ(1105004, ZY_CURVE_ask_line_arc_output(NULL_TAG, &curve));
    EXPECT_EQ(875004, ZY_CURVE_edit_line_arc(p0, &back));
}

TEST_F(CurveLineArcBuildTest, TheArcFollowsItsInputsThroughUpdateUndoAndReopen) {
    const zy_tag_t x_axis = seg(-20, 0, 20, 0), y_axis = seg(0, -20, 0, 20), slant = seg(10, 0, 0, 10);
    ZY_CURVE_line_arc_help_data_t h1 = help_at(2.9, 0), h2 = help_at(0, 2.9), h3 = help_at(5, 5);
    ZY_CURVE_line_arc_help_data_p_t three[3] = {&h1, &h2, &h3};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc_3tangent(x_axis, y_axis, slant, three, nullptr, 0, 1, &f));
    const zy_tag_t arc = output(f);
    auto incircle = [](double legs) { return (2 * legs - std::sqrt(2 * legs * legs)) / 2; };
    EXPECT_NEAR(incircle(10), shape(arc).radius, 1e-9);

    // The feature's type, object and body: an arc on no body.
    char* type = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_type(f, &type));
    EXPECT_STREQ("ARC", type);
    ZY_free(type);
    zy_tag_t body = 1;
    EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    EXPECT_EQ(NULL_TAG, body);
    int n = 0;
    zy_tag_t* objs = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_object(f, &n, &objs));
    ASSERT_EQ(1, n);
    EXPECT_EQ(arc, objs[0]);
    ZY_free(objs);
    // The slant line moves out: the arc is solved again, its tag kept.
    ZY_CURVE_line_t moved = {{20, 0, 0}, {0, 20, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(slant, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(arc, output(f));
    EXPECT_NEAR(incircle(20), shape(arc).radius, 1e-7);

    // The parents are the features of the inputs: plain curves have none;
    // an arc tangent to this arc's output has this one.
    zy_tag_t g = NULL_TAG;
    const zy_tag_t centre = point(incircle(20), incircle(20));
    ASSERT_EQ(0, ZY_CURVE_create_arc_center_tangent(centre, arc, nullptr, nullptr, 0, 1, &g));
    EXPECT_EQ(std::vector<tag_t>{f}, FEAT_ask_parents(*frec(g)));

    // Deleted input: the feature fails with its code, reported as any
    // feature's failure (under the option that goes on; the default option
    // refuses the update with the code); undo brings both back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before delete", &mark));
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    ASSERT_EQ(0, ZY_OBJ_delete_object(slant));
    ASSERT_EQ(671256, ZY_MODL_update());
    EXPECT_EQ(TRX::feature_failed, frec(f)->status);
    EXPECT_EQ(671256, frec(f)->status_code);
    EXPECT_EQ(671256, ZY_MODL_update_all_features());
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(TRX::feature_built, frec(f)->status);
    EXPECT_NEAR(incircle(20), shape(arc).radius, 1e-7);

    // A feature that is not associative keeps its curve when an input moves.
    zy_tag_t fixed = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc_3tangent(x_axis, y_axis, slant, three, nullptr, 0, 0, &fixed));
    const double fixed_radius = shape(output(fixed)).radius;
    ZY_CURVE_line_t further = {{30, 0, 0}, {0, 30, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(slant, &further));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(incircle(30), shape(arc).radius, 1e-7);
    EXPECT_EQ(fixed_radius, shape(output(fixed)).radius);
    zy_list_p_t gone = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&gone));
    ASSERT_EQ(0, ZY_MODL_put_list_item(gone, fixed));
    ASSERT_EQ(0, ZY_MODL_delete_feature(gone));
    ZY_MODL_delete_list(&gone);
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(slant, &moved));
    ASSERT_EQ(0, ZY_MODL_update());

    // After a reopen the feature still follows.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<FEAT_record*> feats = FEAT_ask_features(part_);
    ASSERT_EQ(2u, feats.size());
    const zy_tag_t f2 = feats[0]->Tag();
    const zy_tag_t arc2 = output(f2);
    EXPECT_NEAR(incircle(20), shape(arc2).radius, 1e-7);
    const zy_tag_t slant2 = frec(f2)->inputs[2].object;
    ZY_CURVE_line_t back = {{10, 0, 0}, {0, 10, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(slant2, &back));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(arc2, output(f2));
    EXPECT_NEAR(incircle(10), shape(arc2).radius, 1e-7);
    // Deleting the feature deletes its output (and the arc tangent to it).
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, f2));
    ASSERT_EQ(0, ZY_MODL_delete_feature(list));
    ZY_MODL_delete_list(&list);
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(arc2));
    EXPECT_TRUE(FEAT_ask_features(part_).empty());
}

// A three-point circle whose points become collinear fails its update
// with the code its creation gives (the update is taken back); the points
// apart again, it is built anew.
TEST_F(CurveLineArcBuildTest, ThreePointArcFailsWhenItsPointsBecomeCollinear) {
    const zy_tag_t a = point(-10, 0), b = point(0, 10), c = point(10, 0);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc_3point(a, c, b, nullptr, 0, 1, &f));
    const zy_tag_t arc = output(f);
    EXPECT_NEAR(10, shape(arc).radius, 1e-9);
    const double flat[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(b, flat));
    EXPECT_EQ(875455, ZY_MODL_update());
    EXPECT_NEAR(10, shape(arc).radius, 1e-9);  // the update taken back
    const double up[3] = {0, 5, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(b, up));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(TRX::feature_built, frec(f)->status);
    EXPECT_NEAR(12.5, shape(arc).radius, 1e-9);  // centre (0, -7.5)
    EXPECT_TRUE(at(shape(arc).centre, 0, -7.5));
}

// The points an arc extracts from its point inputs go with its feature,
// and come back with it on undo.
TEST_F(CurveLineArcBuildTest, ExtractedPointsGoWithTheirFeature) {
    const zy_tag_t a = point(-10, 0), b = point(0, 10), c = point(10, 0);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc_3point(a, c, b, nullptr, 0, 1, &f));
    std::vector<tag_t> extracted;
    for (tag_t t : OM_ask_part_objects(part_))
        if (OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(t))) extracted.push_back(t);
    ASSERT_EQ(3u, extracted.size());
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before delete", &mark));
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, f));
    ASSERT_EQ(0, ZY_MODL_delete_feature(list));
    ZY_MODL_delete_list(&list);
    for (tag_t t : extracted) EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(t)) << t;
    for (tag_t t : OM_ask_part_objects(part_)) EXPECT_EQ(nullptr, OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(t)));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    for (tag_t t : extracted) EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(t)) << t;
    EXPECT_NE(nullptr, frec(f));
}

TEST_F(CurveLineArcBuildTest, AnArcOnABlocksFaceFollowsItsHeight) {
    double corner[3] = {0, 0, 0};
    char l[] = "10", w[] = "10", h[] = "h=5";
    char* sizes[3] = {l, w, h};
    zy_tag_t block = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &block));
    zy_tag_t top = NULL_TAG;
    for (tag_t face : TOPO_ask_feature_faces(block)) {
        const std::string name = TOPO_ask_name(face);
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ":top") == 0) top = face;
    }
    ASSERT_NE(NULL_TAG, top);
    const zy_tag_t a = point(2, 5, 5), b = point(8, 5, 5), c = point(5, 8, 5);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc_3point(a, b, c, nullptr, top, 1, &f));
    const zy_tag_t arc = output(f);
    EXPECT_NEAR(5, shape(arc).centre[2], 1e-9);
    ASSERT_EQ(0, ZY_MODL_edit_exp("h=8"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(arc, output(f));
    const LineArcShape s = shape(arc);
    EXPECT_TRUE(at(s.centre, 5, 5, 8)) << str(s.centre);
    EXPECT_NEAR(3, s.radius, 1e-9);
    ZY_CURVE_line_arc_data_t back;
    std::memset(&back, 0, sizeof back);
    ASSERT_EQ(0, ZY_CURVE_ask_line_arc_data(f, &back));
    EXPECT_EQ(top, back.support_plane);
}

}  // namespace zyt_curve_line_arc_test
