// The sketcher: sketches (type 134), their constraints (type 243), the
// SKETCH feature kind that places a sketch on a planar face (held by its
// persistent name) or a datum plane, and the solve that moves the member
// curves until the constraints hold (sketch_solver.h).
//
// A sketch's members are ordinary curves of the part (points, lines, arcs)
// lying in its plane; the sketch keeps the frame they were last placed in.
// A solve reads the members into the frame's 2D coordinates, takes the
// placement's frame now (the face may have moved with its feature), solves,
// and writes the members back in the new frame.  The update solves a
// sketch whose placement or contents changed, as the feature model solves
// its curve kinds.  See docs/host/sketch.md, "Sketches".
#pragma once
#include <string>
#include <vector>

#include "host/kernel/base.h"
#include "host/om/om.h"
#include "host/sketch/sketch_solver.h"

struct ANN_ASSOC_object_s;

constexpr int SKET_sketch_type = 134;
constexpr int SKET_constraint_type = 243;
constexpr int SKET_vertex_type = 242;
constexpr int SKET_legacy_subtype = 0;
constexpr int SKET_new_subtype = 1;

// Host codes of the sketcher.
constexpr int SKET_ERR_refused = 910014;       // the sketcher refused the request
constexpr int SKET_ERR_not_member = 910003;
constexpr int SKET_ERR_bad_vertex = 910035;
constexpr int SKET_ERR_conflict = 910026;
constexpr int SKET_ERR_bad_placement = 875006;  // the placement is no planar face or datum plane

namespace TRX {

// One geometry of a constraint: the object (a member, a datum), which of
// its points (SKS::Where; 0 the whole object) and which defining point.
struct SketchConGeom {
    tag_t object = 0;
    int where = 0;
    int index = 0;
    uint64_t object_pid = 0;  // while loading
};

class SketchConstraint : public OM::Object {
    TRX_OM_CLASS(SketchConstraint, OM::Object)
public:
    int EntityType() const override { return SKET_constraint_type; }
    tag_t sketch = 0;
    int type = 0;  // the public constraint type (SKS::ConKind)
    std::vector<SketchConGeom> geoms;
    std::vector<double> keep;  // what it holds (SKS::Constraint::keep)
    // A dimensional constraint (types 17 to 23, 36): its dimension (type
    // 26) and the expression whose value it holds.
    tag_t dimension = 0;
    tag_t expression = 0;
    uint64_t sketch_pid = 0;   // while loading
    uint64_t dimension_pid = 0, expression_pid = 0;
};

class SKETCH_new_sketch : public OM::Object {
    TRX_OM_CLASS(SKETCH_new_sketch, OM::Object)
public:
    int EntityType() const override { return SKET_sketch_type; }
    int EntitySubtype() const override { return subtype; }
    int subtype = SKET_new_subtype;
    KN::Frame frame{};              // the frame its members were last placed in
    std::vector<tag_t> members;     // curves and points
    std::vector<tag_t> references;  // members of reference status
    std::vector<tag_t> assoc;       // members that follow something else (extracted): fixed in the solve
    std::vector<tag_t> constraints;
    int revision = 0;               // a stamp of its contents: at each change one no sketch had before
    int solved_revision = -1;
    int status = 0;                 // SKS::Status of the last solve
    int status_count = 0;           // free degrees, or dependent constraints
    tag_t csys = 0;                 // its coordinate system (type 45): `frame` as an object
    // Its dimensions' text (SKET_set_sketch_dim_text): below 0 (label 0)
    // the part's preference.
    double dim_text_height = -1;
    int dim_places = -1;
    int dim_label = 0;
    // Loading.
    std::vector<uint64_t> member_pids, reference_pids, constraint_pids, assoc_pids;
    uint64_t csys_pid = 0;
};

}  // namespace TRX

using SKET_sketch = TRX::SKETCH_new_sketch;

// The sketch of a tag, or null.
SKET_sketch* SKET_ask_sketch(tag_t sketch);
bool SKET_is_valid_sketch(tag_t sketch);
int SKET_ask_sketch_type(tag_t sketch);

// The active sketch (0: none); process-wide.
tag_t SKET_ask_active_sketch();
void SKET_set_active_sketch(tag_t sketch);

