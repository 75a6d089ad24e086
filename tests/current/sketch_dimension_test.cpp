// Sketch dimensions through the interface: each kind drives its geometry to
// the value of its expression, a reference dimension only measures, one
// that over-constrains is refused with nothing made, the codes of the
// creators and of the deletion, an extrusion that follows a dimension's
// edit in one update, save and reopen, and undo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/annot/annot_dimension.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/om/om.h"
#include "host/sketch/sketch.h"
#include "host/update/update.h"
#include "sketch_fixture.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_sweep.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_sket.h"
#include "zy_undo.h"

namespace zyt_sketch_dimension_test {

namespace {

class SketchDimensionTest : public SketchPartTest {
protected:
    static ZY_SKET_dim_object_t at(zy_tag_t object, int kind = 1, int value = 0) { return {object, kind, value}; }
    // A dimension's expression set to `value` (its formula by its name).
    static void set_value(zy_tag_t dimension, double value) {
        const tag_t exp = SKET_ask_exp_of_dim(dimension);
        ASSERT_NE(NULL_TAG, exp);
        char* text = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exp, &text));
        std::string edit(text, std::strchr(text, '='));
        ZY_free(text);
        edit += "=" + std::to_string(value);
        ASSERT_EQ(0, ZY_MODL_edit_exp(edit.c_str()));
    }
    static double exp_value(zy_tag_t dimension) {
        double v = 0;
        EXPECT_EQ(0, ZY_MODL_ask_exp_tag_value(SKET_ask_exp_of_dim(dimension), &v));
        return v;
    }
    static double length(zy_tag_t line) {
        ZY_CURVE_line_t l;
        EXPECT_EQ(0, ZY_CURVE_ask_line_data(line, &l));
        return std::hypot(l.end_point[0] - l.start_point[0], l.end_point[1] - l.start_point[1]);
    }
    zy_tag_t fix(zy_tag_t s, zy_tag_t object, int vertex) {
        ZY_SKET_con_geom_t g = geom(object, vertex);
        zy_tag_t c = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_create_fixed_constraint(s, &g, &c));
        return c;
    }
    zy_tag_t arc(zy_tag_t s, double cx, double cy, double r, double a0, double a1) {
        ZY_CURVE_arc_t a;
        std::memset(&a, 0, sizeof a);
        a.arc_center[0] = cx;
        a.arc_center[1] = cy;
        a.radius = r;
        a.start_angle = a0;
        a.end_angle = a1;
        a.matrix_tag = abs_matrix();
        zy_tag_t out = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_create_arc(s, &a, &out));
        return out;
    }
    zy_tag_t abs_matrix() {
        const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_CSYS_create_matrix(rows, &m));
        return m;
    }
    static constexpr double kOrigin[3] = {0, -5, 0};
    // A geometric constraint of the sketch.
    static zy_tag_t cons_of(zy_tag_t s) {
        for (tag_t c : SKET_ask_constraints(s))
            if (!SKET_ask_dim_of_con(c)) return c;
        return NULL_TAG;
    }
};

