// Sketches as a designer finishes them, at every level: free degrees as
// each entity has them (a full circle 3), a tangency at a joint named whole
// or at the arc's end in either order, fillets at joined corners, values
// that leave no outline (sides run backwards, a triangle driven flat)
// refused with the sketch kept and later values solving, dimensions that
// name what they measure after a reopen, one line held two ways refused, a
// thousand equal sides on one circle solved exactly.  Each case is saved
// and reopened and still holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "sketch_design_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl_exp.h"
#include "zy_sket.h"

namespace zyt_sketch_finish_levels_test {

namespace {

class SketchFinishTest : public SketchDesignTest {
protected:
    // A fillet of radius r at the corner where curves a and b meet, near `p`.
    zy_tag_t fillet(zy_tag_t s, zy_tag_t a, zy_tag_t b, double px, double py, double r) {
        const zy_tag_t cv[2] = {a, b};
        const int kinds[2] = {0, 0};
        const double p[3] = {px, py, 0};
        zy_tag_t *f = nullptr, *cs = nullptr;
        int nf = 0, nc = 0;
        EXPECT_EQ(0, ZY_SKET_create_fillet(s, cv, kinds, nullptr, p, 1, r, &f, &nf, &cs, &nc));
        const zy_tag_t made = nf == 1 ? f[0] : NULL_TAG;
        ZY_free(f);
        ZY_free(cs);
        return made;
    }
    // The lines of a w x h plate with its corner at the origin, each corner
    // rounded by r (the rectangle's own corner coincidences given way to
    // the fillets'): lines 0 to 3 and arcs 0 to 3, arc 3 at the origin.
    void plate(zy_tag_t s, double w, double h, double r, zy_tag_t ln[4], zy_tag_t fa[4]) {
        const double c1[3] = {0, 0, 0}, c2[3] = {w, h, 0};
        zy_tag_t cn[8];
        ASSERT_EQ(0, ZY_SKET_create_rectangle(s, c1, c2, ln, cn));
        const double cx[4] = {w, w, 0, 0}, cy[4] = {0, h, h, 0};
        for (int i = 0; i < 4; ++i)
            fa[i] = fillet(s, ln[i], ln[(i + 1) % 4], cx[i] + (cx[i] > 0 ? -r : r) * 0.8,
                           cy[i] + (cy[i] > 0 ? -r : r) * 0.8, r);
    }
};

// The direction of a line as drawn.
std::vector<double> direction(const std::vector<double>& e) { return {e[3] - e[0], e[4] - e[1]}; }

}  // namespace

// Free degrees are those the geometry has: a full circle's angles are no
// unknowns (3), an open arc's are (5); a sketch whose every degree is held
// reads solved, before its update, after it and after a reopen.
TEST_F(SketchFinishTest, FreeDegreesAsEachEntityHasThem) {
    struct Row {
        const char* name;
        double span;   // of the arc
        bool held;     // centre fixed and radius dimensioned (and an open arc's ends fixed)
        int status, count;
    } rows[] = {
        {"CIRCLE", 2 * kPi, false, ZY_SKET_status_under_constrained, 3},
        {"CIRCLE_HELD", 2 * kPi, true, ZY_SKET_status_solved, 0},
        {"ARC", kPi / 2, false, ZY_SKET_status_under_constrained, 5},
        {"ARC_HELD", kPi / 2, true, ZY_SKET_status_under_constrained, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zy_tag_t s = xy_sketch(row.name);
        const zy_tag_t c = arc(s, 1, 2, 5, 0, row.span);
        if (row.held) {
            fix(s, geom(c, ZY_SKET_arc_center));
            dim(s, ZY_SKET_radius_dim, at(c, 3), at(c, 3));
        }
        EXPECT_EQ(std::make_pair(row.status, row.count), status(s));
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        EXPECT_EQ(std::make_pair(row.status, row.count), status(s));
        std::vector<zy_tag_t> members;
        s = reopen_sketch(row.name, &members);
        EXPECT_EQ(std::make_pair(row.status, row.count), status(s));
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        EXPECT_EQ(std::make_pair(row.status, row.count), status(s));
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
}

// A line and an arc joined end to end and held tangent, the arc named whole
// (with a help point at the joint) or at its end, the line whole or by the
// end at the joint, the coincidence before or after the tangency: each is
// made, and the sketch solves with the line tangent at the joint; a line
// moved afterwards takes the arc with it.
TEST_F(SketchFinishTest, TangencyAtAJointWhateverItNamesInEitherOrder) {
    const double a = 0.3, c = std::cos(a), sn = std::sin(a);
    struct Row {
        const char* name;
        bool arc_end;          // the arc named at its start, not whole
        bool tangent_first;
        bool line_end = false;  // the line named by its end at the joint, not whole
    } rows[] = {
        {"WHOLE_AFTER", false, false},
        {"WHOLE_BEFORE", false, true},
        {"END_AFTER", true, false},
        {"END_BEFORE", true, true},
        {"LINE_END_AFTER", false, false, true},
        {"LINE_END_BEFORE", false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zy_tag_t s = xy_sketch(row.name);
        zy_tag_t l = line(s, 0, 0, 50 * c, 50 * sn);
        zy_tag_t r = arc(s, 50 * c - 10 * sn, 50 * sn + 10 * c, 10, a - kPi / 2, a + kPi / 2);
        ZY_SKET_con_geom_t named = geom(r, row.arc_end ? ZY_SKET_start_vertex : 0);
        named.help_type = 1;
        named.help_point[0] = 50 * c;
        named.help_point[1] = 50 * sn;
        const ZY_SKET_con_geom_t joint[2] = {geom(l, ZY_SKET_end_vertex), geom(r, ZY_SKET_start_vertex)};
        const ZY_SKET_con_geom_t by = geom(l, row.line_end ? ZY_SKET_end_vertex : 0);
        const int rc1 = row.tangent_first ? con(s, ZY_SKET_tangent, by, named)
                                          : con(s, ZY_SKET_coincident, joint[0], joint[1]);
        const int rc2 = row.tangent_first ? con(s, ZY_SKET_coincident, joint[0], joint[1])
                                          : con(s, ZY_SKET_tangent, by, named);
        EXPECT_EQ(0, rc1);
        EXPECT_EQ(0, rc2);
        // Line 4 + arc 5 unknowns, 2 + 1 equations.
        EXPECT_EQ(std::make_pair(int(ZY_SKET_status_under_constrained), 6), status(s));
        std::vector<zy_tag_t> members;
        s = reopen_sketch(row.name, &members);
        ASSERT_EQ(2u, members.size());
        l = members[0];
        r = members[1];
        // The line's start moved: the solve keeps the arc on its end, tangent.
        ZY_CURVE_line_t moved = {{0, -5, 0}, {50 * c, 50 * sn, 0}};
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        EXPECT_EQ(std::make_pair(int(ZY_SKET_status_under_constrained), 6), status(s));
        double radius = 0;
        const std::vector<double> ctr = centre(r, &radius), e = ends(l);
        const double dx = e[3] - e[0], dy = e[4] - e[1], len = std::hypot(dx, dy);
        EXPECT_NEAR(radius, std::fabs(dx * (ctr[1] - e[1]) - dy * (ctr[0] - e[0])) / len, 1e-9);
        EXPECT_NEAR(radius, std::hypot(ctr[0] - e[3], ctr[1] - e[4]), 1e-9);  // the joint is on the arc
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
}

// A trimmed fillet at a corner whose ends are coincident takes that
// coincidence's place: the sketch solves, and so does a rectangle rounded
// at each corner, after a reopen as before.
TEST_F(SketchFinishTest, AFilletAtAJoinedCornerTakesTheCornersPlace) {
    zy_tag_t s = xy_sketch("PLATE");
    zy_tag_t ln[4], fa[4];
    plate(s, 100, 60, 10, ln, fa);
    for (zy_tag_t f : fa) ASSERT_NE(NULL_TAG, f);
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    // 4 lines and 4 arcs: 36 unknowns; 2 horizontals, 2 verticals, and at
    // each corner two coincidences and two tangencies.
    EXPECT_EQ(std::make_pair(int(ZY_SKET_status_under_constrained), 8), status(s));
    std::vector<zy_tag_t> members;
    s = reopen_sketch("PLATE", &members);
    ASSERT_EQ(8u, members.size());
    ZY_CURVE_line_t moved = {{5, -3, 0}, {95, -3, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(members[0], &moved));
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    EXPECT_EQ(std::make_pair(int(ZY_SKET_status_under_constrained), 8), status(s));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
}

// A plate rounded at each corner, fully dimensioned: values with an outline
// solve; values that leave none (sides that would run backwards between
// their arcs) fail with the solver's code, the sketch kept as it was, and
// the next value that has an outline solves, after a reopen too.
TEST_F(SketchFinishTest, ValuesThatLeaveNoOutlineFailAndKeepTheSketch) {
    struct Row {
        const char* name;
        int which;  // 0 the radius, 1 the width, 2 the height
        const char* value;
        bool solves;
    } rows[] = {
        {"R25", 0, "25", true},     {"R29_9", 0, "29.9", true}, {"R45", 0, "45", false},
        {"W15", 1, "15", false},    {"H0_5", 2, "0.5", false},  {"W1000", 1, "1000", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zy_tag_t s = xy_sketch(row.name);
        zy_tag_t ln[4], fa[4];
        plate(s, 100, 60, 10, ln, fa);
        fix(s, geom(fa[3], ZY_SKET_arc_center));
        for (int i = 1; i < 4; ++i) EXPECT_EQ(0, con(s, ZY_SKET_equal_radius, geom(fa[0]), geom(fa[i])));
        zy_tag_t d[3] = {dim(s, ZY_SKET_radius_dim, at(fa[0], 3), at(fa[0], 3)),
                         dim(s, ZY_SKET_horizontal_dim, at(ln[3], 1), at(ln[1], 1)),
                         dim(s, ZY_SKET_vertical_dim, at(ln[0], 1), at(ln[2], 1))};
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        EXPECT_EQ(std::make_pair(int(ZY_SKET_status_solved), 0), status(s));
        std::vector<zy_tag_t> members, dims;
        s = reopen_sketch(row.name, &members, &dims);
        ASSERT_EQ(8u, members.size());
        ASSERT_EQ(3u, dims.size());
        for (int i = 0; i < 4; ++i) ln[i] = members[i];
        std::vector<std::vector<double>> before;
        for (zy_tag_t l : ln) before.push_back(ends(l));
        set_value(dims[row.which], row.value);
        if (row.solves) {
            ASSERT_EQ(0, ZY_SKET_update_sketch(s));
            EXPECT_EQ(std::make_pair(int(ZY_SKET_status_solved), 0), status(s));
            for (int i = 0; i < 4; ++i) {  // each side runs as drawn
                const std::vector<double> was = direction(before[i]), now = direction(ends(ln[i]));
                EXPECT_GT(was[0] * now[0] + was[1] * now[1], 0) << i;
            }
        } else {
            EXPECT_EQ(910026, ZY_SKET_update_sketch(s));
            EXPECT_EQ(ZY_SKET_status_failed, status(s).first);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(before[i], ends(ln[i])) << i;
            set_value(dims[row.which], row.which == 0 ? "20" : "90");
            ASSERT_EQ(0, ZY_SKET_update_sketch(s));
            EXPECT_EQ(std::make_pair(int(ZY_SKET_status_solved), 0), status(s));
        }
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
        (void)d;
    }
}

// A 3-4-5 triangle, one corner fixed and its base horizontal: a hypotenuse
// of 7 (4 + 3) or 1 (4 - 3) would lay it flat, a state from which no later
// value could raise it; it is refused with the triangle kept, and the next
// value solves, after a reopen too.
TEST_F(SketchFinishTest, ATriangleDrivenFlatIsRefusedAndLaterValuesSolve) {
    struct Row {
        const char* name;
        const char* flat;
        const char* then;
        double apex_y;  // of the solved apex at (0, y)
    } rows[] = {
        {"LONG", "7", "5", 3},
        {"SHORT", "1", "5", 3},
        {"NEAR", "6.999999", "4.5", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zy_tag_t s = xy_sketch(row.name);
        zy_tag_t t[3] = {line(s, 0, 0, 4, 0.5), line(s, 4, 0.5, 0.2, 3), line(s, 0.2, 3, 0, 0)};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(0, con(s, ZY_SKET_coincident, geom(t[i], ZY_SKET_end_vertex), geom(t[(i + 1) % 3], ZY_SKET_start_vertex)));
        fix(s, geom(t[0], ZY_SKET_start_vertex));
        EXPECT_EQ(0, con(s, ZY_SKET_horizontal, geom(t[0])));
        zy_tag_t d[3];
        for (int i = 0; i < 3; ++i) d[i] = dim(s, ZY_SKET_parallel_dim, at(t[i], 1, 0), at(t[i], 1, 1));
        set_value(d[0], "4");
        set_value(d[1], "5");
        set_value(d[2], "3");
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        EXPECT_EQ(std::make_pair(int(ZY_SKET_status_solved), 0), status(s));
        std::vector<zy_tag_t> members, dims;
        s = reopen_sketch(row.name, &members, &dims);
        ASSERT_EQ(3u, members.size());
        ASSERT_EQ(3u, dims.size());
        const std::vector<double> before = ends(members[2]);
        set_value(dims[1], row.flat);
        const int flat = ZY_SKET_update_sketch(s);
        if (row.apex_y == 0) {
            // Just short of flat: a triangle still, solved.
            EXPECT_EQ(0, flat);
        } else {
            EXPECT_EQ(910026, flat);
            EXPECT_EQ(ZY_SKET_status_failed, status(s).first);
            EXPECT_EQ(before, ends(members[2]));
        }
        set_value(dims[1], row.then);
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        EXPECT_EQ(std::make_pair(int(ZY_SKET_status_solved), 0), status(s));
        const std::vector<double> apex = ends(members[2]);
        if (row.apex_y != 0) {
            EXPECT_NEAR(0, apex[0], 1e-9);
            EXPECT_NEAR(row.apex_y, apex[1], 1e-9);
        } else {
            // 4.5 from (4, 0) and 3 from the origin.
            EXPECT_NEAR(4.5, std::hypot(apex[0] - 4, apex[1]), 1e-9);
            EXPECT_NEAR(3, std::hypot(apex[0], apex[1]), 1e-9);
        }
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
}

// Each kind of dimension names the geometry it measures after a save and
// reopen, as it did before.
TEST_F(SketchFinishTest, DimensionsNameWhatTheyMeasureAfterAReopen) {
    zy_tag_t s = xy_sketch("KEEP");
    const double c1[3] = {0, 0, 0}, c2[3] = {40, 20, 0};
    zy_tag_t ln[4], cn[8];
    ASSERT_EQ(0, ZY_SKET_create_rectangle(s, c1, c2, ln, cn));
    const zy_tag_t r = arc(s, 20, 10, 5, 0, 2 * kPi);
    const zy_tag_t slant = line(s, 50, 0, 60, 7);
    struct Row {
        ZY_SKET_con_type_t type;
        ZY_SKET_dim_object_t a, b;
    } rows[] = {
        {ZY_SKET_horizontal_dim, at(ln[0], 1, 0), at(ln[0], 1, 1)},
        {ZY_SKET_vertical_dim, at(ln[1], 1, 0), at(ln[1], 1, 1)},
        {ZY_SKET_diameter_dim, at(r, 3), at(r, 3)},
        {ZY_SKET_angular_dim, at(ln[2], 3), at(slant, 3)},
        {ZY_SKET_parallel_dim, at(slant, 1, 0), at(slant, 1, 1)},
    };
    const std::vector<zy_tag_t> members = {ln[0], ln[1], ln[2], ln[3], r, slant};
    for (const Row& row : rows) dim(s, row.type, row.a, row.b);
    std::vector<zy_tag_t> again, dims;
    s = reopen_sketch("KEEP", &again, &dims);
    ASSERT_EQ(members.size(), again.size());
    ASSERT_EQ(sizeof rows / sizeof rows[0], dims.size());
    // The member at the place of a tag before the reopen.
    auto now = [&](zy_tag_t before) {
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i] == before) return again[i];
        return zy_tag_t(NULL_TAG);
    };
    for (size_t i = 0; i < dims.size(); ++i) {
        SCOPED_TRACE(i);
        ZY_SKET_con_type_t type{};
        ZY_SKET_dim_object_t a{}, b{};
        double origin[3];
        zy_tag_t e = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_read_dimension(s, dims[i], &type, &a, &b, origin, &e));
        EXPECT_EQ(rows[i].type, type);
        EXPECT_EQ(now(rows[i].a.object), a.object);
        EXPECT_EQ(rows[i].a.assoc_type, a.assoc_type);
        EXPECT_EQ(rows[i].a.assoc_value, a.assoc_value);
        if (type == ZY_SKET_diameter_dim) continue;
        EXPECT_EQ(now(rows[i].b.object), b.object);
        EXPECT_EQ(rows[i].b.assoc_type, b.assoc_type);
        EXPECT_EQ(rows[i].b.assoc_value, b.assoc_value);
        EXPECT_NE(NULL_TAG, e);
    }
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
}

// One of horizontal, vertical and constant angle holds a line's direction:
// a second of another kind is refused when it is added (it repeats the
// first or contradicts it), nothing made, and the sketch still solves.
TEST_F(SketchFinishTest, ALineHeldTwoWaysIsRefusedWhenAdded) {
    struct Row {
        const char* name;
        double x1, y1;  // the line from the origin
        ZY_SKET_con_type_t first, second;
    } rows[] = {
        {"HV", 10, 1, ZY_SKET_horizontal, ZY_SKET_vertical},
        {"VH", 1, 10, ZY_SKET_vertical, ZY_SKET_horizontal},
        {"HA", 10, 1, ZY_SKET_horizontal, ZY_SKET_constant_angle},
        {"AV", 10, 1, ZY_SKET_constant_angle, ZY_SKET_vertical},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const zy_tag_t s = xy_sketch(row.name);
        const zy_tag_t l = line(s, 0, 0, row.x1, row.y1);
        EXPECT_EQ(0, con(s, row.first, geom(l)));
        EXPECT_EQ(910026, con(s, row.second, geom(l)));
        int n = -1;
        zy_tag_t* cons = nullptr;
        ASSERT_EQ(0, ZY_SKET_ask_constraints_of_geometry(s, l, ZY_SKET_geo_cons, &n, &cons));
        ZY_free(cons);
        EXPECT_EQ(1, n);
        EXPECT_EQ(0, ZY_SKET_update_sketch(s));
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
}

// A polygon of a thousand equal sides with every corner on one circle
// (each side's end on the next side's start, each side as long as the
// next, each start on the circle), its centre fixed, the first side
// horizontal, the radius driven from about 100 to 150: the sketch reads
// solved and every corner is on the exact regular polygon, after a reopen
// too.
TEST_F(SketchFinishTest, AThousandEqualSidesOnOneCircleSolveExactly) {
    const int n = 1000;
    const zy_tag_t s = xy_sketch("GON");
    auto angle = [&](int i) { return -kPi / 2 - kPi / n + 2 * kPi * i / n; };
    std::vector<double> px, py;
    for (int i = 0; i < n; ++i) {
        const double a = angle(i) + 0.3 / n * std::sin(7.0 * i), r = 100 + 0.05 * std::cos(3.0 * i);
        px.push_back(r * std::cos(a));
        py.push_back(r * std::sin(a));
    }
    std::vector<zy_tag_t> sides;
    for (int i = 0; i < n; ++i) sides.push_back(line(s, px[i], py[i], px[(i + 1) % n], py[(i + 1) % n]));
    const zy_tag_t circle = arc(s, 0, 0, 100.05, 0, 2 * kPi);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(0, con(s, ZY_SKET_coincident, geom(sides[i], 2), geom(sides[(i + 1) % n], 1))) << i;
        if (i + 1 < n) {
            ASSERT_EQ(0, con(s, ZY_SKET_equal_length, geom(sides[i]), geom(sides[i + 1]))) << i;
        }
        ZY_SKET_con_geom_t on = geom(circle);
        on.help_type = 1;
        on.help_point[0] = px[i];
        on.help_point[1] = py[i];
        ASSERT_EQ(0, con(s, ZY_SKET_point_on_curve, geom(sides[i], 1), on)) << i;
    }
    fix(s, geom(circle, ZY_SKET_arc_center));
    ASSERT_EQ(0, con(s, ZY_SKET_horizontal, geom(sides[0])));
    const zy_tag_t radius = dim(s, ZY_SKET_radius_dim, at(circle, 3), at(circle, 3));
    set_value(radius, "150");
    auto worst = [&](const std::vector<zy_tag_t>& lines) {
        double w = 0;
        for (int i = 0; i < n; ++i) {
            const std::vector<double> e = ends(lines[i]);
            w = std::max(w, std::hypot(e[0] - 150 * std::cos(angle(i)), e[1] - 150 * std::sin(angle(i))));
        }
        return w;
    };
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    EXPECT_EQ(std::make_pair(static_cast<int>(ZY_SKET_status_solved), 0), status(s));
    EXPECT_LT(worst(sides), 1e-9);
    std::vector<zy_tag_t> members;
    const zy_tag_t again = reopen_sketch("GON", &members);
    ASSERT_EQ(static_cast<size_t>(n + 1), members.size());
    members.pop_back();  // the circle
    EXPECT_EQ(std::make_pair(static_cast<int>(ZY_SKET_status_solved), 0), status(again));
    ASSERT_EQ(0, ZY_SKET_update_sketch(again));
    EXPECT_EQ(std::make_pair(static_cast<int>(ZY_SKET_status_solved), 0), status(again));
    EXPECT_LT(worst(members), 1e-9);
}

}  // namespace zyt_sketch_finish_levels_test
