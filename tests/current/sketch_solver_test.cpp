// The sketch solver's core: each residual's derivatives against finite
// differences, analytic answers, free degrees, and conflicts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "host/error/error.h"
#include "host/sketch/sketch_solver.h"

namespace zyt_sketch_solver_test {

using namespace SKS;

namespace {
Geom point(double x, double y) { return Geom{geom_point, {x, y}}; }
Geom line(double x1, double y1, double x2, double y2) { return Geom{geom_line, {x1, y1, x2, y2}}; }
Geom arc(double cx, double cy, double r, double a0, double a1) { return Geom{geom_arc, {cx, cy, r, a0, a1}}; }
Geom ellipse(double cx, double cy, double a, double b, double rot) { return Geom{geom_ellipse, {cx, cy, a, b, rot, 0.2, 2.5}}; }
Constraint con(const System& s, int kind, Ref a, Ref b = Ref()) {
    Constraint c;
    c.kind = kind;
    c.a = a;
    c.b = b;
    capture(s, &c);
    return c;
}
Ref whole(int g) { return Ref{g, where_whole, 0}; }
Ref at(int g, int where, int index = 0) { return Ref{g, where, index}; }

// A closed rectangle of four lines (bottom, right, top, left) held by
// coincident corners, horizontals and verticals.
System rectangle(double w, double h) {
    System s;
    s.geoms = {line(0, 0, w, 0), line(w, 0, w, h), line(w, h, 0, h), line(0, h, 0, 0)};
    for (int i = 0; i < 4; ++i) s.cons.push_back(con(s, con_coincident, at(i, where_end), at((i + 1) % 4, where_start)));
    s.cons.push_back(con(s, con_horizontal, whole(0)));
    s.cons.push_back(con(s, con_vertical, whole(1)));
    s.cons.push_back(con(s, con_horizontal, whole(2)));
    s.cons.push_back(con(s, con_vertical, whole(3)));
    return s;
}
// The analytic Jacobian matches central differences.
void expect_derivatives(const System& s) {
    std::vector<double> x = unknowns(s), f;
    std::vector<Entry> j;
    evaluate(s, x, &f, &j);
    std::map<std::pair<int, int>, double> analytic;
    for (const Entry& e : j) analytic[{e.row, e.col}] += e.value;
    const double h = 1e-6;
    for (size_t col = 0; col < x.size(); ++col) {
        std::vector<double> xp = x, xm = x, fp, fm;
        xp[col] += h;
        xm[col] -= h;
        evaluate(s, xp, &fp, nullptr);
        evaluate(s, xm, &fm, nullptr);
        for (size_t row = 0; row < f.size(); ++row) {
            const double numeric = (fp[row] - fm[row]) / (2 * h);
            const auto it = analytic.find({static_cast<int>(row), static_cast<int>(col)});
            EXPECT_NEAR(numeric, it == analytic.end() ? 0.0 : it->second, 1e-6) << "row " << row << " column " << col;
        }
    }
}
}  // namespace

// Every kind of residual: the analytic Jacobian matches central
// differences at a general position.
TEST(SketchSolverCore, DerivativesMatchFiniteDifferences) {
    System s;
    s.geoms = {point(0.3, 0.7),          line(0.1, 0.2, 2.3, 1.1), line(-1, 0.5, 0.4, 3.2), arc(1.5, -0.5, 1.2, 0.3, 2.1),
               arc(-2, 1, 0.7, -0.4, 1.9), ellipse(0.5, 0.5, 2, 1, 0.4), Geom{geom_spline, {0, 0, 1, 1, 2, 0.5, 3, 2}},
               Geom{geom_datum_line, {0, 0, 0.6, 0.8}}};
    s.cons = {con(s, con_fixed, whole(0)),
              con(s, con_fixed, whole(3)),
              con(s, con_fixed, at(6, where_defining, 2)),
              con(s, con_horizontal, whole(1)),
              con(s, con_vertical, whole(2)),
              con(s, con_parallel, whole(1), whole(2)),
              con(s, con_parallel, whole(1), whole(5)),
              con(s, con_perpendicular, whole(1), whole(7)),
              con(s, con_collinear, whole(1), whole(2)),
              con(s, con_collinear, whole(7), whole(2)),
              con(s, con_equal_length, whole(1), whole(2)),
              con(s, con_equal_radius, whole(3), whole(4)),
              con(s, con_constant_length, whole(1)),
              con(s, con_constant_angle, whole(2)),
              con(s, con_coincident, at(1, where_end), at(3, where_start)),
              con(s, con_coincident, at(5, where_end), at(6, where_end)),
              con(s, con_concentric, whole(3), whole(5)),
              con(s, con_point_on_curve, whole(0), whole(1)),
              con(s, con_point_on_curve, whole(0), whole(3)),
              con(s, con_point_on_curve, at(2, where_start), whole(5)),
              con(s, con_point_on_curve, whole(0), whole(7)),
              con(s, con_midpoint, whole(0), whole(1)),
              con(s, con_midpoint, at(4, where_centre), whole(3)),
              con(s, con_tangent, whole(2), whole(3)),
              con(s, con_tangent, whole(3), whole(4)),
              con(s, con_tangent, whole(1), at(3, where_end)),
              con(s, con_tangent, at(4, where_start), whole(3)),
              con(s, con_tangent, at(2, where_start), whole(4)),
              con(s, con_tangent, whole(3), at(1, where_end))};
    expect_derivatives(s);
}

// The spline scales, the mirror of each kind and a point on a fixed
// curve's polyline.
TEST(SketchSolverCore, DerivativesOfScalesMirrorsAndFixedCurves) {
    System s;
    Geom fixed{geom_spline, {-3, -3, -1, -2.5, 1, -2.7, 3, -2}};
    fixed.fixed = true;
    s.geoms = {Geom{geom_spline, {0, 0, 1, 1.3, 2, 0.5, 3, 2}}, Geom{geom_spline, {0, 1, 1, 2.3, 2.2, 1.5, 3.1, 3}},
               line(-1, -5, 0.5, 5),       point(0.3, 0.7),          point(-0.6, 0.9),
               line(0.1, 0.2, 2.3, 1.1),   line(-0.4, 0.1, -2.5, 1.3), arc(1.5, -0.5, 1.2, 0.3, 2.1),
               arc(-1.4, -0.3, 1.1, 1.0, 2.9), ellipse(0.5, 0.5, 2, 1, 0.4), ellipse(-0.6, 0.4, 2.1, 0.9, 2.5),
               fixed,                      point(0.2, -2.4)};
    s.cons = {con(s, con_uniform_scale, whole(0)), con(s, con_non_uniform_scale, whole(1))};
    for (int pair : {3, 5, 7, 9}) {
        Constraint m = con(s, con_mirror, whole(pair), whole(pair + 1));
        m.c = whole(2);
        s.cons.push_back(m);
    }
    s.cons.push_back(con(s, con_point_on_curve, whole(12), whole(11)));
    s.cons.push_back(con(s, con_point_on_string, whole(12), whole(11)));
    // Moved off their captured shapes, so no residual is zero.
    std::vector<double> x = unknowns(s);
    for (size_t i = 0; i < x.size(); ++i) x[i] += 0.05 * std::sin(3.0 * i);
    set_unknowns(&s, x);
    expect_derivatives(s);
}

// The dimension kinds, moved off the values they captured.
TEST(SketchSolverCore, DerivativesOfDimensions) {
    System s;
    s.geoms = {point(0.3, 0.7), line(0.1, 0.2, 2.3, 1.1), line(-1, 0.5, 0.4, 3.2), arc(1.5, -0.5, 1.2, 0.3, 2.1),
               Geom{geom_datum_line, {0, 0, 0.6, 0.8}}};
    s.cons = {con(s, con_radius_dim, whole(3)),
              con(s, con_diameter_dim, whole(3)),
              con(s, con_horizontal_dim, whole(0), at(1, where_end)),
              con(s, con_vertical_dim, at(3, where_centre), at(2, where_start)),
              con(s, con_parallel_dim, at(1, where_start), at(3, where_end)),
              con(s, con_perpendicular_dim, whole(2), whole(0)),
              con(s, con_perpendicular_dim, whole(4), at(1, where_end)),
              con(s, con_angular_dim, whole(1), whole(2)),
              con(s, con_angular_dim, whole(2), whole(4))};
    Constraint perimeter = con(s, con_perimeter_dim, whole(1), whole(2));
    perimeter.c = whole(3);
    capture(s, &perimeter);
    s.cons.push_back(perimeter);
    std::vector<double> x = unknowns(s);
    for (size_t i = 0; i < x.size(); ++i) x[i] += 0.05 * std::sin(3.0 * i);
    set_unknowns(&s, x);
    expect_derivatives(s);
}

// Each dimension, its value changed, drives the geometry to it: the
// measure captured again after the solve is the value asked for.
TEST(SketchSolverCore, DimensionsDriveTheirGeometry) {
    struct Row {
        int kind;
        Ref a, b;
        double value;
    };
    const std::vector<Row> rows = {
        {con_radius_dim, whole(2), Ref(), 8},          {con_diameter_dim, whole(2), Ref(), 5},
        {con_horizontal_dim, at(0, where_start), at(0, where_end), 50},
        {con_vertical_dim, at(1, where_start), at(1, where_end), 7},
        {con_parallel_dim, at(0, where_start), at(2, where_centre), 12},
        {con_perpendicular_dim, whole(0), at(2, where_centre), 9},
        {con_angular_dim, whole(0), whole(1), 30},
    };
    for (const Row& row : rows) {
        System s;
        s.geoms = {line(0, 0, 4, 0.5), line(4, 0.5, 3, 3), arc(1, 4, 1, 0, 2)};
        s.cons = {con(s, con_fixed, at(0, where_start))};
        Constraint d = con(s, row.kind, row.a, row.b);
        const double side = d.keep[1];
        d.keep[0] = row.value;
        s.cons.push_back(d);
        const Result r = solve(&s);
        ASSERT_NE(status_failed, r.status) << row.kind;
        Constraint again = d;
        capture(s, &again);
        EXPECT_NEAR(row.value, again.keep[0], 1e-8) << row.kind;
        EXPECT_EQ(side, again.keep[1]) << row.kind;  // on the side it was measured on
    }
    // A perimeter of four equal sides of a rectangle: each a quarter.
    System s = rectangle(4, 2);
    s.cons.push_back(con(s, con_fixed, at(0, where_start)));
    s.cons.push_back(con(s, con_equal_length, whole(0), whole(1)));
    Constraint p = con(s, con_perimeter_dim, whole(0), whole(1));
    p.c = whole(2);
    p.more = {whole(3)};
    p.keep[0] = 100;
    s.cons.push_back(p);
    ASSERT_EQ(status_solved, solve(&s).status);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(25, std::hypot(s.geoms[i].values[2] - s.geoms[i].values[0], s.geoms[i].values[3] - s.geoms[i].values[1]), 1e-8);
}

// Two arms from a fixed pivot, the first along X, the second held at its
// length and at an angle from the first: the angle changed by any amount in
// one solve lands the arm at the value, never half a turn away (where the
// angle points the arm back along the value's direction), on either side.
TEST(SketchSolverCore, AnAngleChangedByAnyAmountLandsAtItsValue) {
    constexpr double degree = 0.017453292519943295;
    struct Row {
        double from, to;  // degrees, the side the angle was drawn on
    } rows[] = {{20, 160}, {20, 179}, {20, 180}, {20, 90}, {20, 120}, {20, 150}, {170, 5},
                {-20, 160}, {-30, 175}, {1, 179.9}, {90.5, 1}, {20, 20.0001}};
    for (const Row& row : rows) {
        System s;
        s.geoms = {line(0, 0, 100, 0), line(0, 0, 100 * std::cos(row.from * degree), 100 * std::sin(row.from * degree))};
        s.cons = {con(s, con_fixed, whole(0)), con(s, con_fixed, at(1, where_start)),
                  con(s, con_parallel_dim, at(1, where_start), at(1, where_end))};
        Constraint angle = con(s, con_angular_dim, whole(0), whole(1));
        const double side = angle.keep[1];
        angle.keep[0] = std::fabs(row.to);
        s.cons.push_back(angle);
        const Result r = solve(&s);
        ASSERT_EQ(status_solved, r.status) << row.from << " to " << row.to;
        const std::vector<double>& b = s.geoms[1].values;
        const double drawn = std::atan2(b[3] - b[1], b[2] - b[0]) / degree;
        EXPECT_NEAR(0, std::remainder(drawn - side * row.to, 360), 1e-8) << row.from << " to " << row.to;
        EXPECT_NEAR(100, std::hypot(b[2] - b[0], b[3] - b[1]), 1e-8);
    }
    // Half a turn from the value the residual is half a turn, not a root.
    System s;
    s.geoms = {line(0, 0, 1, 0), line(0, 0, std::cos(-20 * degree), std::sin(-20 * degree))};
    Constraint angle = con(s, con_angular_dim, whole(0), whole(1));
    angle.keep = {160, 1};
    s.cons = {angle};
    std::vector<double> f;
    evaluate(s, unknowns(s), &f, nullptr);
    ASSERT_EQ(1u, f.size());
    EXPECT_NEAR(M_PI, std::fabs(f[0]), 1e-12);
}

// A line whose start lies on a circle, tangent to it: at the shared point
// the distance of the centre from the line says what the point on curve
// says (their rows are dependent there), while the line square to the
// radius at its start does not.  Drawn exactly tangent or not, the pair
// solves with the line's two other degrees free.
TEST(SketchSolverCore, ALineTangentWhereItsEndLiesOnTheCircle) {
    for (const double tilt : {0.0, 0.5}) {
        SCOPED_TRACE(tilt);
        System s;
        s.geoms = {arc(0, 0, 20, 0, 2 * M_PI), line(0, 20, 80, 20 + tilt)};
        s.cons = {con(s, con_fixed, whole(0)), con(s, con_point_on_curve, at(1, where_start), whole(0))};
        Constraint whole_form = con(s, con_tangent, whole(1), whole(0));
        Constraint end_form = con(s, con_tangent, at(1, where_start), whole(0));
        if (tilt == 0) {
            EXPECT_TRUE(conflicts(s, whole_form));
        }
        EXPECT_FALSE(conflicts(s, end_form));
        s.cons.push_back(end_form);
        const Result r = solve(&s);
        ASSERT_EQ(status_under_constrained, r.status);
        EXPECT_EQ(2, r.free_degrees);
        const std::vector<double>& l = s.geoms[1].values;
        const double dx = l[2] - l[0], dy = l[3] - l[1];
        EXPECT_NEAR(20, std::hypot(l[0], l[1]), 1e-9);
        EXPECT_NEAR(20, std::fabs(dx * l[1] - dy * l[0]) / std::hypot(dx, dy), 1e-9);
    }
}

TEST(SketchSolverCore, APointPutOnALineLandsAtItsOrthogonalProjection) {
    System s;
    s.geoms = {line(0, 0, 10, 0), point(3, 4)};
    s.cons = {con(s, con_fixed, whole(0)), con(s, con_point_on_curve, whole(1), whole(0))};
    const Result r = solve(&s);
    EXPECT_EQ(status_under_constrained, r.status);
    EXPECT_EQ(1, r.free_degrees);  // the point slides along the line
    EXPECT_NEAR(3, s.geoms[1].values[0], 1e-9);
    EXPECT_NEAR(0, s.geoms[1].values[1], 1e-9);
}

TEST(SketchSolverCore, ATangentLineLiesOneRadiusFromTheCentre) {
    System s;
    s.geoms = {arc(0, 0, 2, 0, 3), line(-5, 2.7, 5, 2.2)};
    s.cons = {con(s, con_fixed, whole(0)), con(s, con_tangent, whole(1), whole(0))};
    ASSERT_NE(status_failed, solve(&s).status);
    const std::vector<double>& l = s.geoms[1].values;
    const double dx = l[2] - l[0], dy = l[3] - l[1];
    const double distance = std::fabs(dx * (0 - l[1]) - dy * (0 - l[0])) / std::hypot(dx, dy);
    EXPECT_NEAR(2, distance, 1e-9);
}

TEST(SketchSolverCore, FreeDegreesOfALineAndOfARectangle) {
    System free_line;
    free_line.geoms = {line(0, 0, 1, 1)};
    EXPECT_EQ(4, analyse(free_line).free_degrees);
    EXPECT_EQ(status_under_constrained, analyse(free_line).status);

    System s = rectangle(4, 3);
    Result r = solve(&s);
    EXPECT_EQ(status_under_constrained, r.status);
    EXPECT_EQ(4, r.free_degrees);
    s.cons.push_back(con(s, con_fixed, at(0, where_start)));
    s.cons.push_back(con(s, con_constant_length, whole(0)));
    s.cons.push_back(con(s, con_constant_length, whole(1)));
    r = solve(&s);
    EXPECT_EQ(status_solved, r.status);
    EXPECT_EQ(0, r.free_degrees);
    EXPECT_EQ(0, r.dependent);
}

TEST(SketchSolverCore, EqualLengthsMoveTheFreeSideOnly) {
    System s = rectangle(4, 2);
    s.cons.push_back(con(s, con_fixed, at(0, where_start)));
    s.cons.push_back(con(s, con_constant_length, whole(0)));
    s.cons.push_back(con(s, con_equal_length, whole(0), whole(1)));
    const Result r = solve(&s);
    EXPECT_EQ(status_solved, r.status);
    EXPECT_NEAR(4, s.geoms[1].values[3] - s.geoms[1].values[1], 1e-9);  // the right side is 4 now
    EXPECT_NEAR(4, s.geoms[0].values[2], 1e-9);                         // the bottom kept its length
}

TEST(SketchSolverCore, AConflictIsFoundAndAnUnsolvableSystemKeepsItsGeometry) {
    System s;
    s.geoms = {line(0, 0, 3, 0.2)};
    s.cons = {con(s, con_horizontal, whole(0))};
    Constraint vertical = con(s, con_vertical, whole(0));
    EXPECT_FALSE(conflicts(s, vertical));  // independent: the line may still shrink to a point
    Constraint again = con(s, con_horizontal, whole(0));
    EXPECT_TRUE(conflicts(s, again));  // redundant

    System fixed;
    fixed.geoms = {point(1, 1), point(5, 1)};
    fixed.cons = {con(fixed, con_fixed, whole(0)), con(fixed, con_fixed, whole(1))};
    Constraint same = con(fixed, con_coincident, whole(0), whole(1));
    EXPECT_TRUE(conflicts(fixed, same));
    fixed.cons.push_back(same);
    const Result r = solve(&fixed);
    EXPECT_EQ(status_failed, r.status);
    EXPECT_EQ(5, fixed.geoms[1].values[0]);  // kept
    EXPECT_EQ(status_over_constrained, analyse(fixed).status);
}

TEST(SketchSolverCore, ConstraintsOnPointsAGeometryLacksAreRefused) {
    System s;
    s.geoms = {point(0, 0), line(0, 0, 1, 0)};
    Constraint c;
    c.kind = con_coincident;
    c.a = at(1, where_centre);
    c.b = whole(0);
    s.cons = {c};
    std::vector<double> f;
    EXPECT_THROW(evaluate(s, unknowns(s), &f, nullptr), TRX::Error::Exception);
}

TEST(SketchSolverCore, AMirroredPairKeepsItsImageAndAFixedCurveHasNoUnknowns) {
    System s;
    Geom axis{geom_datum_line, {0, 0, 0, 1}};
    Geom rail = line(-5, -1, 5, -1);
    rail.fixed = true;
    s.geoms = {axis, line(1, 1, 4, 2), line(-1, 1, -4, 2), point(3, 3), rail};
    Constraint m = con(s, con_mirror, whole(1), whole(2));
    m.c = whole(0);
    s.cons = {m, con(s, con_fixed, at(1, where_start)), con(s, con_point_on_curve, whole(3), whole(4))};
    s.geoms[1].values = {2, 5, 4, 2};  // the source moved off
    const Result r = solve(&s);
    EXPECT_EQ(status_under_constrained, r.status);
    EXPECT_EQ(8 + 2, r.unknowns);  // two lines and the point; the rail none
    EXPECT_EQ(2 + 1, r.free_degrees);  // the source's end, the point along the rail
    EXPECT_NEAR(-s.geoms[1].values[0], s.geoms[2].values[0], 1e-9);
    EXPECT_NEAR(s.geoms[1].values[1], s.geoms[2].values[1], 1e-9);
    EXPECT_NEAR(-s.geoms[1].values[2], s.geoms[2].values[2], 1e-9);
    EXPECT_NEAR(-1, s.geoms[3].values[1], 1e-9);
    EXPECT_EQ((std::vector<double>{-5, -1, 5, -1}), s.geoms[4].values);
}

// Constraints that come one at a time against the kept basis: each is
// found dependent exactly when the full rank analysis of the system with it
// gains less than its equations, and the basis's rank stays the full one,
// over many additions in a scrambled order, with redundant and conflicting
// ones among them (the geometry stands solved, where redundancy is exact).
TEST(SketchSolverCore, TheKeptBasisAgreesWithTheFullAnalysisAsConstraintsCome) {
    // A staircase of 24 lines, end to start, horizontal and vertical in turn;
    // a circle on the first step's top, touching it.
    System s;
    double x = 0, y = 0;
    const int n = 24;
    for (int i = 0; i < n; ++i) {
        const double dx = i % 2 == 0 ? 3 + i % 5 : 0, dy = i % 2 == 0 ? 0 : 2 + i % 3;
        s.geoms.push_back(line(x, y, x + dx, y + dy));
        x += dx;
        y += dy;
    }
    const int circle = n, other = n + 1;
    s.geoms.push_back(arc(1, 1.5, 1.5, 0.3, 2.9));
    s.geoms.push_back(arc(1, 1.5, 0.7, 1.0, 2.0));
    std::vector<Constraint> all;
    for (int i = 0; i < n; ++i) {
        all.push_back(con(s, i % 2 == 0 ? con_horizontal : con_vertical, whole(i)));
        if (i + 1 < n) all.push_back(con(s, con_coincident, at(i, where_end), at(i + 1, where_start)));
        if (i % 3 == 0) all.push_back(con(s, con_constant_length, whole(i)));
    }
    all.push_back(con(s, con_fixed, at(0, where_start)));
    all.push_back(con(s, con_tangent, whole(0), whole(circle)));
    all.push_back(con(s, con_concentric, whole(circle), whole(other)));
    // Redundant with the above (or with each other once both are in).
    all.push_back(con(s, con_parallel, whole(0), whole(4)));
    all.push_back(con(s, con_perpendicular, whole(2), whole(3)));
    all.push_back(con(s, con_horizontal, whole(6)));
    all.push_back(con(s, con_equal_length, whole(0), whole(6)));
    all.push_back(con(s, con_fixed, at(1, where_start)));
    all.push_back(con(s, con_coincident, at(3, where_end), at(4, where_start)));
    // A scrambled order, the same every run.
    unsigned seed = 12345;
    for (size_t i = all.size(); i > 1; --i) {
        seed = seed * 1103515245u + 12345u;
        std::swap(all[i - 1], all[(seed >> 8) % i]);
    }
    RankBasis basis(System{s.geoms, {}});
    System held{s.geoms, {}};
    int rank = 0, found = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        System with = held;
        with.cons.push_back(all[i]);
        const int after = analyse(with).rank;
        const bool dependent = after - rank < equation_count(held, all[i]);
        const int before_rank = basis.rank();
        EXPECT_EQ(dependent, basis.dependent_rows(all[i]) > 0) << "constraint " << i << " kind " << all[i].kind;
        EXPECT_EQ(before_rank, basis.rank());  // a check keeps nothing
        found += dependent;
        basis.add(all[i]);
        held = with;
        rank = after;
        EXPECT_EQ(rank, basis.rank()) << "constraint " << i;
    }
    EXPECT_GE(found, 6);  // the redundant ones were met
    EXPECT_EQ(analyse(held).equations, basis.equations());
    EXPECT_TRUE(conflicts(held, con(held, con_parallel, whole(2), whole(8))));
    EXPECT_FALSE(conflicts(held, con(held, con_constant_length, whole(1))));
}

