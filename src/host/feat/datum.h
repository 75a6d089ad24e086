// Datum planes (type 197) and datum axes (type 196): objects whose place
// is the output of a feature of the part's history (DATUM_PLANE,
// DATUM_AXIS), rebuilt in place by the update.  The absolute ones
// (ABS_DPLANE_create_frec, ABS_DAXIS_create_frec) have no inputs and never
// move; later kinds (relative datums) give the same objects a place from
// their inputs.  A datum axis is a source of a line for the curve service,
// a datum plane a face reference for the features placed on it.  See
// docs/host/feat.md, "Datum planes and axes".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/base.h"
#include "host/part/part_store.h"

constexpr int DATUM_axis_type = 196;
constexpr int DATUM_plane_type = 197;
constexpr int DATUM_ERR_degenerate = 875136;  // a normal, X or direction of no length, or X along the normal
constexpr int DATUM_ERR_not_a_datum = 875033;  // the object is no datum plane (or axis)

namespace TRX {
// A datum plane: its origin, unit normal and unit X (perpendicular to the
// normal); Y = normal x X.
class DatumPlane : public OM::Object {
    TRX_OM_CLASS(DatumPlane, OM::Object)
public:
    int EntityType() const override { return DATUM_plane_type; }
    double origin[3] = {0, 0, 0};
    double normal[3] = {0, 0, 1};
    double x[3] = {1, 0, 0};
};
// A datum axis: a point and a unit direction.
class DatumAxis : public OM::Object {
    TRX_OM_CLASS(DatumAxis, OM::Object)
public:
    int EntityType() const override { return DATUM_axis_type; }
    double point[3] = {0, 0, 0};
    double direction[3] = {1, 0, 0};
};
}  // namespace TRX

// The kind data of every datum kind: the direction state (0 never set, 1
// as built, 2 reversed: the solve of a datum that follows inputs turns its
// direction or normal over), the display size of an axis (kept, stored and
// undone; -1 none set), and for the relative kinds the class of each
// reference (KN::DatumRefClass) with the mode it was given, the value of
// the datum table that chose the construction, the solution and a Frenet
// axis's orientation kind (a member of a datum coordinate system: its
// index, 0 to 6), and the fixed flag.
struct DATUM_data : TRX::FeatureData {
    int state = 0;
    double size = -1;
    std::vector<int> classes;
    std::vector<int> modes;
    int value = 0;
    int solution = 0;
    int orientation = 0;
    bool fixed = false;  // a member of a datum coordinate system that does not scale with it
};
// Its payload, for the kinds that keep it (version DATUM_data_version).
constexpr int DATUM_data_version = 2;
void DATUM_write_data(const TRX::FeatureData& data, PART_STORE::Writer& out);
TRX::FeatureDataPtr DATUM_read_data(PART_STORE::Reader& in, int version);
// The datum data of a datum feature (null for another feature).
const DATUM_data* DATUM_ask_data(const FEAT_record& f);
// Turns `dir` over when the feature's state is 2.
void DATUM_apply_state(const FEAT_record& f, double dir[3]);

// An absolute datum plane at `origin` whose orientation is the matrix
// `rows` (X, Y, Z rows; the normal is Z), in the work part: its feature
// (kind DATUM_PLANE) is written to `feature` and its plane object to
// `plane`.  Returns 0 or the code of a failure, with nothing made.
int ABS_DPLANE_create_frec(const double origin[3], const double rows[9], tag_t* feature, tag_t* plane);
// An absolute datum axis from `start` towards `end`.
int ABS_DAXIS_create_frec(const double start[3], const double end[3], tag_t* feature, tag_t* axis);

// A datum plane at `distance` along the normal of a planar face (kind
// DATUM_PLANE_OFFSET: the face by its persistent name), in the face's
// part; X is the absolute X projected into the plane (else Y).  The update
// places it again at its place in the history, from the face as built
// there; a face that is gone, split or no longer planar fails it, saying
// so.  Returns 0 or the code of a failure (DATUM_ERR_not_a_datum for an
// object that is no planar face), with nothing made.
int DATUM_create_offset_plane(tag_t face, double distance, tag_t* feature, tag_t* plane);