// Each kind, made on a small sketch and then set to a new value, holds its
// geometry there after the sketch's update.
TEST_F(SketchDimensionTest, EachKindDrivesItsGeometryToItsValue) {
    // A line's length, its start fixed: 50.
    {
        const zy_tag_t s = xy_sketch("LEN");
        const zy_tag_t l = line(s, 0, 0, 10, 0);
        fix(s, l, 1);
        const ZY_SKET_dim_object_t a = at(l, 1, 0), b = at(l, 1, 1);
        zy_tag_t d = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_parallel_dim, &a, &b, kOrigin, &d));
        EXPECT_DOUBLE_EQ(10, exp_value(d));
        EXPECT_DOUBLE_EQ(10, DIM_ask_value(d));
        set_value(d, 50);
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        EXPECT_NEAR(50, length(l), 1e-9);
        EXPECT_NEAR(50, DIM_ask_value(d), 1e-9);
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
    // A radius, the centre fixed: 8 (object 2 may be null).
    {
        const zy_tag_t s = xy_sketch("RAD");
        const zy_tag_t a = arc(s, 3, 3, 2, 0, 2);
        fix(s, a, 3);
        const ZY_SKET_dim_object_t r = at(a, 3, 0);
        zy_tag_t d = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_radius_dim, &r, nullptr, kOrigin, &d));
        set_value(d, 8);
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        double radius = 0;
        const std::vector<double> c = centre(a, &radius);
        EXPECT_NEAR(8, radius, 1e-9);
        EXPECT_NEAR(3, c[0], 1e-9);
        EXPECT_NEAR(3, c[1], 1e-9);
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
    // A rectangle's perimeter with equal sides, a corner fixed: 100, each 25.
    {
        const zy_tag_t s = xy_sketch("PER");
        const double c1[3] = {0, 0, 0}, c2[3] = {30, 10, 0};
        zy_tag_t lines[4], cons[8];
        ASSERT_EQ(0, ZY_SKET_create_rectangle(s, c1, c2, lines, cons));
        fix(s, lines[0], 1);
        const ZY_SKET_con_geom_t g1 = geom(lines[0]), g2 = geom(lines[1]);
        zy_tag_t eq = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_create_equal_length_constraint(s, &g1, &g2, &eq));
        ZY_SKET_dim_object_t sides[4];
        for (int i = 0; i < 4; ++i) sides[i] = at(lines[i], 3, 0);
        zy_tag_t p = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_create_perimeter_dimension(s, 4, sides, kOrigin, &p));
        ASSERT_NE(NULL_TAG, p);
        const tag_t d = SKET_ask_dim_of_con(p);
        EXPECT_NEAR(80, DIM_ask_value(d), 1e-9);
        set_value(d, 100);
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        for (zy_tag_t l : lines) EXPECT_NEAR(25, length(l), 1e-9);
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
    // An angle between two lines from one point, each start fixed and each
    // length held (the first is horizontal): 30 degrees.
    {
        const zy_tag_t s = xy_sketch("ANG");
        const zy_tag_t a = line(s, 0, 0, 10, 0);
        const zy_tag_t b = line(s, 0, 0, 6, 8);
        fix(s, a, 1);
        fix(s, b, 1);
        for (zy_tag_t held : {a, b}) {
            const ZY_SKET_con_geom_t g = geom(held);
            zy_tag_t k = NULL_TAG;
            ASSERT_EQ(0, ZY_SKET_create_constant_length_constraint(s, &g, &k));
        }
        const ZY_SKET_dim_object_t da = at(a), db = at(b);
        zy_tag_t d = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_angular_dim, &da, &db, kOrigin, &d));
        EXPECT_NEAR(std::atan2(8, 6) * 180 / M_PI, exp_value(d), 1e-9);
        set_value(d, 30);
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        const std::vector<double> e = ends(b);
        EXPECT_NEAR(10 * std::cos(M_PI / 6), e[3], 1e-9);
        EXPECT_NEAR(10 * std::sin(M_PI / 6), e[4], 1e-9);
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
}

