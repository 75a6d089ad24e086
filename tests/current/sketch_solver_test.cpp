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
              con(s, con_tangent, at(4, where_start), whole(3))};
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

}  // namespace zyt_sketch_solver_test
