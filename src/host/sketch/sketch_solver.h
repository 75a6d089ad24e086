// The sketch's constraint solver: geometry in the sketch's plane (2D
// coordinates of its frame), constraints as residuals with analytic
// derivatives, and Newton-Raphson with damped minimum-norm steps.
//
// Unknowns per geometry: a point 2 (x, y); a line 4 (start, end); an arc
// 5 (centre, radius, start and end angle), a full circle 3 (its angles only
// say where its record starts it); an ellipse 7 (centre, the two
// semi-axes, the rotation of the first, start and end parameter); a spline
// 2 per defining point.  A datum axis or plane (seen in the sketch as a
// line through a point along a direction) has no unknowns.
//
// Each step solves J dx = -F for the least change of the unknowns (the
// minimum-norm solution, dx = J^T (J J^T + lambda I)^-1 (-F) by a sparse
// LDL^T, lambda tiny; bordered where unknowns are shared by many equations,
// refined by the same factorisation), halved until the residual goes down;
// once converged, full steps go on towards the coordinates' rounding.  A
// rank-revealing sparse QR of J^T at the solution gives the free degrees
// (unknowns - rank) and tells dependent constraints (rows - rank) apart.
// Constraints checked one at a time against a sketch use a kept sparse
// row-echelon basis of its rows instead (RankBasis).
// See docs/host/sketch.md, "Sketches".
#pragma once
#include <cstddef>
#include <vector>