// A new-style sketch in `part` on a planar face or a datum plane (`axis`:
// an optional straight edge or datum axis giving X; `reverse_normal`
// turns the plane over, `reverse_axis` turns X round), with its SKETCH
// feature.  Raises on a failure (the caller runs it under a mark).
tag_t SKET_create_sketch(tag_t part, tag_t placement, tag_t axis, bool reverse_normal, bool reverse_axis = false);
// Places a legacy sketch (one with no feature) on a planar face or datum
// plane with a SKETCH feature of its own; its members move with it.
// Returns the feature.
tag_t SKET_attach_legacy_sketch(tag_t sketch, tag_t placement, tag_t axis, bool reverse_normal);
// A legacy sketch on a frame, as older part files bring them (no feature).
// (ES_find_sketch_of_member gives the sketch of a member, of a constraint
// and of a dimension.)
tag_t SKET_create_legacy_sketch(tag_t part, const KN::Frame& frame);

// The feature that places a sketch (0 for none: a legacy sketch).
tag_t SKET_ask_feature(tag_t sketch);
// The frame of a sketch (its placement as last solved).
KN::Frame SKET_ask_frame(tag_t sketch);
// The sketch's coordinate system: a coordinate-system object of its part
// that stands at its frame (made with the sketch, moved with its frame,
// stored with it); 0 for a sketch read from a file that kept none until
// its next solve.
tag_t SKET_ask_csys(tag_t sketch);

// Members.  Adding refuses an object of another part or of another sketch
// (SKET_ERR_refused); an object already a member is left as it is.
void SKET_add_new_curve(tag_t sketch, tag_t curve);
bool SKET_ask_is_member_of_sketch(tag_t sketch, tag_t object);
bool SKET_is_reference(tag_t sketch, tag_t object);
void SKET_set_reference_state(tag_t sketch, tag_t object, bool reference);

// Constraints.  The solver's view of a constraint for `sketch` (datums
// that are not members enter as fixed lines).
tag_t SKET_create_constraint(tag_t sketch, int type, const std::vector<TRX::SketchConGeom>& geoms);
// True when the constraint would conflict with the sketch's (redundant or
// against them).
bool SKET_check_conflict(tag_t sketch, int type, const std::vector<TRX::SketchConGeom>& geoms);
// True when the sketch holds a constraint of `type` on exactly these geometries.
bool SKET_con_exist(tag_t sketch, int type, const std::vector<TRX::SketchConGeom>& geoms);
void SKET_remove_con(tag_t sketch, tag_t constraint);
// Removes a constraint; a dimensional one takes its dimension and its
// expression with it (the SKETCH feature no longer reads the expression).
// The sketch of a constraint (0: none).
tag_t SKET_ask_sketch_of_con(tag_t constraint);
std::vector<tag_t> SKET_ask_constraints(tag_t sketch);

// Solves the sketch now: its placement, then its constraints; the members
// move unless the solve fails (the status says so, the curves are kept).
void SKET_solve(tag_t sketch);
// The status of the last solve and its count; for a sketch whose contents
// changed since (a new sketch before its first update), the rank analysis of
// what it holds as it stands: over-constrained with its dependent
// constraints, else under-constrained with its free degrees, else solved.
void SKET_ask_status(tag_t sketch, int* status, int* count);
// True when the sketch's contents or placement changed since its last solve.
bool SKET_is_out_of_date(tag_t sketch);

// The solver's system of a sketch as it is now (members in its frame), and
// the index of each member in it: for the benchmark and the tests.
SKS::System SKET_ask_system(tag_t sketch);

// --- Geometry the sketcher makes ----------------------------------------------------

// An ellipse of semi-axes `a` and `b` whose first axis turns by `rotation`
// in the XY plane of `orientation` (nine values, rows X, Y, Z), from
// parameter `start` to `end`, centred at `centre` (absolute), in a new
// matrix object of the work part.  Returns 1 made (*out), 0 nothing made
// (an empty span), or the refusal's code (semi-axes not above zero, values
// not finite, a span beyond a full turn or running backwards, an
// orientation that is not orthonormal).
int CURVE_create_ellipse(double a, double b, double rotation, double start, double end, const double centre[3],
                         const double orientation[9], tag_t unused, tag_t* out);