// A datum axis through a point object (plain or smart) along a direction
// object (a smart direction, a datum axis or a line), in the work part
// (kind DATUM_AXIS_POINT_DIR, both held as typed inputs): the update
// places it again at its place in the history, so it follows a smart point
// in the same update; a point or direction that is gone fails it.  0 or
// the code of a failure (DATUM_ERR_not_a_datum for an object that is no
// point or direction), with nothing made.
int DATUM_create_point_dir_axis(tag_t point, tag_t direction, tag_t* feature, tag_t* axis);

// True when the feature's output is a datum plane.
bool DATUM_is_frec_a_dplane(const FEAT_record& f);
// The datum object a datum feature outputs (null for another feature).
tag_t DATUM_ask_datum_of_frec(const FEAT_record& f);
// The body that features placed on the datum plane of `f` combine with:
// the part's boolean target, else its latest built body (0: none).
tag_t DATUM_ask_top_target_of_frec(const FEAT_record& f);

// A face reference to a datum plane, for the features placed on it, and
// its data: a point on it, its unit normal and X.  False for an object
// that is no datum plane.
struct DATUM_face_ref {
    tag_t plane = 0;
};
bool create_dplane_fref(tag_t plane, DATUM_face_ref* ref);
bool get_face_ref_data(const DATUM_face_ref& ref, double point[3], double normal[3], double x[3]);

// The frame of a datum plane now (origin, X, Y, Z = normal).
bool DATUM_ask_plane_frame(tag_t plane, KN::Frame* frame);
// The point and unit direction of a datum axis now.
bool DATUM_ask_axis(tag_t axis, double point[3], double direction[3]);

// Typed inputs that name objects (shared by the feature kinds that hold
// faces and edges by name): the input for an object (a face or edge by
// its persistent name in its body, a feature as a feature, a datum as a
// datum, anything else as a curve), and the object an input names now (0
// when a face's or edge's name is no longer in its body).
TRX::FeatureInput FEAT_input_of_object(tag_t object);
tag_t FEAT_object_of_input(const TRX::FeatureInput& in);
// The kernel face a face input names now: by its name in its body as the
// update has built it at this point of the history (while a builder runs),
// else as the body stands.  False when the name is no longer there.
bool FEAT_face_of_input(const TRX::FeatureInput& in, KN::Topology* topology, int* index);
// The same for an edge input.
bool FEAT_edge_of_input(const TRX::FeatureInput& in, KN::Topology* topology, int* index);
// What became of a face or edge input that names nothing, read where
// FEAT_face_of_input reads it: "is gone", "split into <n> pieces: <their
// names>" or "merged into <name>", for the message of the feature that fails.
std::string FEAT_lost_input_text(const TRX::FeatureInput& in);
// The face a face input of `f` names now, as FEAT_face_of_input finds it,
// for a kind that stands on it or reads it (a placement, a face it offsets,
// trims or sews): a name that split, merged or went fails the feature with
// `code` and "<feature>: the <role> " and FEAT_lost_input_text ("split
// into 2 pieces: <names>"), never one piece taken for the whole nor the
// face skipped (no input at all: "is gone").
void FEAT_need_face_of_input(const FEAT_record& f, const TRX::FeatureInput* in, const char* role, int code,
                             KN::Topology* topology, int* index);
// The same for an edge input.
void FEAT_need_edge_of_input(const FEAT_record& f, const TRX::FeatureInput* in, const char* role, int code,
                             KN::Topology* topology, int* index);

// --- Edits of datums ----------------------------------------------------------
// The edit lasts through the update: an absolute datum is given its new
// place at once; a datum made through a point along a direction
// (DATUM_AXIS_POINT_DIR, DATUM_PLANE_POINT_DIR) takes the new object as its
// point or direction input, placed again at once and following that object
// from then on; a datum placed by other references (an offset or relative
// plane, a relative or Frenet axis) is made fixed (as
// DATUM_convert_to_fixed_datum does) at its new place.  A member of a datum
// coordinate system, or a datum linked from another part, is placed by what
// owns it: FEAT_ERR_not_movable, nothing changed.  The feature's history is
// marked changed, so the features placed on the datum follow it at the next
// update (the update's key of a feature holds the place of each datum it
// reads: DATUM_place_key).