namespace SKS {

// Geometry kinds (the host's entity types).
enum GeomKind {
    geom_point = 2,
    geom_line = 3,
    geom_arc = 5,
    geom_ellipse = 6,
    geom_spline = 9,
    geom_datum_line = 196,  // a datum axis or plane: px py dx dy, fixed
};

struct Geom {
    int kind = geom_point;
    // point: x y; line: x1 y1 x2 y2; arc: cx cy r a0 a1; ellipse: cx cy a b
    // rot t0 t1; spline: the defining points, x y each; datum line: px py dx dy.
    std::vector<double> values;
    // Fixed geometry has no unknowns: it keeps its values (curves that
    // follow something outside the sketch, such as extracted curves).  A
    // fixed spline's values are points along it, one polyline.
    bool fixed = false;
};

// Which point of a geometry (the host's control points).
enum Where {
    where_whole = 0,     // the geometry itself (a point geometry: its point)
    where_start = 1,
    where_end = 2,
    where_centre = 3,
    where_defining = 4,  // a defining point of a spline, `index` from 0
    where_ellipse_centre = 5,
};

struct Ref {
    int geom = -1;
    int where = where_whole;
    int index = 0;
};

// Constraint kinds (the public geometric constraint types, and the
// dimensional ones later added beside them).
enum ConKind {
    con_fixed = 1,
    con_horizontal = 2,
    con_vertical = 3,
    con_parallel = 4,
    con_perpendicular = 5,
    con_collinear = 6,
    con_equal_length = 7,
    con_equal_radius = 8,
    con_constant_length = 9,
    con_constant_angle = 10,
    con_coincident = 11,
    con_concentric = 12,
    con_point_on_curve = 14,
    con_midpoint = 15,
    con_tangent = 16,
    con_point_on_string = 30,  // a point on one curve of a chain (b: that curve)
    con_slope = 31,            // a spline's slope at a defining point (set by its fit: no equation)
    con_uniform_scale = 32,    // a spline's inner points scale and turn with its ends
    con_non_uniform_scale = 33,  // ... scale along its ends' chord only, keeping their distance from it
    // Dimensions: what they hold is keep[0] (lengths; angles in degrees),
    // on the side keep[1] (+1 or -1) they were measured on.
    con_radius_dim = 17,         // a's radius
    con_diameter_dim = 18,       // twice a's radius
    con_horizontal_dim = 19,     // b's x less a's (points)
    con_vertical_dim = 20,       // b's y less a's (points)
    con_parallel_dim = 21,       // the distance from point a to point b
    con_perpendicular_dim = 22,  // the distance of point b from the line a
    con_angular_dim = 23,        // the angle from line a's direction to line b's
    con_perimeter_dim = 36,      // the sum of the lengths of the lines and arcs a, b, c and `more`
    con_mirror = 101,          // the host's own: b is a's image in the line c (not a public type)
    con_fixed_x = 102,         // the legacy sketcher's datum in one direction: a point's x held (keep[0])
    con_fixed_y = 103,         // ... its y held (keep[1])
};

struct Constraint {
    int kind = 0;
    Ref a, b, c;
    std::vector<Ref> more;  // the geometries beyond the third (a perimeter's)
    // What a constraint keeps (fixed: the values it holds; constant length:
    // the length; constant angle: the direction; tangent: +1 outside, -1
    // inside for two circles; the scales: each inner point's place along
    // and across the ends' chord).
    std::vector<double> keep;
};

struct System {
    std::vector<Geom> geoms;
    std::vector<Constraint> cons;
};

enum Status {
    status_solved = 0,             // every constraint holds and nothing is free
    status_under_constrained = 1,  // the constraints hold; `free_degrees` remain
    status_over_constrained = 2,   // some constraints depend on others (redundant or conflicting)
    status_failed = 3,             // no solution found: the geometry is kept as it was
};

struct Result {
    int status = status_solved;
    int unknowns = 0;
    int equations = 0;
    int rank = 0;
    int free_degrees = 0;
    int dependent = 0;  // equations - rank
    int iterations = 0;
    double residual = 0;  // the largest residual at the end
};

struct Options {
    int max_iterations = 50;
    double tolerance = 1e-10;
};

// Sets what each constraint keeps from the geometry as it is now (the
// values a fixed constraint holds, a constant length, ...).
void capture(const System& s, Constraint* c);
// The same for many constraints of one system (its geometry read once).
void capture(const System& s, std::vector<Constraint>* cs);
// True for the dimension kinds (con_radius_dim ... con_perimeter_dim).
bool is_dimension(int kind);
// True for an arc that runs a full turn (a circle): its start and end angles
// are no unknowns.
bool is_closed_arc(const Geom& g);

// The unknowns of the system as they are now, and their count.
std::vector<double> unknowns(const System& s);
// Puts unknowns back into the geometry.
void set_unknowns(System* s, const std::vector<double>& x);

// The residuals at `x` and the Jacobian as (row, column, value) entries.
struct Entry {
    int row, col;
    double value;
};
void evaluate(const System& s, const std::vector<double>& x, std::vector<double>* f, std::vector<Entry>* jacobian);
// The number of equations a constraint gives.
int equation_count(const System& s, const Constraint& c);

// Solves in place: the geometry takes the solution unless the status is
// status_failed (then it is left as it was): none found, or one where
// equations clearly independent at the start have become (nearly)
// dependent, a degenerate state (a triangle driven flat) that the values
// only reach by collapsing the geometry.
Result solve(System* s, const Options& options = Options());
// The rank analysis at the geometry as it is now (nothing moves).
Result analyse(const System& s);
// Where two curves meet at their ends `a` and `b` (a line's or arc's start
// or end): the cosine of the angle between the directions in which each
// runs away from there; -1 where one runs on from the other (a smooth
// joint), +1 where it turns back along it (a cusp); 0 for another kind.
double joint_turn(const System& s, const Ref& a, const Ref& b);
// True when adding `c` (captured) would give equations that depend on the
// existing ones: redundant with them or against them (a RankBasis of `s`).
bool conflicts(const System& s, const Constraint& c);

// A kept rank analysis of a system's constraints at its geometry as it is
// (nothing moves), for constraints that come one at a time: the rows of the
// Jacobian in sparse row-echelon form.  A row that joins is reduced by the
// kept rows in the order they were kept (each kept row is free of the pivots
// of those before it, so one pass in that order clears them all); what is
// left of it is kept, pivoting on its largest entry, unless nothing is left
// (below 1e-9 of the row's largest entry): then it depends on the kept rows.
// A row is reduced only by the rows it is tied to through shared unknowns,
// so a constraint that joins costs what its neighbourhood costs, not what
// the whole system does.  An unknown in many equations (the centre and
// radius of a circle that many points lie on) would tie every row to every
// other through the row pivoting on it: such an unknown is a pivot only of
// a row with nothing else of weight left (an entry below a tenth of the
// largest), and when one that is already a pivot becomes so shared, the
// rows are kept again from the start.  The rank is the number of rows kept.
class RankBasis {
public:
    RankBasis() = default;
    // The geometry of `s`, then its constraints in order.
    explicit RankBasis(const System& s);
    // Geometry joins with its unknowns as new columns; returns its index.
    int add_geom(const Geom& g);
    const System& system() const { return system_; }
    // Sets what `c` keeps from the geometry (capture()).
    void capture(Constraint* c) const;
    // The number of equations of `c` that depend on the kept rows and on its
    // own earlier equations (0: `c` is independent); nothing is kept.
    // Raises for geometry the constraint cannot take.
    int dependent_rows(const Constraint& c);
    // Adds `c` (captured) and its rows; returns the number that depended.
    int add(const Constraint& c);
    int rank() const { return static_cast<int>(rows_.size()); }
    int equations() const { return equations_; }

private:
    struct Row {
        int pivot = -1;
        double pivot_value = 0;
        std::vector<std::pair<int, double>> entries;  // the pivot's included
    };
    // Reduces the constraint's rows and keeps those left; returns how many
    // depended.  `count`: the rows join the system (their unknowns' uses).
    int reduce_and_keep(const Constraint& c, bool count);
    void drop_rows_from(size_t first);
    // The rows kept again from the system's constraints (the shared unknowns marked).
    void rebuild();

    System system_;
    std::vector<int> offsets_;  // of each geometry's first unknown (-1: none)
    int columns_ = 0;
    int equations_ = 0;
    std::vector<Row> rows_;
    std::vector<int> pivot_row_;  // of each column: the kept row pivoting on it (-1: none)
    std::vector<int> uses_;       // of each column: the system's equations with an entry in it
    std::vector<char> shared_;    // of each column: in many equations (a pivot only where nothing else is left)
    bool rebuild_ = false;        // a pivot's column has become shared
    // Scratch of a reduction: the row as dense values, the columns touched.
    std::vector<double> work_;
    std::vector<char> touched_, queued_;
    std::vector<int> touched_list_;
};

}  // namespace SKS