// A fillet arc of `radius` between two members of `sketch` (points, lines,
// arcs, conics, splines), the one whose centre is nearest `point`; with
// `trim` the curves are trimmed at their contacts (a curve of which nothing
// is left leaves the sketch and the part).  The arc joins the sketch, held
// tangent to each line and arc it meets and, when trimmed, with its ends on
// theirs (a point: the arc's end on it).  Of the arcs of that radius the
// one whose centre is nearest `point` is taken: `help` and `help_points`
// (where each curve is met) are not needed for that.  Returns 0 (*fillets: the arc) or a
// code: 910003 a curve no member, 875189 a bad radius, 875191 no such
// arc, 875190 the curves in no one plane, 875148 a conic to trim.
int SKET_create_simple_fillet(tag_t sketch, const tag_t curves[2], bool help, const double help_points[6],
                              const double point[3], bool trim, int unused, double radius, std::vector<tag_t>* fillets);
// The constraints of `sketch` that hold `geometry`.
std::vector<tag_t> SKET_ask_con_of_geom(tag_t sketch, tag_t geometry);
// Takes an object out of the sketch's members (its constraints go with it).
void SKET_remove_member(tag_t sketch, tag_t object);
// The end points of a point, line, arc, conic or spline (a point: its point
// twice).  Raises for an object that has none.
void SKET_ask_curve_ends(tag_t curve, double start[3], double end[3]);

// Mirroring.  The centre line must be a line member of the sketch or a
// datum axis (else 875033; a line of no sketch of these: 910003).
int JAUTL_SKETCH_validate_mirror_centerline(tag_t sketch, tag_t line);
// The objects must be point, line or arc members of the sketch, each named
// once and none the centre line: 875033, 910003, 875301.
int JAUTL_SKETCH_validate_mirror_members(tag_t sketch, tag_t line, int count, const tag_t* objects);
// Copies of the objects mirrored about the line in the sketch's plane, new
// members of the sketch; *sources names the object each copy mirrors.
// Returns 0, or 1720013 for an object that cannot be mirrored (a conic or
// spline; nothing is made then).
int SKET_mirror_sketch(tag_t sketch, tag_t line, int count, const tag_t* objects, bool add,
                       std::vector<tag_t>* mirrored, std::vector<tag_t>* sources);

// --- Vertices (type 242) --------------------------------------------------------------
//
// A sketch vertex names a point of a curve: its start or end (1, 2), an
// arc's or conic's centre (3), a defining point of a spline (4, `index`
// from 0) or an ellipse's centre (5); a point's vertex names the point
// itself (where 0).  One object per point, made on first ask and stored
// with the part; a constraint that holds a point of a curve asks for it.
namespace TRX {
class SketchVertex : public OM::Object {
    TRX_OM_CLASS(SketchVertex, OM::Object)
public:
    int EntityType() const override { return SKET_vertex_type; }
    tag_t curve = 0;
    int where = 0;
    int index = 0;
    uint64_t curve_pid = 0;  // while loading
};
}  // namespace TRX

// The vertex of point `where` (SKS::Where) of a curve, point or datum axis;
// `index` counts a spline's defining points from 0.  Returns 0 (*vertex
// set), or SKET_ERR_bad_vertex when the object has no such point (a
// closed arc has no ends), 910036 for a defining point it does not have.
int CS2_ask_vertex_by_type(tag_t geometry, int where, int index, tag_t* vertex);
// The curve, point and index a vertex names; false for no vertex (or one
// whose curve is gone).
bool CS2_ask_vertex_info(tag_t vertex, tag_t* curve, int* where, int* index);
// The vertices of a spline's defining points in order (none for a spline
// that keeps no defining points, or another object).
std::vector<tag_t> CS2_ask_assoc_vertex(tag_t curve);
// The number of defining points a spline member keeps (0: none).
int SKET_ask_defining_count(tag_t spline);

// --- Extraction -----------------------------------------------------------------------
//
// Curves, edges (held by name) and points projected into a sketch's plane
// by a feature of kind "SKETCH_EXTRACT" (inputs: the sketch's feature,
// then the sources): its outputs are members of the sketch that the solve
// does not move (`assoc`); a line stays a line, a circle parallel to the
// plane an arc, anything else a spline.  The sketch's solve projects them
// again first, so they follow their sources and the placement.

// The frame a sketch's placement gives now (its frame for a legacy sketch).
KN::Frame SKET_ask_placement_frame(tag_t sketch);
// 0 when the object can be extracted into the sketch: a point, or a curve
// or edge with geometry, not a member of the sketch; else 910031.
int SKET_validate_assoc_curve(tag_t sketch, tag_t object, bool unused);
// The extraction feature of `sketch_feature`'s sketch for the objects
// (all points or all curves), solved at once; *made its outputs, members
// of the sketch.  0, or 910025 when nothing could be projected (nothing
// is left then).
int SKET__create_extracted_string(tag_t sketch_feature, int count, const tag_t* objects, tag_t unused, int option,
                                  const double tolerances[2], int unused2, bool unused3, std::vector<tag_t>* made);