// What each type measures, by the association kinds it takes: its value as
// made; a pair the type does not take is refused with nothing made.
TEST_F(SketchDimensionTest, EachTypeAndAssociationMeasuresWhatItNames) {
    const zy_tag_t s = xy_sketch();
    const zy_tag_t l = line(s, 1, 1, 7, 9);   // length 10
    const zy_tag_t a = arc(s, 20, 0, 3, 0, 2);
    const zy_tag_t h = line(s, 0, -4, 10, -4);  // horizontal
    double p[3] = {4, 30, 0};
    zy_tag_t pt = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_point(s, p, &pt));
    struct Row {
        const char* what;
        ZY_SKET_con_type_t type;
        ZY_SKET_dim_object_t o1, o2;
        int code;
        double value;
    };
    const std::vector<Row> rows = {
        {"radius of an arc", ZY_SKET_radius_dim, at(a, 3), at(NULL_TAG), 0, 3},
        {"diameter of an arc by its centre", ZY_SKET_diameter_dim, at(a, 2), at(NULL_TAG), 0, 6},
        {"horizontal between a line's ends", ZY_SKET_horizontal_dim, at(l, 1, 0), at(l, 1, 1), 0, 6},
        {"vertical between a line's ends", ZY_SKET_vertical_dim, at(l, 1, 0), at(l, 1, 1), 0, 8},
        {"distance of a point and a centre", ZY_SKET_parallel_dim, at(pt), at(a, 2), 0, std::hypot(16, 30)},
        {"point from a line", ZY_SKET_perpendicular_dim, at(h), at(pt), 0, 34},
        {"line handed second", ZY_SKET_perpendicular_dim, at(pt), at(h, 3), 0, 34},
        {"angle of two lines", ZY_SKET_angular_dim, at(h), at(l), 0, std::atan2(8, 6) * 180 / M_PI},
        {"radius of a line", ZY_SKET_radius_dim, at(l, 3), at(NULL_TAG), 875033, 0},
        {"distance to a whole line", ZY_SKET_parallel_dim, at(pt), at(l, 3), 875033, 0},
        {"angle of a line and an arc", ZY_SKET_angular_dim, at(h), at(a, 3), 875033, 0},
        {"association kind 0", ZY_SKET_parallel_dim, at(pt, 0), at(a, 2), 910007, 0},
        {"association kind 6", ZY_SKET_parallel_dim, at(pt), at(a, 6), 910007, 0},
        {"a spline's point on a line", ZY_SKET_parallel_dim, at(pt), at(l, 4, 1), 910006, 0},
        {"a conic's anchor of an arc", ZY_SKET_parallel_dim, at(pt), at(a, 5), 875033, 0},
        {"no such type", static_cast<ZY_SKET_con_type_t>(5), at(pt), at(a, 2), 910002, 0},
        {"a perimeter through this creator", ZY_SKET_perimeter_dim, at(l, 3), at(h, 3), 910002, 0},
    };
    for (const Row& r : rows) {
        const size_t dims = SKET_ask_dims(s).size(), cons = SKET_ask_constraints(s).size();
        const size_t exps = EXP::ask_exps(part_).size();
        zy_tag_t d = NULL_TAG;
        const ZY_SKET_dim_object_t o2 = r.o2;
        EXPECT_EQ(r.code, ZY_SKET_create_dimension(s, r.type, &r.o1, r.o2.object ? &o2 : nullptr, kOrigin, &d))
            << r.what;
        if (r.code == 0) {
            ASSERT_NE(NULL_TAG, d) << r.what;
            EXPECT_NEAR(r.value, DIM_ask_value(d), 1e-9) << r.what;
            EXPECT_NEAR(r.value, exp_value(d), 1e-9) << r.what;
            int type = 0, subtype = 0;
            ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(d, &type, &subtype));
            EXPECT_EQ(26, type) << r.what;
            EXPECT_EQ(SKET_dim_subtype_of_type(r.type), subtype) << r.what;
            // Deleted again, with its constraint and expression.
            ASSERT_EQ(0, ZY_SKET_delete_dimensions(1, &d)) << r.what;
        } else {
            EXPECT_EQ(NULL_TAG, d) << r.what;
        }
        EXPECT_EQ(dims, SKET_ask_dims(s).size()) << r.what;
        EXPECT_EQ(cons, SKET_ask_constraints(s).size()) << r.what;
        EXPECT_EQ(exps, EXP::ask_exps(part_).size()) << r.what;
    }
}

// A reference dimension moves nothing and follows what it measures; one
// that would over-constrain the sketch is refused and adds nothing.
TEST_F(SketchDimensionTest, AReferenceMeasuresAndAnOverConstrainingOneIsRefused) {
    const zy_tag_t s = xy_sketch();
    const zy_tag_t l = line(s, 0, 0, 10, 0);  // held horizontal
    fix(s, l, 1);
    const ZY_SKET_dim_object_t a = at(l, 1, 0), b = at(l, 1, 1);
    zy_tag_t reference = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_parallel_dim, &a, &b, kOrigin, &reference));
    ASSERT_EQ(0, ZY_SKET_set_reference_status(s, reference, 0));
    set_value(reference, 50);
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    EXPECT_NEAR(10, length(l), 1e-12);
    EXPECT_NEAR(10, DIM_ask_value(reference), 1e-12);
    // A driving horizontal distance takes the line's one free degree; the
    // reference follows what it drives.
    zy_tag_t driving = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_horizontal_dim, &a, &b, kOrigin, &driving));
    set_value(driving, 20);
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    EXPECT_NEAR(20, length(l), 1e-9);
    EXPECT_NEAR(20, DIM_ask_value(reference), 1e-9);
    int status = -1, count = -1;
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(s, &status, &count));
    EXPECT_EQ(ZY_SKET_status_solved, status);
    // Nothing is free now: a driving length, or the reference made driving
    // again, depends on what holds the line.
    const size_t dims = SKET_ask_dims(s).size(), cons = SKET_ask_constraints(s).size();
    const size_t exps = EXP::ask_exps(part_).size(), annotations = objects_of_type(26).size();
    zy_tag_t more = NULL_TAG;
    EXPECT_EQ(910023, ZY_SKET_create_dimension(s, ZY_SKET_parallel_dim, &a, &b, kOrigin, &more));
    EXPECT_EQ(NULL_TAG, more);
    ZY_SKET_dim_object_t both[2] = {a, b};
    EXPECT_EQ(910023, ZY_SKET_create_dimensional_constraint(s, ZY_SKET_vertical_dim, 2, both, kOrigin, &more));
    EXPECT_EQ(NULL_TAG, more);
    EXPECT_EQ(dims, SKET_ask_dims(s).size());
    EXPECT_EQ(cons, SKET_ask_constraints(s).size());
    EXPECT_EQ(exps, EXP::ask_exps(part_).size());
    EXPECT_EQ(annotations, objects_of_type(26).size());
    // The dimensional constraint creator gives the constraint of its dimension.
    const zy_tag_t free_line = line(s, 0, 20, 4, 23);
    ZY_SKET_dim_object_t ends2[2] = {at(free_line, 1, 0), at(free_line, 1, 1)};
    zy_tag_t con = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_dimensional_constraint(s, ZY_SKET_parallel_dim, 1, ends2, kOrigin, &con));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(con, &type, &subtype));
    EXPECT_EQ(243, type);
    EXPECT_NEAR(5, DIM_ask_value(SKET_ask_dim_of_con(con)), 1e-12);
}

