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
// The datum's object is given its new place at once and the feature's
// history is marked changed, so the features placed on the datum follow it
// at the next update (the update's key of a feature holds the place of
// each datum it reads: DATUM_place_key).

// True when the feature outputs a datum plane or axis.
bool DATUM_is_frec_a_datum(const FEAT_record* f);
// True when the feature's parameters are those of a datum axis (the only
// datums whose direction is an axis of their own).
bool DATUM_has_axis_parms(const FEAT_record* f);
// Moves a datum plane's origin or a datum axis's point to the point object
// `point` (a plain or smart point): 0, FEAT_ERR_not_a_feature for no
// feature, DATUM_ERR_not_a_datum for a feature that is no datum or an
// object that is no point.
int DATUM_replace_point(FEAT_record* f, tag_t point);
// Gives a datum axis (or a datum plane: its normal, X kept as near as it
// can be) the direction of `direction`: a smart direction, a datum axis or
// a line (start to end).  The codes of DATUM_replace_point, and
// DATUM_ERR_degenerate for a direction of no length.
int DATUM_replace_direction(FEAT_record* f, tag_t direction);
// Makes a datum fixed: it keeps its place and no longer follows inputs.
// An absolute datum is fixed already.  Raises FEAT_ERR_not_a_feature for
// no feature, DATUM_ERR_not_a_datum for a feature that is no datum.
void DATUM_convert_to_fixed_datum(FEAT_record* f);
// The place of a datum object as bytes (empty for other objects), for the
// update's key of the features that read it.
std::string DATUM_place_key(tag_t datum);