namespace {
// A ring of n lines round a circle of radius 100 about the origin, each end
// on the next line's start, each as long as the next, every start on the
// circle: the circle's centre and radius are in n + 1 equations or more
// (past a few dozen, its equations are bordered rather than tying every
// pair of them together).  `wobble` moves each corner off the regular
// polygon (both ends of the lines it joins) and the circle off its place.
constexpr double kPi = 3.14159265358979323846;
double ring_angle(int n, int i) { return -kPi / 2 - kPi / n + 2 * kPi * i / n; }
System shared_ring(int n, double wobble) {
    System s;
    std::vector<double> px, py;
    for (int i = 0; i < n; ++i) {
        const double a = ring_angle(n, i) + wobble * 0.3 / n * std::sin(7.0 * i), r = 100 + wobble * 0.05 * std::cos(3.0 * i);
        px.push_back(r * std::cos(a));
        py.push_back(r * std::sin(a));
    }
    for (int i = 0; i < n; ++i) s.geoms.push_back(line(px[i], py[i], px[(i + 1) % n], py[(i + 1) % n]));
    s.geoms.push_back(arc(wobble * 0.01, wobble * -0.02, 100 + wobble * 0.05, 0, 2 * kPi));
    for (int i = 0; i < n; ++i) {
        s.cons.push_back(con(s, con_coincident, at(i, where_end), at((i + 1) % n, where_start)));
        if (i + 1 < n) s.cons.push_back(con(s, con_equal_length, whole(i), whole(i + 1)));
        s.cons.push_back(con(s, con_point_on_curve, at(i, where_start), whole(n)));
    }
    return s;
}
// The largest residual of every constraint of `s` as it stands.
double largest_residual(const System& s) {
    std::vector<double> f;
    evaluate(s, unknowns(s), &f, nullptr);
    double m = 0;
    for (double v : f) m = std::max(m, std::fabs(v));
    return m;
}
}  // namespace

