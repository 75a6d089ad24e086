// Sketches edited after they solved, at every level: an angle changed by
// any amount in one edit lands at its value, never half a turn away; an
// update after an undo and other constraints solves what the sketch then
// holds; a line tangent to a circle or arc it starts on solves in every
// order and form, while a dimension that truly depends on the two is still
// refused.  What each leaves holds again after the part is saved and opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sketch_design_fixture.h"
#include "zy_obj.h"
#include "zy_sket.h"
#include "zy_undo.h"

namespace zyt_sketch_edit_levels_test {

namespace {

constexpr double kDegree = 0.017453292519943295;

class SketchEditTest : public SketchDesignTest {
public:
    static double length(const std::vector<double>& e) { return std::hypot(e[3] - e[0], e[4] - e[1]); }
    static double angle_of(const std::vector<double>& e) { return std::atan2(e[4] - e[1], e[3] - e[0]) / kDegree; }
    // The distance of the origin from the line through `e`'s ends.
    static double origin_distance(const std::vector<double>& e) {
        return std::fabs(e[0] * (e[4] - e[1]) - e[1] * (e[3] - e[0])) / length(e);
    }
    zy_tag_t update_and_reopen(zy_tag_t s, const char* name, std::vector<zy_tag_t>* members) {
        EXPECT_EQ(0, ZY_SKET_update_sketch(s));
        s = reopen_sketch(name, members);
        EXPECT_EQ(0, ZY_SKET_update_sketch(s));
        return s;
    }
    static ZY_SKET_con_geom_t helped(ZY_SKET_con_geom_t g, double x, double y) {
        g.help_type = 1;
        g.help_point[0] = x;
        g.help_point[1] = y;
        g.help_point[2] = 0;
        return g;
    }
};

}  // namespace

// Two arms of length 100 from a fixed pivot, the first along X, the second
// at an angle from it: the angle set to another value in one edit (half a
// turn's worth included) solves with the arm at the value on the side it
// was drawn on, and the dimension reads it; after a reopen too.
TEST_F(SketchEditTest, AnAngleChangedInOneEditLandsAtItsValue) {
    struct Row {
        const char* name;
        double from, to;  // degrees; a negative `from` is drawn below the first arm
    } rows[] = {
        {"TO160", 20, 160}, {"TO179", 20, 179}, {"TO120", 20, 120}, {"TO95", 20, 95},
        {"BACK10", 170, 10}, {"BELOW150", -20, 150}, {"TO180", 30, 180},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zy_tag_t s = xy_sketch(row.name);
        const zy_tag_t a = line(s, 0, 0, 100, 0);  // made horizontal as drawn
        const zy_tag_t b = line(s, 0, 0, 100 * std::cos(row.from * kDegree), 100 * std::sin(row.from * kDegree));
        fix(s, geom(a, ZY_SKET_start_vertex));
        ASSERT_EQ(0, con(s, ZY_SKET_coincident, geom(a, ZY_SKET_start_vertex), geom(b, ZY_SKET_start_vertex)));
        dim(s, ZY_SKET_parallel_dim, at(a, 1, 0), at(a, 1, 1));
        dim(s, ZY_SKET_parallel_dim, at(b, 1, 0), at(b, 1, 1));
        const zy_tag_t angle = dim(s, ZY_SKET_angular_dim, at(a, 3), at(b, 3));
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        set_value(angle, std::to_string(row.to));
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        EXPECT_EQ(std::make_pair(int(ZY_SKET_status_solved), 0), status(s));
        const double side = row.from < 0 ? -1 : 1;
        EXPECT_NEAR(0, std::remainder(angle_of(ends(b)) - side * row.to, 360), 1e-7);
        EXPECT_NEAR(100, length(ends(b)), 1e-8);
        zy_tag_t e = NULL_TAG;
        char text[ZY_SKET_DIM_STATUS_TEXT_SIZE];
        double value = 0;
        int driving = 0;
        ASSERT_EQ(0, ZY_SKET_ask_dim_status(angle, &e, text, &value, &driving));
        EXPECT_NEAR(row.to, value, 1e-9);
        std::vector<zy_tag_t> members;
        s = update_and_reopen(s, row.name, &members);
        ASSERT_EQ(2u, members.size());
        EXPECT_NEAR(0, std::remainder(angle_of(ends(members[1])) - side * row.to, 360), 1e-7);
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
}

// Constraints made, solved and undone, then others (or the same again) made
// and the sketch updated: the update solves the sketch as it then stands,
// whatever count of changes the undo took back, and the saved copy holds
// it: a line made horizontal then vertical instead, two equal lengths made
// again, a ring of 40 sides on one circle made equal again.
TEST_F(SketchEditTest, AnUpdateAfterAnUndoSolvesWhatTheSketchThenHolds) {
    struct Row {
        const char* name;
        // Draws the sketch and holds what stays; returns its lines.
        std::function<std::vector<zy_tag_t>(SketchEditTest*, zy_tag_t)> draw;
        // The constraints made before the undo (`first`) or after it.
        std::function<void(SketchEditTest*, zy_tag_t, const std::vector<zy_tag_t>&, bool first)> make;
        // Whether the lines hold what was made after the undo.
        std::function<bool(SketchEditTest*, const std::vector<zy_tag_t>&)> holds;
        std::pair<int, int> status;
    };
    const Row rows[] = {
        {"OTHER",
         [](SketchEditTest* t, zy_tag_t s) {
             const zy_tag_t a = t->line(s, 0, 0, 10, 3), b = t->line(s, 10, 3, 14, 9);
             t->fix(s, t->geom(a));
             EXPECT_EQ(0, t->con(s, ZY_SKET_coincident, t->geom(a, ZY_SKET_end_vertex), t->geom(b, ZY_SKET_start_vertex)));
             return std::vector<zy_tag_t>{a, b};
         },
         [](SketchEditTest* t, zy_tag_t s, const std::vector<zy_tag_t>& l, bool first) {
             EXPECT_EQ(0, t->con(s, first ? ZY_SKET_horizontal : ZY_SKET_vertical, t->geom(l[1])));
         },
         [](SketchEditTest* t, const std::vector<zy_tag_t>& l) {
             const std::vector<double> e = t->ends(l[1]);
             return std::fabs(e[3] - e[0]) < 1e-9 && std::fabs(e[4] - e[1]) > 1;
         },
         {ZY_SKET_status_under_constrained, 1}},
        {"AGAIN",
         [](SketchEditTest* t, zy_tag_t s) {
             const std::vector<zy_tag_t> l = {t->line(s, 0, 0, 10, 0.5), t->line(s, 10, 0.5, 13, 7),
                                              t->line(s, 13, 7, 11, 16)};
             t->fix(s, t->geom(l[0], ZY_SKET_start_vertex));
             t->fix(s, t->geom(l[0], ZY_SKET_end_vertex));
             for (int i = 0; i < 2; ++i)
                 EXPECT_EQ(0, t->con(s, ZY_SKET_coincident, t->geom(l[i], ZY_SKET_end_vertex),
                                     t->geom(l[i + 1], ZY_SKET_start_vertex)));
             return l;
         },
         [](SketchEditTest* t, zy_tag_t s, const std::vector<zy_tag_t>& l, bool) {
             for (int i = 1; i < 3; ++i) EXPECT_EQ(0, t->con(s, ZY_SKET_equal_length, t->geom(l[0]), t->geom(l[i])));
         },
         [](SketchEditTest* t, const std::vector<zy_tag_t>& l) {
             const double first = length(t->ends(l[0]));
             return std::fabs(length(t->ends(l[1])) - first) < 1e-9 && std::fabs(length(t->ends(l[2])) - first) < 1e-9;
         },
         {ZY_SKET_status_under_constrained, 2}},
        {"RING",
         [](SketchEditTest* t, zy_tag_t s) {
             // 40 lines with their corners on one circle (centre fixed, radius
             // 100), the first horizontal, drawn unequal.
             const int n = 40;
             const zy_tag_t circle = t->arc(s, 0, 0, 100, 0, 2 * kPi);
             t->fix(s, t->geom(circle, ZY_SKET_arc_center));
             t->dim(s, ZY_SKET_radius_dim, at(circle, 3), at(circle, 3));
             auto corner = [&](int i) { return -kPi / 2 - kPi / n + 2 * kPi * i / n + (i % n ? 0.02 * std::sin(3.0 * i) : 0); };
             std::vector<zy_tag_t> l;
             for (int i = 0; i < n; ++i)
                 l.push_back(t->line(s, 100 * std::cos(corner(i)), 100 * std::sin(corner(i)), 100 * std::cos(corner(i + 1)),
                                     100 * std::sin(corner(i + 1))));
             for (int i = 0; i < n; ++i) {
                 EXPECT_EQ(0, t->con(s, ZY_SKET_coincident, t->geom(l[i], ZY_SKET_end_vertex),
                                     t->geom(l[(i + 1) % n], ZY_SKET_start_vertex)));
                 ZY_SKET_con_geom_t on = t->geom(circle);
                 on.help_type = 1;
                 on.help_point[0] = 100 * std::cos(corner(i));
                 on.help_point[1] = 100 * std::sin(corner(i));
                 EXPECT_EQ(0, t->con(s, ZY_SKET_point_on_curve, t->geom(l[i], ZY_SKET_start_vertex), on));
             }
             return l;
         },
         [](SketchEditTest* t, zy_tag_t s, const std::vector<zy_tag_t>& l, bool) {
             for (size_t i = 0; i + 1 < l.size(); ++i)
                 EXPECT_EQ(0, t->con(s, ZY_SKET_equal_length, t->geom(l[i]), t->geom(l[i + 1])));
         },
         [](SketchEditTest* t, const std::vector<zy_tag_t>& l) {
             const double side = 200 * std::sin(kPi / 40);
             for (zy_tag_t k : l)
                 if (std::fabs(length(t->ends(k)) - side) > 1e-8) return false;
             return true;
         },
         {ZY_SKET_status_under_constrained, 1}},  // the ring may turn about the centre
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zy_tag_t s = xy_sketch(row.name);
        std::vector<zy_tag_t> lines = row.draw(this, s);
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        const std::vector<std::vector<double>> drawn = [&] {
            std::vector<std::vector<double>> out;
            for (zy_tag_t l : lines) out.push_back(ends(l));
            return out;
        }();
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(1, row.name, &mark));
        row.make(this, s, lines, true);
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, row.name));
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(drawn[i], ends(lines[i]));  // as drawn again
        row.make(this, s, lines, false);
        for (int update = 0; update < 2; ++update) {
            ASSERT_EQ(0, ZY_SKET_update_sketch(s));
            EXPECT_TRUE(row.holds(this, lines)) << "update " << update;
            EXPECT_EQ(row.status, status(s));
        }
        s = reopen_sketch(row.name, &lines);
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](zy_tag_t t) {
                                       int type = 0, subtype = 0;
                                       return ZY_OBJ_ask_type_and_subtype(t, &type, &subtype) != 0 || type != 3;
                                   }),
                    lines.end());
        EXPECT_TRUE(row.holds(this, lines));
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        EXPECT_TRUE(row.holds(this, lines));
        EXPECT_EQ(row.status, status(s));
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
}