// The creators' and the deletion's codes, each with nothing made or deleted.
TEST_F(SketchDimensionTest, BadInputGetsItsCodeAndChangesNothing) {
    const zy_tag_t other = xy_sketch("OTHER");
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    const zy_tag_t s = xy_sketch();
    const zy_tag_t l = line(s, 0, 0, 10, 0);
    const zy_tag_t a = arc(s, 20, 0, 3, 0, 2);
    std::vector<ZY_CURVE_pt_slope_crvatr_t> pts(3);
    for (size_t i = 0; i < pts.size(); ++i) {
        std::memset(&pts[i], 0, sizeof pts[i]);
        pts[i].point[0] = 5.0 * i;
        pts[i].point[1] = i == 1 ? 3 : 0;
        pts[i].slope_type = -1;
        pts[i].crvatr_type = -1;
    }
    zy_tag_t sp = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_spline_thru_pts(2, 0, 3, pts.data(), nullptr, 1, &sp));
    ASSERT_EQ(0, ZY_SKET_add_objects(s, 1, &sp));
    const ZY_SKET_dim_object_t o1 = at(l, 1, 0), o2 = at(l, 1, 1);
    zy_tag_t d = NULL_TAG;
    // A spline's defining point: its number from 1 to its count.
    const ZY_SKET_dim_object_t third = at(sp, 4, 3), fourth = at(sp, 4, 4), zeroth = at(sp, 4, 0);
    ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_horizontal_dim, &o1, &third, kOrigin, &d));
    EXPECT_NEAR(10, DIM_ask_value(d), 1e-9);
    const size_t dims = SKET_ask_dims(s).size(), cons = SKET_ask_constraints(s).size();
    const size_t exps = EXP::ask_exps(part_).size();
    ZY_SKET_dim_object_t sides[2] = {at(l), at(sp)};
    struct Row {
        const char* what;
        int code;
        std::function<int()> call;
    };
    zy_tag_t out = NULL_TAG;
    const std::vector<Row> rows = {
        {"point number past the count", 910036, [&] { return ZY_SKET_create_dimension(s, ZY_SKET_horizontal_dim, &o1, &fourth, kOrigin, &out); }},
        {"point number 0", 910036, [&] { return ZY_SKET_create_dimension(s, ZY_SKET_horizontal_dim, &o1, &zeroth, kOrigin, &out); }},
        {"null first record", 1105006, [&] { return ZY_SKET_create_dimension(s, ZY_SKET_radius_dim, nullptr, &o2, kOrigin, &out); }},
        {"null second record", 1105007, [&] { return ZY_SKET_create_dimension(s, ZY_SKET_parallel_dim, &o1, nullptr, kOrigin, &out); }},
        {"null origin", 1105013, [&] { return ZY_SKET_create_dimension(s, ZY_SKET_parallel_dim, &o1, &o2, nullptr, &out); }},
        {"null output", 1105014, [&] { return ZY_SKET_create_dimension(s, ZY_SKET_parallel_dim, &o1, &o2, kOrigin, nullptr); }},
        {"a sketch not active", 910013, [&] { return ZY_SKET_create_dimension(other, ZY_SKET_parallel_dim, &o1, &o2, kOrigin, &out); }},
        {"no sketch", 875033, [&] { return ZY_SKET_create_dimension(l, ZY_SKET_parallel_dim, &o1, &o2, kOrigin, &out); }},
        {"count 0", 1105006, [&] { return ZY_SKET_create_dimensional_constraint(s, ZY_SKET_parallel_dim, 0, &o1, kOrigin, &out); }},
        {"null records", 1105007, [&] { return ZY_SKET_create_dimensional_constraint(s, ZY_SKET_parallel_dim, 2, nullptr, kOrigin, &out); }},
        {"perimeter over a spline", 910041, [&] { return ZY_SKET_create_perimeter_dimension(s, 2, sides, kOrigin, &out); }},
        {"perimeter through the constraint creator", 910041, [&] { return ZY_SKET_create_dimensional_constraint(s, ZY_SKET_perimeter_dim, 2, sides, kOrigin, &out); }},
        {"perimeter count 0", 1105005, [&] { return ZY_SKET_create_perimeter_dimension(s, 0, sides, kOrigin, &out); }},
        {"the same perimeter twice", 910023, [&] {
             ZY_SKET_dim_object_t twice[2] = {at(l), at(a)};
             zy_tag_t p = NULL_TAG;
             const int first = ZY_SKET_create_perimeter_dimension(s, 2, twice, kOrigin, &p);
             if (first != 0) return first;
             const int second = ZY_SKET_create_perimeter_dimension(s, 2, twice, kOrigin, &out);
             zy_tag_t dim = SKET_ask_dim_of_con(p);
             EXPECT_EQ(0, ZY_SKET_delete_dimensions(1, &dim));
             return second;
         }},
        {"delete: a constraint among them", 875033, [&] { const zy_tag_t list[2] = {d, cons_of(s)}; return ZY_SKET_delete_dimensions(2, list); }},
        {"delete: count 0", 1105004, [&] { return ZY_SKET_delete_dimensions(0, &d); }},
        {"delete: null array", 1105005, [&] { return ZY_SKET_delete_dimensions(1, nullptr); }},
        {"init: null record", 1105004, [&] { return ZY_SKET__init_dim_object(nullptr); }},
    };
    for (const Row& r : rows) {
        out = NULL_TAG;
        EXPECT_EQ(r.code, r.call()) << r.what;
        EXPECT_EQ(NULL_TAG, out) << r.what;
        EXPECT_EQ(dims, SKET_ask_dims(s).size()) << r.what;
        EXPECT_EQ(cons, SKET_ask_constraints(s).size()) << r.what;
        EXPECT_EQ(exps, EXP::ask_exps(part_).size()) << r.what;
    }
    ZY_SKET_dim_object_t rec = {l, 7, 7};
    ASSERT_EQ(0, ZY_SKET__init_dim_object(&rec));
    EXPECT_EQ(NULL_TAG, rec.object);
    EXPECT_EQ(1, rec.assoc_type);
    EXPECT_EQ(0, rec.assoc_value);
}