// Rings of 12 to 1,000 equal sides on one circle, its centre fixed, the
// first side horizontal, the radius driven from about 100 to 150: each
// solves to the exact regular polygon, every constraint holding, however
// many equations share the circle (the long chain of equal sides is
// ill-conditioned: its corners are off by far more than its residual until
// the solve goes on to the coordinates' rounding).
TEST(SketchSolverCore, ARingOnOneSharedCircleSolvesToTheExactPolygon) {
    for (int n : {12, 100, 1000}) {
        SCOPED_TRACE(n);
        System s = shared_ring(n, 1);
        s.geoms[n].values[0] = s.geoms[n].values[1] = 0;
        s.cons.push_back(con(s, con_fixed, at(n, where_centre)));
        s.cons.push_back(con(s, con_horizontal, whole(0)));
        Constraint radius = con(s, con_radius_dim, whole(n));
        radius.keep[0] = 150;
        s.cons.push_back(radius);
        const Result r = solve(&s);
        EXPECT_EQ(status_solved, r.status);
        EXPECT_EQ(0, r.free_degrees);
        EXPECT_EQ(0, r.dependent);
        EXPECT_LT(largest_residual(s), 1e-12);
        double worst = 0;
        for (int i = 0; i < n; ++i) {
            const double a = ring_angle(n, i);
            worst = std::max(worst, std::hypot(s.geoms[i].values[0] - 150 * std::cos(a),
                                               s.geoms[i].values[1] - 150 * std::sin(a)));
        }
        EXPECT_LT(worst, 1e-9);
        EXPECT_NEAR(150, s.geoms[n].values[2], 1e-12);
    }
}