// A line that starts (or ends) on a full circle or an open arc and is
// tangent to it, said in each way a designer says it: the tangency then
// the end on the curve, the other way round, the tangency naming the line
// by that end, the point on curve naming the curve first; drawn nearly
// tangent and exactly tangent (slanted, so that nothing is inferred).  Both
// constraints are made and the update solves at the shared point with the
// line's two other degrees free; after a reopen the sketches solve again.
TEST_F(SketchEditTest, ALineTangentToACurveItStartsOnSolvesInEveryForm) {
    const double t = 1.1, px = 20 * std::cos(t), py = 20 * std::sin(t);
    struct Case {
        std::string name;
        bool arc, at_end;
    };
    std::vector<Case> made;
    for (int form = 0; form < 5; ++form)
        for (const bool exact : {false, true})
            for (const bool arc_form : {false, true}) {
                const bool at_end = (form + exact) % 2 == 1;  // the line's end on the curve, not its start
                const std::string name = "T" + std::to_string(form) + (exact ? "X" : "N") + (arc_form ? "A" : "C");
                SCOPED_TRACE(name);
                zy_tag_t s = xy_sketch(name.c_str());
                const zy_tag_t c = arc_form ? arc(s, 0, 0, 20, 0.5, 2.5) : arc(s, 0, 0, 20, 0, 2 * kPi);
                const double ex = px + 80 * std::sin(t), ey = py - 80 * std::cos(t) + (exact ? 0 : 0.5);
                const zy_tag_t l = at_end ? line(s, ex, ey, px, py) : line(s, px, py, ex, ey);
                fix(s, geom(c, ZY_SKET_arc_center));
                dim(s, ZY_SKET_radius_dim, at(c, 3), at(c, 3));
                const ZY_SKET_con_geom_t curve = helped(geom(c), px, py);
                const ZY_SKET_con_geom_t end = geom(l, at_end ? ZY_SKET_end_vertex : ZY_SKET_start_vertex);
                std::vector<std::function<int()>> order = {
                    [&] { return con(s, ZY_SKET_tangent, geom(l), curve); },
                    [&] { return con(s, ZY_SKET_point_on_curve, end, curve); },
                };
                if (form == 1) std::swap(order[0], order[1]);
                if (form == 2) order = {order[1], [&] { return con(s, ZY_SKET_tangent, end, curve); }};
                if (form == 3) order[0] = [&] { return con(s, ZY_SKET_tangent, end, curve); };
                if (form == 4)
                    order = {[&] { return con(s, ZY_SKET_point_on_curve, curve, end); },
                             [&] { return con(s, ZY_SKET_tangent, curve, geom(l)); }};
                EXPECT_EQ(0, order[0]());
                EXPECT_EQ(0, order[1]());
                const std::pair<int, int> free = {ZY_SKET_status_under_constrained, arc_form ? 4 : 2};
                EXPECT_EQ(free, status(s));
                ASSERT_EQ(0, ZY_SKET_update_sketch(s));
                EXPECT_EQ(free, status(s));
                const std::vector<double> e = ends(l);
                EXPECT_NEAR(20, at_end ? std::hypot(e[3], e[4]) : std::hypot(e[0], e[1]), 1e-9);
                EXPECT_NEAR(20, origin_distance(e), 1e-9);
                made.push_back({name, arc_form, at_end});
                ASSERT_EQ(0, ZY_SKET_terminate_sketch());
            }
    ASSERT_NE(NULL_TAG, reopen());
    for (const Case& k : made) {
        SCOPED_TRACE(k.name);
        char buf[31];
        std::snprintf(buf, sizeof buf, "%s", k.name.c_str());
        zy_tag_t s = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_initialize_sketch(buf, &s));
        int n = 0;
        zy_tag_t* tags = nullptr;
        ASSERT_EQ(0, ZY_SKET_ask_geoms_of_sketch(s, &n, &tags));
        const zy_tag_t l = n == 2 ? tags[1] : NULL_TAG;
        ZY_free(tags);
        // The line's far end moved: the solve turns it about the shared point.
        std::vector<double> e = ends(l);
        ZY_CURVE_line_t moved = {{e[0], e[1], 0}, {e[3], e[4], 0}};
        (k.at_end ? moved.start_point : moved.end_point)[1] += 3;
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
        ASSERT_EQ(0, ZY_SKET_update_sketch(s));
        EXPECT_EQ(std::make_pair(int(ZY_SKET_status_under_constrained), k.arc ? 4 : 2), status(s));
        e = ends(l);
        EXPECT_NEAR(20, k.at_end ? std::hypot(e[3], e[4]) : std::hypot(e[0], e[1]), 1e-9);
        EXPECT_NEAR(20, origin_distance(e), 1e-9);
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
}