// Makes an object a member that follows something else (fixed in the solve).
void SKET_add_assoc_curve(tag_t sketch, tag_t object);
bool SKET_is_assoc_curve(tag_t sketch, tag_t object);
// The extraction features of a sketch, in order; and projects them again.
std::vector<tag_t> SKET_ask_extractions(tag_t sketch);
void SKET__solve_extractions(tag_t sketch);
std::string SKET__extractions_fingerprint(tag_t sketch);
// The extraction feature an output curve of one belongs to (0: none), and
// its outputs.
tag_t SKET_cproj_of_curve(tag_t curve);
std::vector<tag_t> SKET_ask_curves_of_cproj(tag_t feature);

// --- Dimensions -----------------------------------------------------------------------
//
// A dimension of a sketch is an annotation of type 26 whose associations
// name the points it measures, with a dimensional constraint (types 17 to
// 23, 36) that holds the value of an expression of the part.  The
// expression is a size of the sketch's SKETCH feature: editing it marks the
// feature out of date and the update solves the sketch again, and every
// feature that reads the sketch's curves after it.  A dimension of
// reference status (SKET_set_reference_state) gives the solver no equation
// and only measures.  After every solve each dimension's value is what its
// geometry measures.  See docs/host/sketch.md, "Dimensions".

// Association kinds of a sketch dimension (ANN_ASSOC_object_s::type).
constexpr int SKET_ASSOC_end_point = 5;      // modifier 0 the start, 2 the end; a point: itself
constexpr int SKET_ASSOC_anchor = 6;         // a conic's anchor (its centre)
constexpr int SKET_ASSOC_centre = 8;         // an arc's or ellipse's centre
constexpr int SKET_ASSOC_curve = 10;         // the curve itself (a line, an arc's circle)
constexpr int SKET_ASSOC_defining = 16;      // a spline's defining point, at `position` / `position_z`
constexpr int SKET_ERR_dim_dependent = 1720012;  // the dimension depends on what the sketch holds
constexpr int SKET_ERR_no_dimension = 910008;    // the sketcher could not measure it

// The constraint type of a dimension subtype (1, 2, 3, 5, 6, 7, 9, 10), 0
// for another; and back (the angular type gives 6).
int SKET_dim_type_of_subtype(int subtype);
int SKET_dim_subtype_of_type(int type);

// Whether the subtype takes the two associations (the second unused by
// radius and diameter): the table in docs/host/sketch.md, "Dimensions".
bool SKET_is_dim_valid(int subtype, const ANN_ASSOC_object_s& a1, const ANN_ASSOC_object_s& a2);

// A driving dimension of `subtype` between the associations, its text at
// `origin` (the sketch's 2D coordinates, z ignored), with its expression
// at the value measured now.  Returns 0 (*dimension, *constraint), or
// SKET_ERR_dim_dependent when its equation depends on the sketch's (nothing
// made), or SKET_ERR_no_dimension when the associations give the subtype
// nothing to measure.
// With `dependent_as_reference` a dimension whose equation depends on the
// sketch's is made all the same, of reference status (*reference true).
int SKET_create_dim(tag_t sketch, int subtype, const ANN_ASSOC_object_s* assoc, const double origin[3],
                    tag_t* dimension, tag_t* constraint, bool dependent_as_reference = false,
                    bool* reference = nullptr);
// A perimeter dimension over lines and arcs of the sketch, likewise.
int SKET_create_perimeter_dim(tag_t sketch, const std::vector<tag_t>& curves, const double origin[3],
                              tag_t* dimension, tag_t* constraint);
// The constraint of a dimension (0: none) and the dimension and expression
// of a dimensional constraint (0: none).
tag_t SKET_ask_con_of_dim(tag_t dimension);
tag_t SKET_ask_dim_of_con(tag_t constraint);
tag_t SKET_ask_exp_of_dim(tag_t dimension);
// The dimensions of a sketch, in the order they were made.
std::vector<tag_t> SKET_ask_dims(tag_t sketch);

// --- Inquiries --------------------------------------------------------------------------

