// Special features of the second family group: tapers (face and edge
// builders, the edit and inquiry of edge tapers) and the expert
// thickening of sheets.  Each is a kind of the feature registry: its
// references are typed inputs (faces and edges by persistent name, so
// that they follow the history), its angles and offsets size expressions,
// the rest its payload; the update rebuilds it through the kernel.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/special2.h"

constexpr const char* TAPER_face_feature_type = "TAPER";     // the face builder's tapers
constexpr const char* TAPER_edge_feature_type = "TAPER_DD";  // the edge builder's tapers
constexpr const char* THICKEN_expert_feature_type = "THICKEN_EXPERT";
constexpr const char* TREX_feature_type = "TREX";

// Host codes of the taper references and records.
constexpr int TAPER_ERR_no_faces = 875027;       // a face taper of no faces; a dead feature
constexpr int TAPER_ERR_face_kind = 875007;      // a face of a kind that cannot be tapered
constexpr int TAPER_ERR_no_kernel_face = 875008; // a face without kernel face
constexpr int TAPER_ERR_not_face = 875028;
constexpr int TAPER_ERR_not_edge = 875031;
constexpr int TAPER_ERR_not_edge_taper = 875033;

// The face builder: mode 0 a list of faces, 1 the faces of a feature,
// 2 faces with a point and direction object.  The neutral plane passes
// through `point` normal to `direction`.
struct TAPER_face_request {
    int mode = 0;
    double point[3] = {0, 0, 0};
    double direction[3] = {0, 0, 1};
    tag_t direction_tag = 0;  // mode 2: the direction object the taper follows
    bool taper_set = false;
    std::vector<tag_t> faces;  // modes 0 and 2
    tag_t feature = 0;         // mode 1
};
int TAPER_create_faces(const TAPER_face_request& request, const TRX::UString& angle, FEAT_record** record);

// A point of a variable taper: the closest of the taper's edges and the
// parameter on it, and its angle text.
struct TAPER_point {
    tag_t edge = 0;
    double parameter = 0;
    double xyz[3] = {0, 0, 0};
    std::string angle;
};

// The edge builder: `lead_a` 1 a true taper, `lead_b` 1 edges are given (0:
// faces, tangent-face tapers); the faces that meet the edges turn about
// them (parting edges); given faces turn about their lowest points along
// the direction.  `reference` (split line) is kept and handed back.
struct TAPER_edge_request {
    int lead_a = 0;
    int lead_b = 1;
    tag_t reference = 0;
    tag_t direction = 0;  // a direction object
    bool taper_set = false;
    std::vector<tag_t> references;  // edges (lead_b 1) or faces
    std::vector<TAPER_point> points;
    double distance_tolerance = 0;
    double angle_tolerance = 0;
};
int TAPER_create_edges(const TAPER_edge_request& request, const TRX::UString& angle, FEAT_record** record);

// The parameters of an edge taper as the host keeps them.
struct TAPER_edge_parms {
    int type = 0;
    tag_t direction = 0;
    std::string angle;
    bool taper_set = false;
    double distance_tolerance = 0;
    double angle_tolerance = 0;
    tag_t collector = 0;       // the host has no edge collectors: always 0
    std::vector<tag_t> edges;  // 0 where an edge is gone
};
// 875027 for a tag that is no live feature, 875033 for a feature that is
// no edge taper; 0 and the parameters.
int TAPER_ask_edge_parms(tag_t feature, TAPER_edge_parms* parms);
// Gives an edge taper new parameters (its angle expression the text) and
// logs it for the next update.  875031 for a tag that is not an edge.
int TAPER_edit_edge_parms(tag_t feature, const TAPER_edge_parms& parms);
// The host's closest-edge search: the edge of `edges` nearest to `point`
// and the parameter on it (0 when none).
tag_t BLEND_find_closest_edge(const double point[3], const std::vector<tag_t>& edges, double* parameter,
                              double* distance);

