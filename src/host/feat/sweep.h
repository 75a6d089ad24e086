// Swept features: a profile of curves and edges swept into a solid.  The
// extrusion (EXTRUDED) moves the profile's closed planar loop along a
// direction between two limits, its walls drafted by a taper angle; the
// sign combines the prism with the part's target (or, sign 0, makes a
// body of its own).  The record keeps the profile as typed inputs (curves
// by object, edges by persistent name), the limits and the taper as size
// expressions (start, end, taper), and the rest as its data: the host
// sweep type, the direction, the region point, the option flags and the
// trim option.  See docs/host/feat.md, "Swept features".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/curves.h"
#include "host/kernel/extrude.h"
#include "host/part/part_store.h"
#include "host/text/ustring.h"

// Host sweep types: an extrusion without trim, trimmed to faces (105,
// 106) or through all (107), a revolution (201 to 205), a sweep along a
// path (300) and a tube (400).
constexpr int SWEEP_type_extrude = 102;
constexpr int SWEEP_type_up_to = 105;     // from the start limit up to the trim objects
constexpr int SWEEP_type_between = 106;   // between the trim objects
constexpr int SWEEP_type_through = 107;   // from the start limit through the trim objects (or the target)
constexpr int SWEEP_type_path = 300;      // along a path
constexpr int SWEEP_ERR_bad_trim = 875165;     // a trim kind the sweep does not know
constexpr int SWEEP_ERR_not_a_curve = 875052;  // a profile object that is no curve or edge

struct FEAT_sweep_data : TRX::FeatureData {
    int method = SWEEP_type_extrude;
    double direction[3] = {0, 0, 1};
    double region_point[3] = {0, 0, 0};
    double axis_point[3] = {0, 0, 0};
    bool option_flag_1 = false;
    bool option_flag_2 = true;
    int trim_option = 0;
    // The first `profile_count` curve and edge inputs are the profile, the
    // rest the path of a sweep along one (0: all are the profile).
    int profile_count = 0;
};

// One profile string: its objects in order (direction 1).
struct SWEEP_string {
    std::vector<tag_t> objects;
    int direction = 1;
};

// The sweep builder: creates the features of a sweep of `type` in the work
// part and applies them, as one creation: the overload below without a
// path or trim objects.  `limits` and `taper` are expression texts.
// Returns 0 and the records, or a code with nothing made:
// SWEEP_ERR_bad_trim for a type this host does not build,
// SWEEP_ERR_not_a_curve for a profile object that is no curve or edge of
// the part, FEAT_ERR_bad_size for an end not above the start, the
// kernel's code for a profile or extent that makes no solid.
int SWEEP_create_zy_sweeps(int type, const std::vector<SWEEP_string>& profile, const TRX::UString& taper,
                           const TRX::UString limits[2], const TRX::UString offsets[2], bool option_flag_1,
                           bool option_flag_2, const double region_point[3], const double direction[3], int sign,
                           int trim_option, std::vector<FEAT_record*>* records);

// Shared by the sweep kinds.  The profile's objects as typed inputs
// (curves, edges by name): 0, or the code SWEEP_create_zy_sweeps gives for
// a bad profile.
int SWEEP_profile_inputs(const std::vector<SWEEP_string>& profile, std::vector<TRX::FeatureInput>* inputs);
// A sweep feature of `type` with its data and sizes, the profile and then
// the trim objects its inputs, made by FEAT_create_signed_feature: 0 and
// the one record, or the code of a bad profile, a bad trim object (as
// SWEEP_trim_inputs) or of the creation, with nothing made.
int SWEEP_create_feature(const char* type, int sign, TRX::FeatureDataPtr data,
                         const std::vector<TRX::UString>& sizes, const std::vector<SWEEP_string>& profile,
                         std::vector<FEAT_record*>* records, const std::vector<tag_t>& trim_objects = {});
