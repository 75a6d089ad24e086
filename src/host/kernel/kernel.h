// The modelling kernel: the only door to the geometry engine.
//
// Everything the host knows of curves (and, later, surfaces, bodies and
// their topology) it asks of this module, in the host's own terms: geometry
// by id, plain values (points as double[3], frames, parameter ranges), and
// host errors with codes.  No type of the engine appears here, and no other
// file of the host or the interface includes the engine's headers: only the
// kernel's .cpp files do (see docs/architecture.md, "The kernel").
//
// A KN::Curve is a counted reference to one piece of kernel curve geometry.
// Copies share the geometry (undo snapshots of the objects that hold it copy
// the reference); the geometry goes when its last reference does.  The
// geometry itself never changes: an edit makes a new curve.  Each curve has
// a process-unique id (KN::Curve::Id) that names it in traces and caches.
//
// Every function here raises a TRX::Error::Exception with a host code when
// it fails; the engine's own exceptions never leave the module.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Codes of the modelling range raised by the kernel; the host holds their texts.
constexpr int KN_ERR_degenerate = 875136;      // the data describe degenerate geometry
constexpr int KN_ERR_failure = 875141;         // the engine could not complete the operation
constexpr int KN_ERR_bad_data = 875142;        // stored geometry that cannot be read back
constexpr int KN_ERR_bad_parameter = 875143;   // a parameter or count out of its range
constexpr int KN_ERR_not_this_kind = 875144;   // an inquiry of one kind of curve on another
constexpr int KN_ERR_no_overlap = 875146;      // a boolean whose tool does not meet its target

// The kernel's distance tolerance (part units) and its square.
constexpr double KN_distance_tolerance = 1e-8;
constexpr double KN_distance_tolerance_sq = KN_distance_tolerance * KN_distance_tolerance;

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

// A right-handed orthonormal frame: origin and the X, Y and Z axes.
struct Frame {
    double origin[3];
    double x[3];
    double y[3];
    double z[3];
};

