// The host's smart objects: associative geometry defined by a construction
// and its parents (points, directions, axes, offsets and scalars), not
// edited as plain objects.  Each smart object holds its construction (the
// kind), its parents as the feature model holds typed inputs (objects by
// persistent id, faces and edges of bodies by persistent name), its own
// numbers and options, and its last result with its states.  It is
// evaluated on demand and follows its parents as its update option says;
// a parent that is gone makes it dumb: it keeps its last result.  Stored
// with the part, covered by undo.  SO_is_so answers true for every kind,
// and the plain edits of points and curves refuse them.  See
// docs/host/so.md.
#pragma once
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/feat/feat.h"

// How a smart object follows its parents (the update option, stored as
// given): see docs/host/so.md, "Update options".
using SO_update_option_t = int;
constexpr SO_update_option_t SO_update_dont_update = 0;      // keeps its result until it is logged for update
constexpr SO_update_option_t SO_update_within_modeling = 1;  // follows its parents at every read
constexpr SO_update_option_t SO_update_after_modeling = 2;   // follows at each update, after the feature replay
constexpr SO_update_option_t SO_update_tolerant = 3;         // as 2, but a parent that goes leaves it associative

// Entity types of the families (points are points: CURVE_point_type).
constexpr int SO_direction_type = 217;
constexpr int SO_axis_type = 241;
constexpr int SO_offset_type = 246;
constexpr int SO_scalar_type = 250;
constexpr int SO_xform_type = 247;  // smart transformations (host/so/xform.h)

// Codes of the smart-object service.
constexpr int SO_ERR_wrong_class = 875033;     // an object of another class or kind than asked
constexpr int SO_ERR_not_three_scalars = 875058;  // not a point of three scalars
constexpr int SO_ERR_parent_gone = 875008;     // a parent names no object now
constexpr int SO_ERR_bad_parent = 671256;      // a parent deleted, of another part, or of the wrong kind
constexpr int SO_ERR_not_expression = 660008;  // the scalar has no expression
constexpr int SO_ERR_cycle = 875455;           // a smart object that depends on itself

// Parent status (SO_ask_parent_status).
constexpr int SO_parents_ok = 0;
constexpr int SO_parent_gone = 1;    // a parent was deleted or its face or edge name went
constexpr int SO_parent_failed = 2;  // the parents are there but the construction failed on them

// A smart object's result.
enum SO_result_kind { SO_result_none = 0, SO_result_point = 1, SO_result_vector = 2, SO_result_point_vector = 3,
                      SO_result_number = 4, SO_result_frame = 5, SO_result_curve = 6 };
struct SO_value {
    int kind = SO_result_none;
    double point[3] = {0, 0, 0};   // a point's position; a direction's, axis's or offset's base point
    double vector[3] = {0, 0, 0};  // a direction's or axis's unit vector; an offset's displacement
    double number = 0;             // a scalar's value; a transformation's scale
    double y[3] = {0, 0, 0};       // a transformation's unit Y axis (its origin is `point`, its X `vector`)
    KN::Curve curve;               // an arc's, line's or curve's geometry
};