// A rectangle dimensioned 40 x 25 and extruded 10 up: one update after the
// width's expression goes to 60 solves the sketch and rebuilds the
// extrusion, whose faces keep their tags; undo gives the update back, and
// a save and reopen keeps the dimensions with their expressions.
TEST_F(SketchDimensionTest, AnExtrusionFollowsADimensionEditInOneUpdate) {
    const zy_tag_t s = xy_sketch("PLATE");
    const double c1[3] = {0, 0, 0}, c2[3] = {30, 20, 0};
    zy_tag_t lines[4], cons[8];
    ASSERT_EQ(0, ZY_SKET_create_rectangle(s, c1, c2, lines, cons));
    fix(s, lines[0], 1);
    const ZY_SKET_dim_object_t b0 = at(lines[0], 1, 0), b1 = at(lines[0], 1, 1);
    const ZY_SKET_dim_object_t r0 = at(lines[1], 1, 0), r1 = at(lines[1], 1, 1);
    zy_tag_t width = NULL_TAG, height = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_horizontal_dim, &b0, &b1, kOrigin, &width));
    ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_vertical_dim, &r0, &r1, kOrigin, &height));
    set_value(width, 40);
    set_value(height, 25);
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    EXPECT_NEAR(40, length(lines[0]), 1e-9);
    EXPECT_NEAR(25, length(lines[1]), 1e-9);
    zy_list_p_t in = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&in));
    for (zy_tag_t t : lines) ASSERT_EQ(0, ZY_MODL_put_list_item(in, t));
    char zero[] = "0", ten[] = "10";
    char* limits[2] = {zero, ten};
    double region[3] = {1, 1, 0}, up[3] = {0, 0, 1};
    zy_list_p_t made = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_extruded(in, zero, limits, region, up, ZY_SIGN_NONE, &made));
    ZY_MODL_delete_list(&in);
    const std::vector<zy_tag_t> features = take_list(made);
    ASSERT_EQ(1u, features.size());
    const zy_tag_t body = body_of(features[0]);
    auto volume = [&] { return KN::volume(FEAT_ask_body_shape(body)); };
    EXPECT_NEAR(40 * 25 * 10, volume(), 1e-6);
    // Each face as it stands: its box.
    auto boxes = [&](const std::vector<zy_tag_t>& fs) {
        std::vector<std::vector<double>> out;
        for (zy_tag_t f : fs) {
            double pt[3], dir[3], box[6], ra, rb;
            int type = 0, norm = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, pt, dir, box, &ra, &rb, &norm));
            out.emplace_back(box, box + 6);
        }
        return out;
    };
    const std::vector<zy_tag_t> held = faces(body);
    ASSERT_EQ(6u, held.size());
    const std::vector<std::vector<double>> before = boxes(held);
    int mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before the edit", &mark));
    const int updates = UPDATE_ask_update_count();
    set_value(width, 60);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(updates + 1, UPDATE_ask_update_count());
    EXPECT_NEAR(60, length(lines[0]), 1e-9);
    EXPECT_NEAR(60, DIM_ask_value(width), 1e-9);
    EXPECT_NEAR(60 * 25 * 10, volume(), 1e-6);
    // The same six faces: the side at x = 40 moved to x = 60, the others
    // grew or stayed.
    EXPECT_EQ(held, faces(body));
    const std::vector<std::vector<double>> after = boxes(held);
    int moved = 0;
    for (size_t i = 0; i < held.size(); ++i) {
        if (std::fabs(before[i][0] - 40) < 1e-6 && std::fabs(before[i][3] - 40) < 1e-6) {
            EXPECT_NEAR(60, after[i][0], 1e-6);
            ++moved;
        }
        EXPECT_NEAR(before[i][1], after[i][1], 1e-6);  // y and z spans as they were
        EXPECT_NEAR(before[i][4], after[i][4], 1e-6);
    }
    EXPECT_EQ(1, moved);
    // Undo gives back the value, the sketch and the solid.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "before the edit"));
    EXPECT_NEAR(40, exp_value(width), 1e-12);
    EXPECT_NEAR(40, length(lines[0]), 1e-9);
    EXPECT_NEAR(40 * 25 * 10, volume(), 1e-6);
    // Saved and opened again: the dimensions, their constraints and
    // expressions come back and still drive.
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> sketches = objects_of_type(134);
    ASSERT_EQ(1u, sketches.size());
    const std::vector<tag_t> dims = SKET_ask_dims(sketches[0]);
    ASSERT_EQ(2u, dims.size());
    EXPECT_NEAR(40, DIM_ask_value(dims[0]), 1e-9);
    EXPECT_NEAR(25, exp_value(dims[1]), 1e-12);
    set_value(dims[1], 30);
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<tag_t> bodies = objects_of_type(70);
    double v = 0;
    for (tag_t b : bodies) v += KN::volume(FEAT_ask_body_shape(b));
    EXPECT_NEAR(40 * 30 * 10, v, 1e-6);
    // Deleted: the solid goes back to the sketch's free height.
    zy_tag_t gone = dims[1];
    ASSERT_EQ(0, ZY_SKET_delete_dimensions(1, &gone));
    EXPECT_EQ(1u, SKET_ask_dims(sketches[0]).size());
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(gone));
}

}  // namespace