// The same rings left free: the circle's centre and radius and the turn
// of the ring (4 free degrees); a regular ring whose radius alone is driven
// grows in place (the least change), its centre kept; a point on the circle
// it already has through a coincidence is redundant (the full analysis and
// the kept basis both say so), a horizontal side is not, and a diameter
// repeats a radius.
TEST(SketchSolverCore, ARingOnOneSharedCircleCountsItsFreedomAndItsRedundancy) {
    for (int n : {12, 100}) {
        SCOPED_TRACE(n);
        System s = shared_ring(n, 0);
        Result r = analyse(s);
        EXPECT_EQ(status_under_constrained, r.status);
        EXPECT_EQ(4, r.free_degrees);
        EXPECT_EQ(0, r.dependent);

        System grown = s;
        Constraint radius = con(grown, con_radius_dim, whole(n));
        radius.keep[0] = 120;
        grown.cons.push_back(radius);
        r = solve(&grown);
        EXPECT_EQ(status_under_constrained, r.status);
        EXPECT_EQ(3, r.free_degrees);
        EXPECT_NEAR(0, grown.geoms[n].values[0], 1e-9);
        EXPECT_NEAR(0, grown.geoms[n].values[1], 1e-9);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(120 * std::cos(ring_angle(n, i)), grown.geoms[i].values[0], 1e-9) << i;
            EXPECT_NEAR(120 * std::sin(ring_angle(n, i)), grown.geoms[i].values[1], 1e-9) << i;
        }

        const Constraint again = con(s, con_point_on_curve, at(n / 2, where_end), whole(n));
        EXPECT_TRUE(conflicts(s, again));
        const Constraint level = con(s, con_horizontal, whole(1));
        EXPECT_FALSE(conflicts(s, level));
        RankBasis basis(s);
        EXPECT_EQ(analyse(s).rank, basis.rank());
        EXPECT_EQ(1, basis.dependent_rows(again));
        System over = s;
        over.cons.push_back(again);
        r = analyse(over);
        EXPECT_EQ(status_over_constrained, r.status);
        EXPECT_EQ(1, r.dependent);
        EXPECT_EQ(4, r.free_degrees);
        basis.add(again);
        EXPECT_EQ(r.rank, basis.rank());

        // A radius and a diameter of the one circle: the second repeats the first.
        System both = s;
        both.cons.push_back(con(both, con_radius_dim, whole(n)));
        const Constraint diameter = con(both, con_diameter_dim, whole(n));
        EXPECT_TRUE(conflicts(both, diameter));
        both.cons.push_back(diameter);
        r = analyse(both);
        EXPECT_EQ(status_over_constrained, r.status);
        EXPECT_EQ(1, r.dependent);
        EXPECT_EQ(3, r.free_degrees);
    }
}

}  // namespace zyt_sketch_solver_test