// True when the feature outputs a datum plane or axis.
bool DATUM_is_frec_a_datum(const FEAT_record* f);
// True when the feature's parameters are those of a datum axis (the only
// datums whose direction is an axis of their own): an absolute axis, or
// one made through a point along a direction.
bool DATUM_has_axis_parms(const FEAT_record* f);
// Moves a datum plane's origin or a datum axis's point to the point object
// `point` (a plain or smart point): 0, FEAT_ERR_not_a_feature for no
// feature, DATUM_ERR_not_a_datum for a feature that is no datum or an
// object that is no point, FEAT_ERR_not_movable (above), or the code of
// the new input (FEAT_ERR_reorder for a smart point made after the datum).
// A failure may leave a change behind for the caller's mark to take back.
int DATUM_replace_point(FEAT_record* f, tag_t point);
// Gives a datum axis (or a datum plane: its normal, X kept as near as it
// can be; one through a point: X as its creation lays it) the direction of
// `direction`: a smart direction, a datum axis or a line (start to end).
// The codes of DATUM_replace_point, and DATUM_ERR_degenerate for a
// direction of no length.
int DATUM_replace_direction(FEAT_record* f, tag_t direction);
// Makes a datum fixed: it keeps its place and no longer follows inputs.
// An absolute datum is fixed already.  Raises FEAT_ERR_not_a_feature for
// no feature, DATUM_ERR_not_a_datum for a feature that is no datum.
void DATUM_convert_to_fixed_datum(FEAT_record* f);
// The place of a datum object as bytes (empty for other objects), for the
// update's key of the features that read it.
std::string DATUM_place_key(tag_t datum);

// --- Direction state and size ---------------------------------------------------

// The direction state (DATUM_data::state; 0 for a feature without one).
int DATUM_ask_state(const FEAT_record& f);
// Sets it (noted for undo); a datum that follows inputs is placed again at
// once, turned as the state says.  Raises as DATUM_convert_to_fixed_datum.
void DATUM_set_state(FEAT_record* f, int state);
// The state one reversal gives: 2 from 1 or from 0 (never set, as built),
// 1 from 2.
int DATUM_reversed_state(int state);
// The absolute kinds (no inputs), and their reversal: the axis's direction
// or the plane's normal turned over in the object itself (the plane's X
// kept, so its Y turns too); logged for the next update.
bool DATUM_is_an_absolute_daxis(const FEAT_record& f);
bool DATUM_is_an_absolute_dplane(const FEAT_record& f);
void DATUM_reverse_absolute_daxis(FEAT_record* f);
void DATUM_reverse_absolute_dplane(FEAT_record* f);
// True for an axis made through a point along a direction object.
bool DATUM_is_daxis_axis_frec(const FEAT_record& f);
// The display size of a datum (-1: none set), kept with its feature.
void DATUM_set_size(FEAT_record* f, double size);
double DATUM_ask_size(const FEAT_record& f);

// --- Datums that follow their references -----------------------------------------

// A datum plane through a point object normal to a direction object
// (DATUM_PLANE_POINT_DIR; X the absolute X laid into the plane), following
// both as DATUM_AXIS_POINT_DIR does.  Codes as DATUM_create_point_dir_axis.
int DATUM_create_point_dir_plane(tag_t point, tag_t direction, tag_t* feature, tag_t* plane);
// The reference class of an object as a relative datum reads it
// (KN::DatumRefClass: a point, a planar face or datum plane, a straight
// edge, line or datum axis, another curve or edge, another face, a
// cylinder, cone or sphere, a direction object); -1 for an object that can
// be no reference.
int DATUM_reference_class(tag_t object);
// A relative datum plane (DATUM_PLANE_REL) or axis (DATUM_AXIS_REL) on one
// to three references, by construction `value` (KN::datum_frames,
// KN::datum_axis_line) and solution; the plane owns two size expressions
// made of the texts (offset, angle in degrees; empty: 0).  The update
// places it from its references as they stand at its place in the history;
// a reference that is gone or no longer of its class fails it
// (FEAT_ERR_bad_input).  0 or the code of a failure (the construction's
// when the references give no such datum), with nothing made.
int DATUM_create_relative_datum(bool plane, const std::vector<tag_t>& refs, const std::vector<int>& modes, int value,
                                int solution, const std::string& offset, const std::string& angle, tag_t* feature,
                                tag_t* object);