// A width driven to a value the rectangle cannot take (none, below any
// length the model tells apart, beyond any the model holds) fails the model
// update with the sketch's code, the rectangle and its extrusion as they
// were; a width it can take then updates as usual.
TEST_F(SketchDimensionTest, AWidthTheSketchCannotTakeFailsTheUpdate) {
    const zy_tag_t s = xy_sketch("PLATE");
    const double c1[3] = {0, 0, 0}, c2[3] = {30, 20, 0};
    zy_tag_t lines[4], cons[8];
    ASSERT_EQ(0, ZY_SKET_create_rectangle(s, c1, c2, lines, cons));
    fix(s, lines[0], 1);
    const ZY_SKET_dim_object_t b0 = at(lines[0], 1, 0), b1 = at(lines[0], 1, 1);
    const ZY_SKET_dim_object_t r0 = at(lines[1], 1, 0), r1 = at(lines[1], 1, 1);
    zy_tag_t width = NULL_TAG, height = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_horizontal_dim, &b0, &b1, kOrigin, &width));
    ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_vertical_dim, &r0, &r1, kOrigin, &height));
    set_value(width, 40);
    set_value(height, 20);
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    zy_list_p_t in = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&in));
    for (zy_tag_t t : lines) ASSERT_EQ(0, ZY_MODL_put_list_item(in, t));
    char zero[] = "0", ten[] = "10";
    char* limits[2] = {zero, ten};
    double region[3] = {1, 1, 0}, up[3] = {0, 0, 1};
    zy_list_p_t made = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_extruded(in, zero, limits, region, up, ZY_SIGN_NONE, &made));
    ZY_MODL_delete_list(&in);
    const std::vector<zy_tag_t> features = take_list(made);
    ASSERT_EQ(1u, features.size());
    const zy_tag_t body = body_of(features[0]);
    auto volume = [&] { return KN::volume(FEAT_ask_body_shape(body)); };
    ASSERT_NEAR(8000, volume(), 1e-6);
    auto drive = [&](double value) {
        char* text = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(SKET_ask_exp_of_dim(width), &text));
        char edit[64];
        std::snprintf(edit, sizeof edit, "%.*s=%.17g", static_cast<int>(std::strchr(text, '=') - text), text, value);
        ZY_free(text);
        ASSERT_EQ(0, ZY_MODL_edit_exp(edit));
    };
    for (double bad : {0.0, 1e-300, 1e308}) {
        drive(bad);
        EXPECT_EQ(SKET_ERR_conflict, ZY_MODL_update()) << bad;
        EXPECT_NEAR(40, length(lines[0]), 1e-9) << bad;
        EXPECT_NEAR(8000, volume(), 1e-6) << bad;
    }
    drive(60);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(60, length(lines[0]), 1e-9);
    EXPECT_NEAR(12000, volume(), 1e-6);
}