struct Range {
    double start;
    double end;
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

// The spline form of any curve (exact for B-splines; others converted).
BSplineData ask_bspline(const Curve& curve);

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
// normal `normal`.
std::vector<Intersection> intersect_plane(const Curve& curve, const double origin[3], const double normal[3]);

// The same geometry, moved by the 3x4 transform `m` (rows of a rotation
// followed by the translation column: x' = m[0..2].x + m[3], ...).
Curve transformed(const Curve& curve, const double m[12]);

// --- Storing --------------------------------------------------------------------

// The geometry as bytes in the kernel's own serialisation, behind a header
// that names the kernel format and its version (kStoreVersion).  read_curve
// takes back what write_curve gave (older versions too) and raises
// KN_ERR_bad_data for anything else.
constexpr int kStoreVersion = 1;
std::string write_curve(const Curve& curve);
Curve read_curve(const std::string& bytes);

// Checks of stored geometry (kernel/validate.cpp).  read_curve and
// read_body (below) put the kernel bytes that follow the header through
// these before the engine's reader sees them, so a damaged part file can
// neither crash, hang nor exhaust this process: the bytes are walked as the
// reader would walk them, each count against the bytes that are left
// (before anything is allocated), each number finite and within the
// engine's range, each kind, orientation and index in range, each
// sub-shape one read before it and of a kind its owner may hold, nesting
// bounded; meshes, which the kernel never writes, are refused.  A body is
// checked again once read (its shells closed and oriented, every face and
// edge with its geometry).  Linear in the bytes.  KN_ERR_bad_data for
// anything else; the engine's own messages go nowhere.
void check_stored_curve(const char* data, size_t size);
void check_stored_body(const char* data, size_t size);
// On at load.  Off only to measure what the checks cost (the benchmark's
// reference run): the bytes then go to the engine's readers unchecked.
void set_stored_checks(bool on);
bool stored_checks();

// --- Solids ---------------------------------------------------------------------
//
// A KN::Body is a counted reference to one kernel solid, like KN::Curve: it
// never changes (booleans and moves make new bodies), copies share it, and
// it has a process-unique id.  It is the body's whole topology: the faces,
// edges and vertices a later inquiry asks for are in it.

struct BodyGeometry;  // the kernel's own

class Body {
public:
    Body() = default;
    bool IsNull() const { return !geometry_; }
    uint64_t Id() const;
    const BodyGeometry* Geometry() const { return geometry_.get(); }
    explicit Body(std::shared_ptr<const BodyGeometry> g) : geometry_(std::move(g)) {}

private:
    std::shared_ptr<const BodyGeometry> geometry_;
};

// Number of kernel bodies alive in the process.
long ask_live_bodies();

// A box with a corner at `frame.origin` and edges of the three lengths along
// the frame's X, Y and Z.  KN_ERR_degenerate for a length not above the
// tolerance.
Body make_block(const Frame& frame, const double lengths[3]);
// A cylinder whose base circle is centred at `origin`, normal to `axis`.
Body make_cylinder(const double origin[3], const double axis[3], double diameter, double height);
// A cone (or frustum) from a base of `base_diameter` at `origin` to a top of
// `top_diameter`; one of the two may be 0, not both.
Body make_cone(const double origin[3], const double axis[3], double base_diameter, double top_diameter,
               double height);
Body make_sphere(const double centre[3], double diameter);

enum BooleanKind { boolean_unite = 1, boolean_subtract = 2, boolean_intersect = 3 };
// The target combined with the tool.  A tool that does not meet the target
// (the result would be the target unchanged, two separate pieces, or
// nothing) raises KN_ERR_no_overlap.
Body boolean(const Body& target, const Body& tool, BooleanKind kind);

// The target less all the tools at once (one pass of the engine, for many
// tools that do not meet one another).  KN_ERR_failure when it fails.
Body subtract_all(const Body& target, const std::vector<Body>& tools);

// The body moved by the 3x4 transform `m` (as `transformed` of a curve).
Body transformed(const Body& body, const double m[12]);

double volume(const Body& body);
double surface_area(const Body& body);
void centre_of_mass(const Body& body, double out[3]);
int face_count(const Body& body);
int edge_count(const Body& body);

// The body in the kernel's own serialisation behind its header (magic and
// kBodyStoreVersion); read_body takes it back or raises KN_ERR_bad_data.
constexpr int kBodyStoreVersion = 1;
std::string write_body(const Body& body);
Body read_body(const std::string& bytes);

// Transmit files: the engine's own text form of shapes.  Reads the solid
// bodies of the file at `path` (in the file's order).  A file that cannot
// be read whole (missing, truncated, damaged, of another kind, with a solid
// the kernel's analyser finds invalid) is unreadable and gives no bodies;
// the engine's reader runs in a child process, so no file can hang or crash
// this one.
enum TransmitRead { transmit_ok = 0, transmit_unreadable = 1, transmit_no_solid = 2 };
TransmitRead read_transmit_file(const std::string& path, std::vector<Body>* bodies);


// --- Topology ---------------------------------------------------------------------
//
// A KN::Topology numbers the faces, edges and vertices of one body from 0,
// in the kernel's order.  Seam edges (where a periodic face closes on
// itself) and degenerate edges (the poles of a sphere) are not edges of the
// model: they are left out of every list.  A topology stays valid while the
// caller holds it, whatever becomes of the body objects.

struct TopologyData;  // the kernel's own

class Topology {
public:
    Topology() = default;
    bool IsNull() const { return !data_; }
    const TopologyData* Data() const { return data_.get(); }
    explicit Topology(std::shared_ptr<const TopologyData> d) : data_(std::move(d)) {}

private:
    std::shared_ptr<const TopologyData> data_;
};

Topology topology(const Body& body);
int face_count(const Topology& t);
int edge_count(const Topology& t);
int vertex_count(const Topology& t);

// Loop kinds: the outer boundary of a face and a hole in it.
enum LoopKind { loop_outer = 1, loop_inner = 2 };
struct Loop {
    LoopKind kind;
    std::vector<int> edges;
};
std::vector<int> face_edges(const Topology& t, int face);
std::vector<Loop> face_loops(const Topology& t, int face);
std::vector<int> edge_faces(const Topology& t, int edge);
// The vertices of an edge: two for an open edge (start first), one for a
// closed edge that has one, none for a closed edge without.
std::vector<int> edge_vertices(const Topology& t, int edge);
std::vector<int> vertex_edges(const Topology& t, int vertex);
void vertex_point(const Topology& t, int vertex, double out[3]);
bool edge_is_closed(const Topology& t, int edge);
// The edge's geometry as a kernel curve over the edge's own range.
Curve edge_curve(const Topology& t, int edge);

// Stable keys: each face named by the feature whose tool body holds its
// surface ("<feature>:<face of the tool>:<n>", n counting the pieces of one
// tool face in the kernel's order), and each edge by the keys of its faces.
// `tools` lists the features that build the body, in history order, with
// the tool body each last built.  A face whose surface no tool holds gets
// "0:<surface kind>:<n>".
struct Tool {
    uint32_t feature;
    Body body;
};
std::vector<std::string> face_keys(const Topology& t, const std::vector<Tool>& tools);
std::vector<std::string> edge_keys(const Topology& t, const std::vector<std::string>& face_keys);

// Surface data of a face.  point and direction: a plane's origin and
// normal; the axis origin and direction of a cylinder, cone or torus (a
// cone's origin lies on its reference circle of radius r1, r2 its half
// angle); a sphere's centre and pole axis.  r1 and r2: the cylinder's and
// sphere's radius (r1), the torus's major and minor radii.  forward: the
// face's normal is the surface's own.
enum SurfaceKind {
    surface_plane = 1,
    surface_cylinder = 2,
    surface_cone = 3,
    surface_sphere = 4,
    surface_torus = 5,
    surface_revolution = 6,
    surface_bspline = 7,
    surface_other = 8,
};
struct SurfaceData {
    SurfaceKind kind;
    double point[3];
    double direction[3];
    double r1;
    double r2;
    bool forward;
    double u[2];  // the face's parameter box
    double v[2];
    bool u_periodic;
    bool v_periodic;
    double u_period;
    double v_period;
};
SurfaceData face_surface(const Topology& t, int face);
// The position and derivatives of the face's surface at (u, v), up to
// `order` (0 to 3): out receives 12 vectors (36 doubles) as position, du,
// dv, unit normal (the face's), duu, duv, dvv, duuu, duuv, duvv, dvvv and
// du x dv; what `order` does not reach is 0.
void face_evaluate(const Topology& t, int face, double u, double v, int order, double out[36]);
// Where (u, v) lies: 1 inside the face, 2 outside, 3 on its boundary.
int face_classify(const Topology& t, int face, double u, double v);

// Entities that the measures take: a body, one of its faces, edges or
// vertices, or a free point.
enum EntityKind {
    entity_body = 0,
    entity_face = 1,
    entity_edge = 2,
    entity_vertex = 3,
    entity_point = 4,
    entity_curve = 5,
};
struct Entity {
    Topology topology;
    EntityKind kind = entity_body;
    int index = 0;
    double point[3] = {0, 0, 0};  // entity_point
    Curve curve;                  // entity_curve
};
// Axis-parallel box of the entity (6 doubles: minima then maxima), after
// moving it by the 3x4 transform `m` when given.  `exact`: the tightest box
// of the geometry; otherwise the kernel's quick box, which may be larger.
void box(const Entity& e, const double* m, bool exact, double out[6]);
// Minimum distance between two entities with the closest points.
double min_distance(const Entity& a, const Entity& b, double pa[3], double pb[3]);
// The point of the entity farthest along d1, then d2, then d3 among equally
// far points; `sub` the entity kind it lies on (face, edge or vertex) and
// its index.
void extreme(const Entity& e, const double d1[3], const double d2[3], const double d3[3], double point[3],
             EntityKind* sub, int* sub_index);
// True when two faces (or two edges) lie on the same surface (curve).
bool same_geometry(const Entity& a, const Entity& b);
// Where the point lies: 1 inside the body, 2 outside, 3 on its boundary.
int classify_point(const Body& body, const double p[3]);

// Mass properties of a body of unit density: volume, area, centre of mass,
// and the inertia tensor about the absolute origin (row-major 3x3, of
// volume: multiply by a density for mass).
struct MassProps {
    double volume;
    double area;
    double centre[3];
    double inertia[9];
    // Principal moments about the centre of mass and their axes (rows).
    double principal[3];
    double axes[9];
};
MassProps mass_props(const Body& body);

// True when the body passes the kernel's checks of its geometry and topology.
bool is_valid(const Body& body);

// The volume two bodies share: 0 when they are apart or only touch.
double common_volume(const Body& a, const Body& b);

// The body with one of its faces (by its index in `topology(body)`) turned
// the wrong way round, as a faulty writer of part files leaves a solid: the
// kernel's check refuses it.  For the tests of the checks that find it.
Body with_face_reversed(const Body& body, int face);

}  // namespace KN