// A datum axis in the moving frame of a curve or edge (DATUM_AXIS_FRENET) at
// the parameter (an expression text: the fraction of the curve's range),
// along orientation kind 1 tangent, 2 principal normal, 3 binormal, 4 to 6
// the same turned over, 7 the reference's direction or normal (the tangent
// without a reference).  Follows the curve and the reference as the
// relative datums do.
int DATUM_create_frenet_axis(tag_t curve, tag_t reference, const std::string& parameter, int orientation,
                             tag_t* feature, tag_t* axis);

// The feature whose output is the datum object (null for none).
FEAT_record* DATUM_ask_frec_of_datum(tag_t datum);

// The request of the constraint-managed datum service: the datum through
// a point along (axis) or normal to (plane) a direction.  The creators
// fill it as follows: `lead` 2 and 2 (a request of two constraints of one
// datum), the point with its count 1 and constraint type `point_type` 1,
// the direction with constraint type 16, `options` 2048 (the datum keeps
// its references: it follows them), `kind` 22 for a plane and 0 for an
// axis, `count` 2 for a plane and 1 for an axis (the constraints that place
// it beyond its point), every other field 0.  `matrix` is the orientation
// whose Z is the direction.  ZY_MODL_ask_datum_point_and_direction reads
// the two constraints back from the feature.
struct CONSTR_MNGMT_data_t {
    int lead[2] = {0, 0};
    tag_t point = 0;
    int point_count = 0;
    int point_type = 0;
    tag_t direction = 0;
    int direction_type = 0;
    int options = 0;
    int kind = 0;
    int count = 0;
    int flags[4] = {0, 0, 0, 0};
    double coordinates[3] = {0, 0, 0};
    double vector[3] = {0, 0, 0};
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};
void CONSTR_MNGMT_init_data(CONSTR_MNGMT_data_t* data);
// Build the datum of the request (the point and direction objects as typed
// inputs); `status` 0 and the record, or the code with nothing made.
void DATUM_CONSTR_axis_create_feature(const CONSTR_MNGMT_data_t* data, int reserved, FEAT_record** record,
                                      int* status);
void DATUM_CONSTR_plane_create_feature(const CONSTR_MNGMT_data_t* data, int reserved, FEAT_record** record,
                                       int* status);

// --- Datum coordinate systems (datum_csys.cpp) -------------------------------------

// A datum coordinate system (kind DATUM_CSYS): a feature whose typed input
// is a smart transformation and whose output is a coordinate system (type
// 45) placed at the transformation's frame at the feature's place in the
// history; its seven members are datum features of their own (kinds
// DATUM_CSYS_POINT, DATUM_CSYS_PLANE, DATUM_CSYS_AXIS) that read it as
// their feature input: member 0 the origin point, 1 to 3 the planes XY,
// YZ and ZX (normals Z, X, Y; X axes X, Y, Z), 4 to 6 the axes X, Y, Z.
// Deleting the system deletes them; each keeps its tag across updates.
// Made in the part of `object_in_part`; `option` and the scaling switch
// are kept with it.  Returns the system's feature; raises the code of a
// failure (the caller's mark takes it back).
FEAT_record* DATUM_CSYS_create_feature(tag_t object_in_part, tag_t xform, bool option);
// True for a datum coordinate system's feature.
bool DATUM_CSYS_is_csys_frec(const FEAT_record* f);
// Its coordinate system, its transformation now (its input), and its
// members (feature tags, 0 where one is missing) in the order above.
tag_t DATUM_CSYS_ask_csys_tag_of_datum_csys(const FEAT_record& f);
tag_t DATUM_CSYS_ask_xform(const FEAT_record& f);
void DATUM_CSYS__ask_feature_components(const FEAT_record& f, tag_t members[7]);
// The transformation kinds that may drive one: from a point and two
// directions, three planes, three points, or an offset of another.
bool DATUM_CSYS_xform_kind_accepted(tag_t xform);
// Gives the system another transformation (placed again at once, every
// member with it); noted for undo.
void DATUM_CSYS_replace_xform(FEAT_record* f, tag_t xform);
// The scaling switch, which also sets each member plane's and axis's
// fixed flag (the origin is not touched).
void DATUM_CSYS_set_scaling(FEAT_record* f, bool scaling);
bool DATUM_CSYS_ask_scaling(const FEAT_record& f);
bool DATUM_ask_fixed_flag(const FEAT_record& f);
void DATUM_set_fixed_flag(FEAT_record* f, bool fixed);
