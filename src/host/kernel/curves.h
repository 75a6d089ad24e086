// The kernel's curves (see base.h for the areas of the kernel).
//
// A KN::Curve is a counted reference to one piece of kernel curve geometry.
// Copies share the geometry (undo snapshots of the objects that hold it copy
// the reference); the geometry goes when its last reference does.  The
// geometry itself never changes: an edit makes a new curve.  Each curve has
// a process-unique id (KN::Curve::Id) that names it in traces and caches.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/kernel/base.h"

namespace KN {

struct CurveGeometry;  // the kernel's own, defined in its .cpp files only

// Kinds of curve the kernel reports.
enum CurveKind {
    curve_line = 1,
    curve_circle = 2,
    curve_ellipse = 3,
    curve_parabola = 4,
    curve_hyperbola = 5,
    curve_bspline = 6,
    curve_other = 7,
};

class Curve {
public:
    Curve() = default;
    bool IsNull() const { return !geometry_; }
    uint64_t Id() const;
    const CurveGeometry* Geometry() const { return geometry_.get(); }
    explicit Curve(std::shared_ptr<const CurveGeometry> g) : geometry_(std::move(g)) {}

private:
    std::shared_ptr<const CurveGeometry> geometry_;
};

// Number of kernel curves alive in the process.
long ask_live_curves();

// --- Making curves -------------------------------------------------------------

// The segment from `start` to `end`, parameter 0 at the start and its
// length at the end.  KN_ERR_degenerate when the points are within the
// distance tolerance.
Curve make_line(const double start[3], const double end[3]);

// The arc of the circle of centre `frame.origin` and `radius` in the XY
// plane of `frame`, from angle `start` to `end` (radians from the frame's X
// axis, counterclockwise about Z; the parameter is the angle).
// KN_ERR_degenerate for a radius not above the tolerance or an empty range.
Curve make_circle_arc(const Frame& frame, double radius, double start, double end);

// Conic arcs in the XY plane of `frame`, centred (a parabola: its vertex)
// at its origin, the curve's own X axis along the frame's X:
//   ellipse   P(t) = O + a cos t X + b sin t Y            (t: the angle parameter)
//   parabola  P(y) = O + y^2 / k X + y Y                  (Y^2 = k X)
//   hyperbola P(t) = O + a / cos t X + b tan t Y, |t| < pi/2  (X^2/a^2 - Y^2/b^2 = 1)
// `start` and `end` are in those parameters.
Curve make_ellipse_arc(const Frame& frame, double a, double b, double start, double end);
Curve make_parabola_arc(const Frame& frame, double k, double start, double end);
Curve make_hyperbola_arc(const Frame& frame, double a, double b, double start, double end);

// A B-spline of `degree` with `poles` (3 doubles each), `weights` (empty for
// a polynomial spline, else one per pole) and the full knot sequence
// (poles + degree + 1 values, each repeated as often as its multiplicity).
struct BSplineData {
    int degree = 0;
    std::vector<double> poles;    // x, y, z per pole
    std::vector<double> weights;  // empty or one per pole
    std::vector<double> knots;    // full sequence, non-decreasing
    bool rational() const { return !weights.empty(); }
};
Curve make_bspline(const BSplineData& data);
// The piece of a B-spline between two parameters inside its range, as a
// B-spline of its own.
Curve bspline_segment(const Curve& spline, double start, double end);

// Repair of a B-spline's knots: each interior knot's multiplicity lowered as
// far as the curve stays within `tolerance` of itself.  Each lowering is
// reported.  The result has at most the poles and knots of the input.
struct KnotReduction {
    double knot;
    int before;
    int after;
};
Curve reduce_knots(const Curve& spline, double tolerance, std::vector<KnotReduction>* done);

// Smoothing of a B-spline to continuity C^`continuity` at its interior
// knots (0 <= continuity <= degree): each knot's multiplicity is lowered to
// degree - continuity (a knot of C^degree goes) where the curve stays within
// `tolerance`.  A knot that cannot be smoothed so is kept as it is and
// reported with the distance the smoothing would move the curve.
struct KnotSmoothing {
    double knot;
    int multiplicity;
    double deviation;
};
Curve smooth_knots(const Curve& spline, int continuity, double tolerance, std::vector<KnotSmoothing>* refused);

// The piece of a curve from parameter `t0` to `t1`, running from the point
// at `t0` to the point at `t1` (reversed when t1 < t0).  KN_ERR_degenerate
// when the piece is no longer than the distance tolerance.
Curve trimmed(const Curve& curve, double t0, double t1);
// --- Fitting --------------------------------------------------------------------
//
// Splines through points (kernel/fit.cpp).  The fitter raises the host's
// fitting codes, one meaning each:
}  // namespace KN
constexpr int KN_FIT_too_few = 1005309;          // fewer conditions than degree + 1
constexpr int KN_FIT_degree = 1005310;           // degree below 1 or above the kernel's 25
constexpr int KN_FIT_periodicity = 1005315;      // periodicity neither open nor closed
constexpr int KN_FIT_parameters = 1005322;       // parameters not strictly increasing
constexpr int KN_FIT_coincident = 1005311;       // two consecutive points coincide
constexpr int KN_FIT_slope = 1005317;            // a slope of no length, or one the degree cannot take
constexpr int KN_FIT_curvature = 1005323;        // a curvature the degree cannot take
constexpr int KN_FIT_unsolvable = 1005321;       // the conditions admit no spline of this degree and knots
constexpr int KN_FIT_curvature_no_slope = 1005318;  // a curvature at a point without a slope
constexpr int KN_FIT_not_finite = 1005320;       // a coordinate, vector or parameter not finite
namespace KN {

// One condition point: the curve passes through `point` at `parameter`,
// with first derivative `d1` when `has_d1`, and second derivative `d2` when
// `has_d2` (derivatives with respect to the curve's parameter).
struct FitPoint {
    double point[3];
    double parameter;
    bool has_d1;
    double d1[3];
    bool has_d2;
    double d2[3];
};
// The spline of `degree` that meets every condition exactly: global
// interpolation on knots averaged from the parameters (each repeated once
// per condition at its point), solved by Gaussian elimination.  Periodic:
// the last point closes the curve (it repeats the first; its parameter ends
// the period) and its own conditions are those of the first.
Curve fit_through_points(int degree, bool periodic, const std::vector<FitPoint>& points);

// A spline fitted to points in the least-squares sense: it runs from the
// first point to the last (the ends are met exactly) and passes as near
// the others as `degree` and its number of spans allow, each point's
// squared distance counted `weights[i]` times (empty: all 1).  Points are
// parameterised by chord length; the knots are averaged from the points'
// parameters so that each span holds points.  A start or end slope is a
// direction (its length is not used): the spline leaves its first point,
// or reaches its last, along it.  With `segments` of 1 or more the spline
// has that many spans (at least as many as its slopes need: one more pole
// each); with 0 it has the fewest, up to kFitMaxPoles poles, whose largest
// deviation is within `tolerance`.  Where the points leave poles
// undetermined (fewer points than poles) the pole polygon is kept as
// smooth as the points allow.
constexpr int kFitMaxPoles = 256;
struct LeastSquaresFit {
    std::vector<double> points;   // x, y, z per point
    std::vector<double> weights;  // empty, or one per point (each > 0)
    bool has_start_slope = false;
    bool has_end_slope = false;
    double start_slope[3] = {0, 0, 0};
    double end_slope[3] = {0, 0, 0};
    int degree = 3;
    int segments = 0;
    double tolerance = 0;
};
// The fit with its largest deviation (the distance from a point to the
// spline) and the point where it is (0-based); `met`: the deviation is
// within the tolerance (always true with a number of segments given).
struct LeastSquaresResult {
    Curve curve;
    double max_deviation = 0;
    int worst_point = 0;
    bool met = true;
    int segments = 0;
};
// Raises KN_FIT_degree (degree outside 1 to 24), KN_FIT_too_few (fewer
// points than two, or than degree + 1, less 2 with a slope), KN_FIT_not_finite,
// KN_FIT_slope (a slope of no length, or one at degree 1),
// KN_FIT_coincident (all points at one place), KN_ERR_bad_parameter (a
// weight not above 0, a count of weights other than the points', a
// number of segments that would give more than kFitMaxPoles poles, a
// tolerance below 0).
LeastSquaresResult fit_least_squares(const LeastSquaresFit& fit);

// The least-squares spline of the template's `degree` and full `knots`
// through the points of `curve` sampled at `samples` parameters: the
// largest and the mean distance from the samples to the fit.
struct TemplateFit {
    Curve curve;
    double max_deviation;
    double mean_deviation;
};
TemplateFit fit_to_knots(const Curve& curve, int degree, const std::vector<double>& knots, int samples);

// True when the curve crosses or touches itself away from its own ends
// (a closed curve's closing point does not count).
bool is_self_intersecting(const Curve& curve);


// --- Editing splines (kernel/curve_edits.cpp) -----------------------------------

// The spline with the poles of `indices` (0-based) moved to `points` (3
// doubles each); weights, knots and periodicity stay.
Curve move_poles(const Curve& spline, const std::vector<int>& indices, const std::vector<double>& points);
// The spline changed as little as its poles allow (least change of the
// poles) so that the curve passes through `points` at `parameters`.
// KN_FIT_unsolvable when the moves cannot be met together.
Curve move_points(const Curve& spline, const std::vector<double>& parameters, const std::vector<double>& points);
// A B-spline continued beyond its start (`at_end` false) or end by about
// `distance` along its tangent, with continuity 1 (tangent), 2 (curvature)
// or 3 across the old end.
Curve extend_bspline(const Curve& spline, bool at_end, double distance, int continuity);
// The parameter where the length measured from `t0` is `arc_length`
// (negative: before t0), to the precision of the arithmetic.
double parameter_at_length_exact(const Curve& curve, double t0, double arc_length);

// --- Planar constructions (kernel/planar.cpp) -----------------------------------

// An argument of a construction: a curve (lines and circles taken whole,
// other curves as they are) or a point.
struct PlanarArg {
    Curve curve;       // null for a point
    double point[3];   // the point when `curve` is null
};
// The plane that holds every argument (and `hint` when the arguments alone
// leave it open, as for two parallel lines), its Z axis by the right hand
// from the arguments' spread; false when there is none.
bool common_plane(const std::vector<PlanarArg>& args, const double hint[3], Frame* plane);
// A circle of the plane with its points of contact: on argument i, the
// point and the parameter of the argument's curve (lines and circles: of
// the whole line or circle, as the curve's own parameter runs).
struct PlanarCircle {
    double centre[3];
    double radius;
    double touch[2][3];
    double param[2];
};
// The circles of `radius` in the plane tangent to (or through, for points)
// both arguments.
std::vector<PlanarCircle> circles_2tan_rad(const Frame& plane, const PlanarArg& a, const PlanarArg& b, double radius);

// A line or arc fixed by constraints in a plane (the lines and arcs by
// constraints).  Each constraint names the point of the curve it fixes
// (`role`: 0 the start, 1 the end, 2 a point elsewhere, 3 the centre).
enum PlanarConstraintKind {
    planar_through = 1,    // the curve passes through `arg` (a point)
    planar_tangent = 2,    // the curve is tangent to `arg` (a curve); `help` near the contact
    planar_direction = 3,  // a line along `dir`
    planar_angle = 4,      // a line at `value` degrees to `arg` (a curve), about the plane's Z
    planar_radius = 5,     // an arc of radius `value`
};
struct PlanarConstraint {
    int kind = 0;
    int role = 0;
    PlanarArg arg{Curve(), {0, 0, 0}};
    double dir[3] = {0, 0, 0};
    double value = 0;
    bool has_help = false;
    double help[3] = {0, 0, 0};
};
// The solution: a line from `start` to `end`, or an arc of `radius` about
// frame.origin in frame's XY plane, counterclockwise about frame.z from
// `start` to `end` (`sweep` radians, up to a full turn).  `free_end` says
// the line's end follows from no constraint (along a direction or an
// angle: the caller gives its length).
struct PlanarLineArc {
    bool arc = false;
    double start[3] = {0, 0, 0};
    double end[3] = {0, 0, 0};
    Frame frame{};
    double radius = 0;
    double sweep = 0;
    bool free_end = false;
};
// Solves a line (two constraints: through, tangent, direction, angle) or an
// arc (three constraints of roles 0, 1, 2 among through, tangent, radius;
// or with `centred`, a centre (role 3) and a point, a tangent or a radius
// and a point), choosing among several solutions the one whose contacts
// lie nearest the help points given.  Arcs through a start and an end run
// through the third constraint's point (the shorter way for a radius);
// centred ones are full circles from their start.  Raises
// KN_ERR_no_solution when the constraints admit none, KN_ERR_bad_parameter
// for a combination it does not solve.
PlanarLineArc solve_line_arc(const Frame& plane, bool arc, bool centred, const std::vector<PlanarConstraint>& cs);

// --- Asking ---------------------------------------------------------------------

CurveKind ask_kind(const Curve& curve);
Range ask_range(const Curve& curve);
bool is_closed(const Curve& curve);
bool is_periodic(const Curve& curve);

// Conic data of a line, circle, ellipse, parabola or hyperbola curve.  For
// a line: frame.origin the start, frame.x the direction.  For the others
// the frame and the radii (r1, r2: circle radius; ellipse a, b; parabola k;
// hyperbola a, b) as the makers above take them, and the range in their
// parameters.  KN_ERR_not_this_kind for other curves.
struct ConicData {
    CurveKind kind;
    Frame frame;
    double r1;
    double r2;
    Range range;
};
ConicData ask_conic(const Curve& curve);

// The spline form of any curve (exact for B-splines; others converted),
// as an ordinary B-spline: a periodic spline is given clamped over its
// period, from its start.
BSplineData ask_bspline(const Curve& curve);
// The same in the engine's own form: a periodic spline's poles over one
// period and its periodic knot sequence (with is_periodic, for readers that
// know the form).
BSplineData ask_bspline_as_kept(const Curve& curve);
// The curves joined end to end into one B-spline, in the order given, each
// taken whichever way round meets the chain within `tolerance`.
// KN_ERR_bad_parameter for none, or for a curve that does not meet the
// chain's ends.
Curve concatenate(const std::vector<Curve>& curves, double tolerance);

// --- Evaluating and measuring ---------------------------------------------------

// The point and `derivatives` (0 to kMaxDerivatives) derivatives at parameter `t`:
// out receives 3 * (derivatives + 1) doubles.  Parameters outside the
// range are evaluated on the curve's underlying extension.
constexpr int kMaxDerivatives = 64;
void evaluate(const Curve& curve, double t, int derivatives, double* out);

// Length of the curve between two parameters (signed by their order).
double length(const Curve& curve, double t0, double t1);

// The centre of mass of the curve as a thin wire of uniform density.
void centroid(const Curve& curve, double out[3]);

// The angle (radians) through which the curve's tangent turns from its
// start to its end about `axis` (any length but zero): the turning of the
// tangent of the curve's projection onto the plane normal to the axis,
// counterclockwise about the axis positive, not wrapped into one turn.
// Where the tangent runs along the axis the projection has no direction:
// such stretches, and the reversal of the projection they may make, add
// nothing.  KN_ERR_bad_parameter for a zero or non-finite axis.
double turn_angle(const Curve& curve, const double axis[3]);

// The parameter on `curve` whose length from `t0` is `arc_length`.
double parameter_at_length(const Curve& curve, double t0, double arc_length);

// The point of the curve closest to `point`: its parameter, the point and
// the distance.
struct Closest {
    double parameter;
    double point[3];
    double distance;
};
Closest closest_point(const Curve& curve, const double point[3]);

// Points where two curves meet (within the tolerance), with the parameters
// on each; overlapping stretches give their end points.
struct Intersection {
    double point[3];
    double t1;
    double t2;
    bool overlap;  // an end of a stretch where the curves overlap
};
std::vector<Intersection> intersect(const Curve& a, const Curve& b);

// Points where a curve meets the infinite plane through `origin` with
// normal `normal`; `extend`: the curve taken beyond its ends (the whole of
// the curve it was cut from).
std::vector<Intersection> intersect_plane(const Curve& curve, const double origin[3], const double normal[3],
                                          bool extend = false);

// The curve projected along `normal` onto the plane through `origin` with
// that normal, keeping its parameters (a point at t projects to the point
// at t).  KN_ERR_degenerate when the curve projects to a point (a line
// along the normal), KN_ERR_bad_parameter for a zero or non-finite normal.
Curve project_on_plane(const Curve& curve, const double origin[3], const double normal[3]);

// The same geometry, moved by the 3x4 transform `m` (rows of a rotation
// followed by the translation column: x' = m[0..2].x + m[3], ...).
Curve transformed(const Curve& curve, const double m[12]);

// Points along the curve, its ends included, such that no chord between
// two neighbours leaves the curve by more than `tolerance` (a display's
// curve tolerance), appended to `xyz` as x, y, z triples.  KN_ERR_bad_parameter
// for a tolerance that is not a positive finite number.
void sample(const Curve& curve, double tolerance, std::vector<double>* xyz);

// --- Clipping to a planar region (kernel/clip.cpp) -------------------------------
// The common part of geometry in a plane with a planar face bounded by one
// closed polygon (x, y pairs, at least three corners; its edges belong to
// the face).  Geometry is clipped by its x and y; z follows (linearly along
// polyline segments, constant on an arc).

// Whether (x, y) lies on the face.
bool region_contains(const std::vector<double>& polygon, double x, double y);
// The pieces of a polyline (x, y, z per point) on the face, each a run of
// points; the whole polyline as one piece when nothing is cut away.
std::vector<std::vector<double>> clip_polyline(const std::vector<double>& polygon, const double* points, int n_points);
// The pieces of an arc about `centre` (in the plane z = centre z), from
// angle `start` to `end` (end > start), as (start, end) angle pairs.
std::vector<std::pair<double, double>> clip_arc(const std::vector<double>& polygon, const double centre[3],
                                                double radius, double start, double end);

}  // namespace KN