// Trim objects as inputs: faces by name, bodies as kept bodies; 0, or
// FEAT_ERR_no_object for a tag that is neither (or the code of a face
// that cannot be named).
int SWEEP_trim_inputs(const std::vector<tag_t>& trim_objects, std::vector<TRX::FeatureInput>* inputs);
// The bounds a feature's trim inputs give as the history stands at the
// feature (a face by its name in its body's state, a whole body).
std::vector<KN::ExtrudeBound> SWEEP_trim_bounds(const FEAT_record& f);
// The curves of a feature's profile inputs as the history stands at the
// feature, with the label of each ("curve <persistent id>", "edge <name>").
void SWEEP_profile_curves(const FEAT_record& f, std::vector<KN::Curve>* curves, std::vector<std::string>* labels);
// What a sweep reads outside the bodies now: the geometry of its profile
// and path curves and of a datum axis it follows, so that editing one of
// them builds the sweep again at the next update.
std::string SWEEP_fingerprint(const FEAT_record& f);
// The writer and reader of FEAT_sweep_data.
void SWEEP_write_data(const TRX::FeatureData& data, PART_STORE::Writer& out);
TRX::FeatureDataPtr SWEEP_read_data(PART_STORE::Reader& in, int version);
// Whether an offset text gives no offset: empty, or a number that is 0.
bool SWEEP_no_offset(const TRX::UString& text);
// The sweep builder with a path (type SWEEP_type_path: the profile swept
// along the chained path curves and edges; direction, limits and taper not
// read) and trim objects (faces by name, bodies: the bounds of types 105
// to 107).  Extrusions of types 102 to 107 and 300; a closed profile's
// outlines (an outline inside another a hole in it) give a solid, an open
// one a sheet (sign 0 only); offsets (two expression texts, empty for 0)
// that differ give a thin wall of the profile between them.  Besides the
// codes above: FEAT_ERR_no_object for a trim object that is no face or
// body of the part, KN_ERR_degenerate (875136) for an open profile where
// a solid is needed (a sign), trim objects that do not bound the sweep.
int SWEEP_create_zy_sweeps(int type, const std::vector<SWEEP_string>& profile, const std::vector<SWEEP_string>& path,
                           const std::vector<tag_t>& trim_objects, const TRX::UString& taper,
                           const TRX::UString limits[2], const TRX::UString offsets[2], bool option_flag_1,
                           bool option_flag_2, const double region_point[3], const double direction[3], int sign,
                           int trim_option, std::vector<FEAT_record*>* records);

// The outlines of a profile: its objects (curves and edges, in any order
// and either way round) grouped into the chains they make end to end, each
// in chain order; chains ordered by their first object in the input.
// `tolerances` (the distance tolerance first) are those the host sorts
// with; this kernel chains within its own.  `status` receives 0, or the
// code of an object that is no curve or edge (the set is then empty).
struct SWEEP_outline_set {
    std::vector<std::vector<tag_t>> outlines;
};
void SWEEP_sort_curves(bool closed_first, int limit, int count, const tag_t* objects, const double tolerances[4],
                       int* outline_count, SWEEP_outline_set** set, int* status);
// Outline `index` (from 1) of a set: its curve count and a new array of
// its objects (SM_alloc; the caller frees it).  Raises KN_ERR_bad_parameter
// for an index outside the set.
void SWEEP_unpack_outline(const SWEEP_outline_set* set, int index, int* count, int* unused, tag_t** curves);
void SWEEP_delete_outline_lists(SWEEP_outline_set* set);

// Makes an extrusion's direction, or a revolution's axis, follow a datum
// axis: the axis becomes an input of the feature (in place of any earlier
// one), whose point and direction each build reads from it.
// FEAT_ERR_bad_input for a feature that is neither or a tag that is no
// datum axis; the codes of FEAT_set_inputs.  The caller runs it under a
// mark.
int SWEEP_follow_datum_axis(FEAT_record* feature, tag_t axis);

// Clears a part's boolean target (BREF_set_current_target): the next
// signed creation without one combines with the part's latest built body,
// as the target variants of the sweeps leave it.  Noted for undo; a tag
// that is no part: nothing.
void BREF_clear_current_target(tag_t part);