// A horizontal line starting on a circle and tangent to it has its start
// at the circle's top: a dimension of that start from the centre, across
// or up, depends on what the sketch holds and is refused (the rows are
// truly dependent there); the line's own length does not, and holds it.
TEST_F(SketchEditTest, ADimensionThatDependsOnTheTangencyIsRefused) {
    zy_tag_t s = xy_sketch("TOP");
    const zy_tag_t c = arc(s, 0, 0, 20, 0, 2 * kPi);
    const zy_tag_t l = line(s, 0, 20, 80, 20);  // made horizontal as drawn
    fix(s, geom(c, ZY_SKET_arc_center));
    dim(s, ZY_SKET_radius_dim, at(c, 3), at(c, 3));
    const ZY_SKET_con_geom_t curve = helped(geom(c), 0, 20);
    ASSERT_EQ(0, con(s, ZY_SKET_point_on_curve, geom(l, ZY_SKET_start_vertex), curve));
    ASSERT_EQ(0, con(s, ZY_SKET_tangent, geom(l), curve));
    EXPECT_EQ(std::make_pair(int(ZY_SKET_status_under_constrained), 1), status(s));
    const double origin[3] = {0, 0, 0};
    for (const ZY_SKET_con_type_t type : {ZY_SKET_horizontal_dim, ZY_SKET_vertical_dim}) {
        const ZY_SKET_dim_object_t a = at(c, 2), b = at(l, 1, 0);
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(910023, ZY_SKET_create_dimension(s, type, &a, &b, origin, &d)) << type;
        EXPECT_EQ(NULL_TAG, d);
    }
    const zy_tag_t length_dim = dim(s, ZY_SKET_parallel_dim, at(l, 1, 0), at(l, 1, 1));
    ASSERT_NE(NULL_TAG, length_dim);
    set_value(length_dim, "50");
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    EXPECT_EQ(std::make_pair(int(ZY_SKET_status_solved), 0), status(s));
    const std::vector<double> e = ends(l);
    EXPECT_NEAR(0, e[0], 1e-9);
    EXPECT_NEAR(20, e[1], 1e-9);
    EXPECT_NEAR(50, e[3], 1e-9);
    EXPECT_NEAR(20, e[4], 1e-9);
}

}  // namespace zyt_sketch_edit_levels_test