// --- Offsets of chains ------------------------------------------------------------

namespace KN {
// How the offsets of neighbouring curves of a chain meet at a corner.
enum OffsetCorners {
    offset_corner_arc = 0,     // a circular arc about the corner fills the gap
    offset_corner_sharp = 1,   // the neighbours are extended (or cut) to meet
    offset_corner_single = 2,  // each curve offset on its own, the gap left open
};
// The offset of a chain of curves (end to end, in order; closed when the
// last ends where the first starts) in its plane by `distance`: positive
// to the left of the chain's run seen from the side `normal` points to (so
// outward for a closed chain running counterclockwise about `normal`).
// The plane is the chain's own when its curves span one, else the plane
// through the chain normal to `normal`.  The curves of the result in chain
// order.  KN_ERR_degenerate for a chain not in one plane, a gap in it or a
// distance that leaves nothing; KN_ERR_bad_parameter for no curve, a
// distance not finite or a zero normal.
std::vector<Curve> offset_chain(const std::vector<Curve>& chain, double distance, OffsetCorners corners,
                                const double normal[3]);
// The curves moved by `vector`.
std::vector<Curve> translate_curves(const std::vector<Curve>& curves, const double vector[3]);
// The normal of the plane a chain spans (on the side of `hint`); false
// when the chain spans no plane (a line) or not one plane.
bool chain_plane_normal(const std::vector<Curve>& chain, const double hint[3], double normal[3]);
}  // namespace KN