// Dimensions and constraints made one after another, with no solve between,
// are checked against what the sketch already holds as they would be after
// a solve: each row runs twice on a new sketch, once straight through and
// once with an update before every step, and gives its codes both times.
TEST_F(SketchDimensionTest, ADimensionAfterOthersIsCheckedAsAfterASolve) {
    // A step: 'L' makes line i; 'H', 'V', 'P' a horizontal, vertical or
    // parallel dimension between line i's ends; 'A' an angular dimension
    // of lines 0 and 1; 'h' a horizontal constraint on line i; 'p' lines 0
    // and 1 parallel.
    struct Step {
        char op;
        int line;
        int code;
    };
    struct Row {
        const char* what;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"a line's two lengths, then its length", {{'H', 0, 0}, {'V', 0, 0}, {'P', 0, 910023}}},
        {"the same dimension twice", {{'H', 0, 0}, {'H', 0, 910023}}},
        {"a dimension of what a constraint holds", {{'h', 1, 0}, {'V', 1, 910023}, {'H', 1, 0}}},
        {"a constraint of what a dimension holds", {{'A', 0, 0}, {'p', 0, 910026}, {'H', 1, 0}}},
        {"two lines, each held, a line made between",
         {{'H', 0, 0}, {'V', 1, 0}, {'L', 2, 0}, {'H', 1, 0}, {'V', 0, 0}, {'H', 2, 0}, {'P', 0, 910023}, {'P', 2, 0},
          {'P', 1, 910023}}},
    };
    const double coords[3][4] = {{0, 0, 10, 3}, {0, 10, 8, 14}, {20, 0, 23, 7}};
    for (const Row& row : rows)
        for (const bool solve_between : {false, true}) {
            char name[31];
            std::snprintf(name, sizeof name, "K%d%d", static_cast<int>(&row - rows), solve_between);
            const zy_tag_t s = xy_sketch(name);
            zy_tag_t lines[3] = {line(s, coords[0][0], coords[0][1], coords[0][2], coords[0][3]),
                                 line(s, coords[1][0], coords[1][1], coords[1][2], coords[1][3]), NULL_TAG};
            for (const Step& step : row.steps) {
                if (solve_between) {
                    ASSERT_EQ(0, ZY_SKET_update_sketch(s)) << row.what;
                }
                const zy_tag_t l = lines[step.line];
                const ZY_SKET_dim_object_t a = at(l, 1, 0), b = at(l, 1, 1), c0 = at(lines[0], 3), c1 = at(lines[1], 3);
                ZY_SKET_con_geom_t whole = geom(l), g0 = geom(lines[0]), g1 = geom(lines[1]);
                zy_tag_t made = NULL_TAG;
                int rc = -1;
                switch (step.op) {
                case 'L': {
                    const double* c = coords[step.line];
                    lines[step.line] = line(s, c[0], c[1], c[2], c[3]);
                    rc = lines[step.line] ? 0 : 1;
                    break;
                }
                case 'H':
                    rc = ZY_SKET_create_dimension(s, ZY_SKET_horizontal_dim, &a, &b, kOrigin, &made);
                    break;
                case 'V':
                    rc = ZY_SKET_create_dimension(s, ZY_SKET_vertical_dim, &a, &b, kOrigin, &made);
                    break;
                case 'P':
                    rc = ZY_SKET_create_dimension(s, ZY_SKET_parallel_dim, &a, &b, kOrigin, &made);
                    break;
                case 'A':
                    rc = ZY_SKET_create_dimension(s, ZY_SKET_angular_dim, &c0, &c1, kOrigin, &made);
                    break;
                case 'h':
                    rc = ZY_SKET_create_horizontal_constraint(s, &whole, &made);
                    break;
                case 'p':
                    rc = ZY_SKET_create_parallel_constraint(s, &g0, &g1, &made);
                    break;
                }
                EXPECT_EQ(step.code, rc) << row.what << ", step " << step.op << step.line
                                         << (solve_between ? ", solved between" : "");
            }
            ZY_SKET_terminate_sketch();
        }
}