// One face of a sheet the thickening could not thicken.
struct THICKEN_failure {
    tag_t face = 0;
    int code = 0;
    std::vector<tag_t> neighbours;
};
// Thickens sheets: each sheet body becomes a solid between its offsets by
// -`second` and `first` along its face normals (`reverse`: by -`first`
// and `second`), a feature for each sheet, which keeps its sheet.  0 and
// the features and their solids; the code of the first failure with nothing
// made.
int SSW_thicken_sheet_expert(const std::vector<tag_t>& sheets, const TRX::UString& first, const TRX::UString& second,
                             bool reverse, std::vector<tag_t>* features, std::vector<tag_t>* bodies,
                             std::vector<THICKEN_failure>* failures);
// The faces of the sheets that do not thicken by themselves between those
// offsets, each with its code and the faces it shares edges with.
std::vector<THICKEN_failure> SSW_ask_thicken_failures(const std::vector<tag_t>& sheets, double first, double second,
                                                      bool reverse);

// --- Trim and extend -------------------------------------------------------------
// The roles of the record are written at the kind (spf2_trex.cpp) and in
// docs/host/feat.md.
constexpr int TREX_ERR_not_trex = 875033;   // the feature is not a trim and extend
constexpr int TREX_ERR_no_sheet = 875032;   // the first set names no sheet (or there is none)
constexpr int TREX_ERR_bad_tool = 875028;   // a trimming object is no planar face or datum plane
constexpr int TREX_ERR_set_count = 875179;  // an edit that changes the number of sets

struct TREX_set {
    tag_t object = 0;
    double value_1 = 0, value_2 = 0;
    std::string value_1_text, value_2_text;  // the values' expression texts
    int flag = 0;
};
struct TREX_record {
    std::vector<TREX_set> sets_1, sets_2;
    int option_1 = 0, option_2 = 0, option_3 = 0;
    int parm_1 = 0, parm_2 = 0, parm_3 = 0, parm_4 = 0;
    double tolerance = 0;
};
// A trim and extend of the sheet the first set names, in its part: 0 and
// the feature, or the code of a failure with nothing made.
int TREX_create_frec(const TREX_record& record, FEAT_record** feature);
bool TREX_is_a(const FEAT_record* f);
// The record of a trim and extend (objects as they stand, values of its
// expressions); TREX_ERR_not_trex for another feature.
int TREX_read_frec(const FEAT_record* f, TREX_record* record);
// Gives the feature the record (the same sheet and number of sets) and
// updates the model.
int TREX_update_frec(FEAT_record* f, const TREX_record& record);

// The plane of a planar face or a datum plane (its normal the face's
// outward one, the datum's Z); false for other objects.
bool SPF2_plane_of_object(tag_t object, KN::TrimPlane* plane);

// --- Wraps -------------------------------------------------------------------------
constexpr const char* WRAP_feature_type = "WRAP";
constexpr int WRAP_ERR_invalid = 875179;  // "Invalid data": an object that cannot be wrapped or split by

// What a wrap is made of.  The geometry form: bodies of the work part
// (objects_1) and planar faces or datum planes (objects_2), held by
// persistent reference.  The assembly form: bodies seen through their
// occurrences (`aux_1`: a part or body occurrence per object, or 0), held
// for the session and built from a copy of their placed shapes, which the
// feature stores.
struct GWRAP_data_s {
    FEAT_record* frec = nullptr;
    int option = 0;
    double value = 0;
    std::string additional_offset, split_offset;  // expression texts
    bool assembly = false;
    std::vector<tag_t> objects_1, aux_1, objects_2, aux_2;
};
// 0, or WRAP_ERR_invalid (with `message`) for objects that cannot be used.
int GWRAP__check_data(const GWRAP_data_s& data, std::string* message);
// Creates the feature in the work part and builds it: 0, or the code of
// a failure with nothing made (`message` says which step).
int GWRAP_create_frec(GWRAP_data_s* data, std::string* message);
// Reads a wrap feature into the data (texts of its expressions).
int GWRAP_read_frec(FEAT_record* f, GWRAP_data_s* data);
// Gives the feature the data; the next update builds it.
int GWRAP_edit_frec(const GWRAP_data_s& data, std::string* message);
bool GWRAP_is_a(const FEAT_record* f);

// --- Refit faces -------------------------------------------------------------------
constexpr const char* REFIT_feature_type = "REFIT_FACE";