// 3 for a dimensional constraint type (17 to 23, 36), 2 for another.
int SKET_ask_con_class(int type);
// True for a planar face or a datum plane (what a sketch can be placed on).
bool SKET_is_planar_placement(tag_t object);
// The sketches whose SKETCH feature is placed on the face or datum plane,
// in the order of the part's objects.
std::vector<tag_t> SKET_ask_all_sketches_on_face(tag_t placement);
// The sketches a feature reads: a SKETCH feature its own; another, the
// sketches of the SKETCH features among its parents (its profiles, the
// curves it projects), each once, in the order of its parents.
std::vector<tag_t> SKET_ask_sketches_of_feature(tag_t feature);

// --- Preferences ------------------------------------------------------------------------
//
// Kept per part (a furniture object, stored with it and covered by undo;
// the defaults below until the first change): the snap angle (degrees),
// the name prefixes of sketches, vertices, lines, arcs, conics and splines,
// and the defaults of the dimensions' text for sketches that have none of
// their own.  Each sketch may have its own text height, decimal places and
// label kind (1 the value, 2 the expression's name, 3 "name=value").
constexpr int SKET_prefix_count = 6;
constexpr size_t SKET_prefix_max = 30;  // characters
struct SKET_preferences_s {
    double snap_angle = 3.0;
    std::string prefixes[SKET_prefix_count] = {"SKETCH_", "Vertex", "Line", "Arc", "Conic", "Spline"};
    double text_height = 3.5;
    int decimal_places = 2;
    int label_kind = 1;
};
SKET_preferences_s SKET_ask_part_preferences(tag_t part);
// Stores them (a prefix longer than SKET_prefix_max, or holding a character
// that cannot stand in a name, raises ERROR_bad_argument_code; places are
// kept within 0 to 9, a height not above 0 and a label kind outside 1 to 3
// are refused the same way).
void SKET_set_part_preferences(tag_t part, const SKET_preferences_s& prefs);
// A sketch's dimension text as it stands (its own, else the part's), and
// its own (height, places, label; each below 0 left as it is); its
// dimensions take the new text at once.
void SKET_ask_sketch_dim_text(tag_t sketch, double* height, int* places, int* label);
void SKET_set_sketch_dim_text(tag_t sketch, double height, int places, int label);
// The text of a dimension of the sketch showing `value` (its expression
// `exp`) by the sketch's label kind and decimal places.
std::string SKET_dim_text(tag_t sketch, double value, tag_t exp);
// Gives a sketch's dimensions the text its settings give now.
void SKET_retext_dims(tag_t sketch);

// --- Legacy sketches ----------------------------------------------------------------------
//
// The legacy sketcher's constraints are the same constraints of the same
// solver, made by legacy type (10 to 23; docs/host/sketch.md, "Legacy
// sketches"): 10 a datum (direction 1 the point's x held, 2 its y, 3
// both), 11 an offset (direction 1 horizontal, 2 vertical: b's x or y less
// a's is `value`), 12 a point on a curve, 13 a point at a curve's middle,
// 14 horizontal, 15 vertical, 16 a line's constant angle (`value` in
// degrees; of a spline: its slope at a defining point, which its fit
// keeps), 17 a line's constant length (`value`), 18 collinear, 19
// parallel, 20 perpendicular, 21 equal length, 22 equal radii, 23 tangent.

// The point a legacy position value names on an object, as a constraint
// geometry: a point 1 itself; a line 1 its start, 2 its end; an arc 2 its
// start, 3 its end, 4 its centre; a conic 1 its centre, 2 its start; a
// spline kept by defining points the odd values 2i+1 its point i, another
// spline 1 its start, 2 its end.  False when the object has no such point.
bool SKET_legacy_geom(tag_t object, int value, TRX::SketchConGeom* g);
// True for a spline member that keeps defining points.
bool SKET_is_defined_by_points(tag_t spline);
// Makes a legacy constraint on `geoms` (the objects, each at its point).
// Returns the legacy sketcher's status: 1 made; 0 refused (the sketch holds
// it already, it conflicts with what the sketch holds, or the geometry
// cannot take it); nothing is made then.
int SKET_create_legacy_con(tag_t sketch, int legacy_type, const std::vector<TRX::SketchConGeom>& geoms,
                           int direction, double value);
// Deletes the legacy constraints of a type: those on exactly `geoms`, or
// with `all` every one of the type.  Returns how many were deleted.
int SKET_delete_legacy_cons(tag_t sketch, int legacy_type, const std::vector<TRX::SketchConGeom>& geoms, bool all);