// A line, a dimension and a constraint added under a mark and undone
// leave the sketch's members, constraints, dimensions and expressions as
// they were; made again, they are checked against what is left.
TEST_F(SketchDimensionTest, AdditionsUndoneLeaveTheSketchAsItWas) {
    const zy_tag_t s = xy_sketch();
    const zy_tag_t l = line(s, 0, 0, 10, 3);
    const ZY_SKET_dim_object_t a = at(l, 1, 0), b = at(l, 1, 1);
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_horizontal_dim, &a, &b, kOrigin, &made));
    auto counts = [&] {
        int geoms = 0, exps = 0;
        zy_tag_t *g = nullptr, *e = nullptr;
        EXPECT_EQ(0, ZY_SKET_ask_geoms_of_sketch(s, &geoms, &g));
        EXPECT_EQ(0, ZY_SKET_ask_exps_of_sketch(s, &exps, &e));
        ZY_free(g);
        ZY_free(e);
        return std::vector<size_t>{static_cast<size_t>(geoms), static_cast<size_t>(exps),
                                   SKET_ask_constraints(s).size(), SKET_ask_dims(s).size()};
    };
    const std::vector<size_t> before = counts();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before the additions", &mark));
    const zy_tag_t m = line(s, 0, 10, 8, 14);
    ZY_SKET_con_geom_t whole = geom(m);
    EXPECT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_vertical_dim, &a, &b, kOrigin, &made));
    EXPECT_EQ(0, ZY_SKET_create_horizontal_constraint(s, &whole, &made));
    EXPECT_EQ((std::vector<size_t>{before[0] + 1, before[1] + 1, before[2] + 2, before[3] + 1}), counts());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(before, counts());
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(m));
    EXPECT_EQ(s, ES_find_sketch_of_member(l));
    const zy_tag_t again = line(s, 0, 10, 8, 14);
    EXPECT_EQ(s, ES_find_sketch_of_member(again));
    EXPECT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_vertical_dim, &a, &b, kOrigin, &made));
    EXPECT_EQ(910023, ZY_SKET_create_dimension(s, ZY_SKET_parallel_dim, &a, &b, kOrigin, &made));
    EXPECT_EQ(0, ZY_SKET_update_sketch(s));
    ZY_UNDO_delete_all_marks();
}

}  // namespace zyt_sketch_dimension_test