// The host's refit data.  Roles: counts[0] and counts[2] the highest
// degrees along u and v, counts[1] and counts[3] the most segments,
// `value_a` the tolerance (its text texts[0]), option_a the continuity (0
// C0, 1 C1, 2 C2); option_b, the flags, the fraction, value_c and the
// object set are kept and handed back.
struct REFIT_CORE_data_t {
    tag_t face = 0;
    bool has_objects = false;
    std::vector<tag_t> objects;
    int kind = 0;
    double value = 0;
    int option_a = 0, option_b = 0;
    int counts[4] = {0, 0, 0, 0};
    int flags[4] = {0, 0, 0, 0};
    double value_a = 0;
    double fraction = 0;  // the percentage / 100
    double value_c = 0;
    std::string texts[2];
    int last = 40;
};
// The host's test of a face for a refit: 0 for a face it can refit, 201
// for a tag that is no face, 202 for a face whose name is gone from its
// body.
int REFITSRF_validate_input_face(tag_t face);
int REFITSRF_create_frec(const REFIT_CORE_data_t& data, FEAT_record** feature);
bool REFITSRF_is_a(const FEAT_record* f);
// The feature's data (its face and objects as they stand).
int REFITSRF_read_frec(const FEAT_record* f, REFIT_CORE_data_t* data);
// Gives the feature the data (its face kept); logged for the next update.
int REFITSRF_edit_frec(const REFIT_CORE_data_t& data, FEAT_record* f);

// --- Spherical corners ---------------------------------------------------------------
constexpr const char* SPH_CORNER_feature_type = "SPH_CORNER";

// The corner service's data: the radius text, on which side of each
// sheet the corner lies (1: against its face's normal), two options kept
// for the caller, and the three sheets' body references (the features
// that make the sheets: BREF_ask_bref_of_eidbody).
struct SPH_CORNER_data_t {
    std::string radius;
    int reverse[3] = {0, 0, 0};
    int options[2] = {0, 0};
    tag_t refs[3] = {0, 0, 0};
};
// The body reference of a body (the feature that makes it), and the body
// of a reference; 0 for none.
tag_t BREF_ask_bref_of_eidbody(tag_t body);
tag_t BREF_ask_qveid_of_bref(tag_t bref);
// A spherical corner of the three sheets in the work part: 0 and the
// feature (a sheet of its own), or the code of a failure with nothing made.
int SPH_CORNER_create_feature(const SPH_CORNER_data_t& data, FEAT_record** feature);
int SPH_CORNER_edit_feature(FEAT_record* f, const SPH_CORNER_data_t& data);
int SPH_CORNER_ask_frec_data(const FEAT_record* f, SPH_CORNER_data_t* data);

// --- Snip surfaces -----------------------------------------------------------------
constexpr const char* SNIP_feature_type = "SNIP_SURFACE";

// The host's snip data.  Roles: kind 1 snips along `curves` (kind 3 at
// the u values of `range`), `point` chooses the region, `remove` (1 minus
// the caller's keep flag) says whether it goes; the options, counts,
// `option` and the two values (also expression texts) are kept.
struct SNIPSRF_data_t {
    int remove = 0;
    int kind = 1;
    int curve_option = 0;
    double point[3] = {0, 0, 0};
    int option_b = 0, count_a = 0, count_b = 0;
    double value_a = 0, value_b = 0;
    double range[2] = {0, 0};
    tag_t face = 0;
    int option = 0;
    std::vector<tag_t> curves;
    std::string texts[2];
};
// The snip curve's check: 0, or the code of curves that are not curves.
int SNIPSRF_check_snip_cv(const SNIPSRF_data_t& data);
int SNIPSRF_create_frec(const SNIPSRF_data_t& data, FEAT_record** feature);
bool SNIPSRF_is_a(const FEAT_record* f);
int SNIPSRF_read_frec(const FEAT_record* f, SNIPSRF_data_t* data);
// Gives the feature the data (its face kept) and logs it for the update.
int SNIPSRF_set_parms(FEAT_record* f, const SNIPSRF_data_t& data);