namespace TRX {
class SO_parms : public SO {
    TRX_OM_CLASS(SO_parms, SO)
public:
    // The constructions.  1 and 2 are the first two kinds (their records
    // read as they always have).
    enum Kind {
        direction = 1,      // DIRR doubles: origin, vector
        extract_point = 2,  // POINT extract: source
        scalar_double = 10, scalar_exp, scalar_dist_2_points, scalar_length_curve, scalar_extract,
        offset_doubles = 20, offset_dir_dist, offset_three_scalars, offset_cylindrical, offset_spherical,
        offset_curve_cvtr, offset_surf_cvtr, offset_extract,
        point_on_curve = 40, point_offset, point_center_of_conic, point_two_curves, point_on_surface,
        point_three_scalars, point_csys_three_scalars, point_on_arc_at_angle, point_along_curve, point_on_axis,
        point_surface_curve,
        dirr_two_points = 60, dirr_line, dirr_plane, dirr_axis_of_conic, dirr_axis_of_surface, dirr_on_curve,
        dirr_nor_to_surf_pt, dirr_two_dirs, dirr_on_surf, dirr_extract,
        axis_doubles = 80, axis_point_dir, axis_extract,
        // Transformations (host/so/xform.h).
        xform_doubles = 100, xform_point_xy_dirs, xform_point_xz_dirs, xform_point_yz_dirs, xform_three_points,
        xform_three_planes, xform_offset, xform_extract, xform_assy_context,
        // Arcs, lines and curves (their results are kernel curves).
        arc_three_points = 120, arc_center_two_points, arc_radius_angles, arc_xform_two_points,
        line_two_points = 130, curve_extract = 140, bcurve_thru_points, spline_general,
    };
    int EntityType() const override;
    int kind = direction;
    SO_update_option_t update = SO_update_within_modeling;
    double origin[3] = {0, 0, 0};  // numbers of the doubles kinds: a base point
    double vector[3] = {0, 0, 1};  // and a vector (a direction's unit vector; a transformation's X)
    double yvec[3] = {0, 1, 0};    // a transformation's Y from numbers
    std::vector<int> ints;         // a spline's per-point kinds, then its mode, degree, closed and options
    std::vector<double> numbers;   // a spline's parameters (may be empty)
    tag_t source = 0;              // an extracted point's source
    uint64_t source_pid = 0;       // while loading
    // Parents in the construction's order (kind 0: an optional one left out).
    std::vector<FeatureInput> parents;
    double value = 0;  // a double scalar's value
    int option = 0;    // the construction's option
    int flag = 0;      // its flag (reverse, made on CAE geometry's design geometry: see the page)
    int dim = 0;       // a scalar's dimension option; an extracted curve's entity type
    int visibility = 0;
    int marker = 1;    // a point's display marker (1 to 114)
    bool cae = false;  // made by the CAE creator of its kind
    // The last result and the states the update sets.
    SO_value last;
    bool dumb = false;
    int parent_status = SO_parents_ok;
    int error_code = 0;
    // Not stored: the result evaluated at a change count of the model (also
    // less the objects made, OM_ask_change_count_but_made) and a read of the
    // update's states (FEAT_ask_reading_serial); while the update's stage
    // runs, `cache` holds the result of this pass when `stage_pass` is the
    // pass's number.
    mutable uint64_t cache_changes = ~uint64_t(0);
    mutable uint64_t cache_edits = ~uint64_t(0);
    mutable uint64_t cache_reading = 0;
    mutable uint64_t stage_pass = 0;
    mutable SO_value cache;
    mutable bool evaluating = false;
    // Forgets the cached result (the construction or its parents changed).
    void ForgetCache() const {
        cache_changes = ~uint64_t(0);
        cache_edits = ~uint64_t(0);
        stage_pass = 0;
    }
};
// The classes of the constructions the interface reads as records: the
// attribute ids are parent indices (and `option`).
// Smart transformations: every transformation kind has this class.
class XFORM_parms : public SO_parms {
    TRX_OM_CLASS(XFORM_parms, SO_parms)
public:
    // An assembly-context transformation's two part occurrences (kept for
    // the session: occurrences are rebuilt when an assembly loads).
    tag_t occ_from = 0;
    tag_t occ_to = 0;
};
// The general spline (the record the interface reads back).
class BCURVE_general_parms : public SO_parms {
    TRX_OM_CLASS(BCURVE_general_parms, SO_parms)
};
class POINT_three_scalars_parms : public SO_parms {
    TRX_OM_CLASS(POINT_three_scalars_parms, SO_parms)
};
class DIRR_on_surf_parms : public SO_parms {
    TRX_OM_CLASS(DIRR_on_surf_parms, SO_parms)
public:
    static constexpr int faceAttId = 0, uvAttId = 1, sdirAttId = 3, optionAttId = -1;
};
class OFFSET_curve_cvtr_parms : public SO_parms {
    TRX_OM_CLASS(OFFSET_curve_cvtr_parms, SO_parms)
public:
    static constexpr int curveAttId = 0, tAttId = 1;
};
class OFFSET_surf_cvtr_parms : public SO_parms {
    TRX_OM_CLASS(OFFSET_surf_cvtr_parms, SO_parms)
public:
    static constexpr int faceAttId = 0, uvAttId = 1, sdirAttId = 3, optionAttId = -1;
};
}  // namespace TRX

// --- The first kinds (kept as they were) ---------------------------------------

// A direction of `part` from an origin and a vector (of any length but 0;
// raises KN_ERR_degenerate otherwise).
tag_t DIRR_create_doubles(tag_t part, SO_update_option_t update, const double origin[3], const double vector[3]);
// A point that follows the point `source` (its coordinates are the
// source's, whenever asked).  `parent` is the object it is made for (the
// source itself for the lines and arcs); `reserved` must be 0.
tag_t POINT_create_extract(tag_t source, SO_update_option_t update, tag_t parent, int reserved);

// --- Asking values (every kind) -------------------------------------------------

// The coordinates of a point object, plain or smart (its value now); false
// for others (a smart point whose construction fails and that has no last
// result included).
bool SO_ask_point(tag_t point, double xyz[3]);
// The same, but a smart point whose construction fails raises its code.
bool SO_ask_point_or_raise(tag_t point, double xyz[3]);
// The origin and unit vector of a smart direction or axis; false for others.
bool SO_ask_direction(tag_t direction, double origin[3], double vector[3]);
// The smart object's value now: evaluated as its update option says (live
// for option 1, else its last result); a dumb one gives its last result.
// Raises SO_ERR_wrong_class for an object that is no smart object.
SO_value SO_ask_value(tag_t so);
// The construction evaluated now from its parents, whatever the option;
// raises the code of a failure (SO_ERR_parent_gone for a parent that is gone).
SO_value SO_evaluate(const TRX::SO_parms& so);
// True when two results are the same (kind and every number).
bool SO_same_value(const SO_value& a, const SO_value& b);
// A string of what the smart object's value now depends on, for the update
// key of a feature that reads it (as DATUM_place_key is for datums).
std::string SO_value_key(tag_t so);

// --- Making ----------------------------------------------------------------------

// A smart object of `kind` in the part of `part_object` (a part or any
// object of it), with its parents (each a live object of that part, or 0
// where `optional` allows: SO_ERR_bad_parent otherwise) and its numbers,
// evaluated once (its failure raised, nothing made).  `cls` chooses the
// record class of the kinds that have their own.
struct SO_spec {
    int kind = 0;
    SO_update_option_t update = SO_update_within_modeling;
    std::vector<tag_t> parents;
    std::vector<bool> optional;  // per parent (missing: required)
    double origin[3] = {0, 0, 0};
    double vector[3] = {0, 0, 0};
    double value = 0;
    int option = 0;
    int flag = 0;
    int dim = 0;
    int marker = 1;
    bool cae = false;
    double yvec[3] = {0, 1, 0};           // a transformation's Y from numbers
    tag_t occ_to = 0, occ_from = 0;       // an assembly-context transformation's occurrences
    std::vector<int> ints;                // a spline's kinds and settings (SO_parms::ints)
    std::vector<double> numbers;          // a spline's parameters
};
tag_t SO_create(tag_t part_object, const SO_spec& spec);
// The entity type and subtype of CAE geometry (the finite-element creators
// work on the design geometry behind it).
bool SO_is_cae_object(tag_t object);

// --- Relations, states, options -------------------------------------------------

// Inside the service: counts the edits of a smart object's construction or
// parents in place (a replace, a delete of the construction, parents
// resolved as a part is read); the update's plans compare it.
void SO__note_links_edited();

bool SO_is_subclass(tag_t object);
// The parents' objects now (a face or edge by name: the body's face or edge
// object now, 0 when the name went); `all`: their parents too, each once.
std::vector<tag_t> SO_ask_parents(tag_t so, bool all);
// The terminal feature of a smart object: the latest in history order of
// the features its parents, theirs, and so on come from (a feature named
// itself, the maker of an output curve or point, the feature that made a
// face, the latest feature on the body of an edge or a body); null when
// none, or for an object that is no smart object.
FEAT_record* SO_ask_terminal_frec(tag_t so);
// The smart objects of the part that have `object` as parent (`all`: and
// theirs, each once), in creation order.
std::vector<tag_t> SO_ask_children(tag_t object, bool all);
// The object of parent slot `index` now (0 for none).
tag_t SO_ask_parent_tag(const TRX::SO_parms& so, int index);
int SO_ask_parent_status(tag_t so);
int SO_ask_update_error_code(tag_t so);
int SO_ask_visibility_option(tag_t so);
int SO_set_visibility(tag_t so, int option);
bool SO_ask_out_of_date(tag_t so);
bool SO_ask_dumb(tag_t so);
TRX::SO_parms& SO_ask_parms(tag_t so);  // raises SO_ERR_wrong_class
// Gives `so` the construction of `other` (of the same family), keeping its
// tag and children; logged for the next update.
void SO_replace_parms(tag_t so, tag_t other);
// Removes the construction: the object keeps its last result, dumb.
bool SO_delete_parms(tag_t so);
// Deletes the object with its smart parents that nothing else uses and
// that are invisible (visibility 0), as a creator's helpers are.
void SO_delete_non_deletables(tag_t so);
// Draws the value into the views of `vseq` as temporary graphics of the
// object (`color`, `marker` for points), with its parents' for the second;
// the deletes take them away again.
void SO_temp_display(tag_t so, int vseq, int color, int marker);
void SO_temp_display_delete(tag_t so, int vseq);
void SO_temp_display_parents(tag_t so, int vseq, int color, int marker);
void SO_temp_display_parents_delete(tag_t so, int vseq);

// --- Setters of the defining values (each logs the object for update) ----------

void AXIS_set_point(tag_t axis, const double point[3]);
void AXIS_set_direction(tag_t axis, const double direction[3]);
void DIRR_set_direction(tag_t dirr, const double direction[3]);
void OFFSET_set_offset(tag_t offset, const double vector[3]);
void SCALAR_set_double(tag_t scalar, double value);
tag_t SCALAR_ask_exp(tag_t scalar);  // raises SO_ERR_not_expression
void POINT_set_display_marker(tag_t point, int marker);
int POINT_ask_display_marker(tag_t point);
