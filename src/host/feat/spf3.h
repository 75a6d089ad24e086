// Special features of the third group: patched bodies, multi-sweep
// extrusions and quilts.  Each is a kind of the feature registry whose
// references are typed inputs (bodies as kept bodies, faces by persistent
// name), whose numbers the host keeps as expressions are its sizes, and
// whose other data is its payload; the update rebuilds it through the
// kernel, with the history the kernel reports.  See docs/host/feat.md,
// "Patches, multi-sweep extrusions, quilts and projected curve lists".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/text/ustring.h"

// --- Patched bodies ----------------------------------------------------------------
constexpr const char* PATCH_feature_type = "PATCH";

// The patch's parameters: the body it changes, the sheet that replaces part
// of it (kept), the option (0 keep the side the sheet's normal points away
// from, 1 the side it points to, 2 the side that holds the direction face,
// without one the side of the larger volume), the direction face (0 none)
// and the tolerance kept with it.
struct PATCH_parms {
    tag_t target = 0;
    tag_t tool = 0;
    int option = 0;
    tag_t direction_face = 0;
    double tolerance = 0;
};
// The builder's codes: 1 a target that is no built solid of the work
// part, 2 a tool that is no built sheet of it; otherwise the update's code
// when the patch cannot be built (nothing is left in the part then).
int PATCH_create_frec(const PATCH_parms& parms, FEAT_record** feature);
bool PATCH_is_a(const FEAT_record* f);
// The stored parameters (objects as they stand: a direction face whose
// name is gone reads 0).
int PATCH_read_parms(const FEAT_record* f, PATCH_parms* parms);
tag_t PATCH_get_dir_face(const FEAT_record* f);
// Gives the feature the parameters; `changed` says whether any differs
// from what it had (the caller logs it for the update).  A code of the
// inputs' check (FEAT_set_inputs) with nothing changed.
int PATCH_edit_frec(FEAT_record* f, const PATCH_parms& parms, bool* changed);
// 875179 when the object was made by `feature` or a feature after it
// (a body by the feature that creates it, a face by the one that made it).
int PATCH_check_time_stamp(tag_t feature, tag_t object);

// --- Multi-sweep extrusions -------------------------------------------------------
// The host's multi-sweep extrusion: several section strings extruded along
// one direction between a start and an end text, drafted by the taper
// text, in one extrusion feature (EXTRUDED, host sweep type 102) whose
// profile holds every section; combined by `sign` with `target` (0: the
// part's latest body).  The sections together are the profile: their
// objects are chained into outlines whatever section holds them (an
// outline inside another is a hole in it), and the inquiry gives back the
// profile's outlines as the sections.
struct MSWP_extrude_data {
    std::vector<std::vector<tag_t>> sections;
    double direction[3] = {0, 0, 1};
    std::string start = "0", end = "10", taper = "0";
    int sign = 0;
    tag_t target = 0;
};
constexpr int MSWP_ERR_no_section = 671379;  // no section, or a section without objects
// The defaults: no section, along +Z from 0 to 10, no taper, no boolean.
void MSWP_ext_init_data(MSWP_extrude_data* data);
// 0 and the feature, or the code of a failure with nothing made.
int MSWP_create_and_update_extrude(const MSWP_extrude_data& data, FEAT_record** feature);
// True for an extrusion feature of the host's type 102.
bool MSWP_is_extrude(const FEAT_record* f);
// Gives the feature the data (its sign and target stay) and updates the
// model: 0, or the code of the failure (the caller's mark takes it back).
int MSWP_edit_extrude_feature(const MSWP_extrude_data& data, FEAT_record* f);
// The feature's data as it stands now.
int MSWP_extrude_get_frec_data(const FEAT_record* f, MSWP_extrude_data* data);

// --- Quilts ------------------------------------------------------------------------
constexpr const char* QUILT_feature_type = "QUILT";
constexpr int QUILT_ERR_tolerances = 875036;  // tolerances the quilt cannot keep

// The host's quilt data.  Driver method 0: a surface through two
// families of curves (`curves_1`, `curves_2`: strings of one curve each,
// at least two a family; the first and last of each bound it); 1: the
// B-surface face `driver`; 2: the driver face itself refitted within the
// fit tolerance (no targets, no projection).  Projection method 0: along
// `vector`; 1: along the driver's normal, the projections moved by the
// projection value along it.  `option` (0 to 3) sets the grid: 20, 40, 80
// or 160 points along each direction of the driver.  `tolerances`: the
// texts of the distance, angle (degrees), fit and smoothness (degrees).
struct QUILT_data {
    int driver_method = 0;
    int projection_method = 0;
    int option = 0;
    double vector[3] = {0, 0, 1};
    std::vector<tag_t> targets;
    std::vector<tag_t> curves_1, curves_2;
    tag_t driver = 0;
    std::string tolerances[4];
    std::string projection_value = "0";
};
// The grid of an option.
int QUILT_grid_of_option(int option);
// 0 when the four values can be kept: each finite and above 0, the angle
// and smoothness at most 90 and 180 degrees; else QUILT_ERR_tolerances.
int QUILT_verify_tolerances(const double values[4]);
// The object a quilt reads for a given tag: a face itself, a sheet body of
// one face its face; 0 for anything else.
tag_t QUILT_resolve(tag_t object);
// The surface kind of a driver must be 43 (a B-surface).
bool QUILT_is_bsurface(tag_t face);
// 0 and the feature (a sheet of its own) and the builder's information
// (the points it projected), or the builder's code with nothing made: the
// kernel's KN_QUILT codes (1395018 to 1395025) or another.
int QUILT_create_frec(const QUILT_data& data, FEAT_record** feature, int* builder_info);
// Gives the feature the data and updates the model: 0 or the code (the
// caller's mark takes the model back).
int QUILT_update_frec(FEAT_record* f, const QUILT_data& data);
bool QUILT_is_a_quilt_frec(const FEAT_record* f);
// The feature's data: objects as they stand, the texts of its expressions.
int QUILT_read_frec(const FEAT_record* f, QUILT_data* data);

// --- Matched edges -----------------------------------------------------------------
// A modify-surface feature (MODIFY_SURFACE) of kind 3 deforms the face of
// an edge so that the edge lies on a target: target type 0 edges, 1 the
// boundaries of faces, 2 a curve (a projected curve with one face: that
// face too), 3 and 4 a datum plane.  See docs/host/feat.md, "Matched edges".
constexpr const char* MODIFYSRF_feature_type = "MODIFY_SURFACE";
constexpr int MODIFYSRF_kind_match_edge = 3;
constexpr int MATCHEDGE_version = 90;

// The host's match-edge data, its fields in the host's order.  The edge's
// validation gives the face to deform (host tag and kernel index) and the
// side of its parameter box the edge runs along.  settings_a[0] is the
// continuity the builder keeps (0 position, 1 tangent too); the other
// settings, the values and the direction are kept and given back as set.
struct MATCH_E_data_t {
    int target_type = 0;
    int edge_side = -1;
    tag_t edge = 0;
    tag_t edge_body = 0;
    tag_t face = 0;
    int face_index = -1;
    std::vector<tag_t> targets;        // the target section's objects (types 0 to 2)
    tag_t first_target = 0;
    std::vector<tag_t> target_faces;  // types 0 and 1, and 2 with its one face
    int plane_mode = 1;                // 1 types 0 to 2, 2 type 3, 3 type 4
    tag_t plane = 0;
    int settings_a[4] = {0, 0, 0, 0};
    int settings_b[2] = {0, 0};
    int settings_c[6] = {0, 0, 0, 0, 0, 0};
    int settings_d[4] = {0, 0, 0, 0};
    tag_t direction = 0;
    double fixed_a[3] = {0.0, 0.5, 0.5};
    std::string tolerance_texts[2];    // distance and angle, during create and edit
    double distance_tolerance = 0, angle_tolerance = 0;
    int fixed_b = 1;
    double fixed_c[4] = {0.0, 1.0, 0.0, 1.0};
    int fixed_d = 0;
    int first_target_side = -1;        // type 0: the first target's own validation
    double fixed_e = 0.0;
    double plane_point[3] = {0, 0, 0}, plane_normal[3] = {0, 0, 1};
    double values[6] = {0, 0, 0, 0, 0, 0};
    double direction_point[3] = {0, 0, 0}, direction_vector[3] = {0, 0, 0};
    int version = MATCHEDGE_version;
    int fixed_f = 100;
    int fixed_g = 1;
};
// 0 and the face to deform and the edge's side of it; 1 for an edge that
// cannot be matched (no built edge, or its face shares an edge with
// another face or the edge is not on a side of its parameter box).
int MATCHEDGE_valid_matched_edge(tag_t edge, tag_t* face, int* side);
// 0 when every target can be read as the type wants (edges, faces, a
// curve; a datum plane for types 3 and 4); 2 otherwise.
int MATCHEDGE_check_targets(const MATCH_E_data_t& data);
// The continuity check: gap and angle along the edge into results[0] and
// [1]; 0 when the gap is within the distance tolerance and (option_1 1)
// the angle within the angle tolerance, else 1.  option_2 points along
// the edge (2 to 1000; other values 50).
int MATCHEDGE_edges_continuity(const MATCH_E_data_t& data, int option_1, int option_2, double results[2]);
// 0 and the feature, or the builder's code with nothing made.
int MODIFYSRF_create_frec(const MATCH_E_data_t& data, FEAT_record** feature);
// Gives the feature the data (an edge other than its own must be of its
// body); the caller logs it for the update.
int MODIFYSRF_set_parms(FEAT_record* f, const MATCH_E_data_t& data);
bool MODIFYSRF_is_a(const FEAT_record* f);
// The feature's data (objects as they stand); FEAT_ERR_not_a_feature for another.
int MODIFYSRF_3_populate_parm(const FEAT_record* f, MATCH_E_data_t* data);

// --- Styled corners ----------------------------------------------------------------
// A styled corner (STYLED_CORNER) fills the corner bounded by the edges of
// its three corner objects with one face, tangent to the faces of its face
// collector beside them; with the trim-and-attach option it is sewn to the
// sheets of those edges into one body, which takes them in.  See
// docs/host/feat.md, "Styled corners".
constexpr const char* STYCORNER_feature_type = "STYLED_CORNER";
constexpr int STYCORNER_ERR_not_a_corner = 875233;  // FEAT_ERR_not_a_feature

// One corner object of the host record: the object, its index, a flag byte.
struct STYCORNER_object_t {
    tag_t object = 0;
    int index = 0;
    bool flag = false;
};
// One side: its mode (the order the corner meets the side's face in: 0
// and 1 tangent, 2 position only), its four values (kept), and the host's
// fixed values 1, 1 and 0.
struct STYCORNER_side_t {
    int mode = 0;
    double values[4] = {0, 0, 0, 0};
    int fixed_a = 1, fixed_b = 1;
    int fixed_c = 0;
};
// The host's styled-corner data, its fields in the host's order.
struct STYCORNER_data_t {
    int version = 1;
    FEAT_record* feature = nullptr;  // the created feature (written by the host)
    int mode = 1;                    // 1 creating, -1 editing
    tag_t collector = 0;             // the face collector (rule 13 over the faces)
    STYCORNER_object_t objects[3];
    double value1 = 0;
    double value2 = 0;
    unsigned char ones[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    int int_option1 = 2;
    int int_option2 = 2;
    double positions[4] = {0, 0, 0, 0};
    int positions_given = 0;
    int num_faces = 0;
    std::vector<tag_t> faces;
    std::vector<uint64_t> face_kernel_tags;  // the kernel body of each face's body
    int fixed_a = 0;
    STYCORNER_side_t sides[4];
    int side_options[4] = {1, 1, 1, 1};
    int fixed_b = 1;
    int corner_option = 0;  // 0 a sheet of its own; 1 to 4 trimmed and attached
    double distance_tolerance = 0, angle_tolerance = 0;
    std::string tolerance_texts[2];  // "%6.6lf" of the two tolerances
};
// Positions below 1e-10 or above 0.9999999999 become 0.5.
void STYCORNER_bring_positions_into_range(STYCORNER_data_t* data);
// True for an edge object of a built body (a corner object).
bool STYCORNER_is_corner_edge(tag_t object);
// Fills `faces`, their kernel tags and the collector (SC_collector_from_faces);
// 1 when there are no faces or the collector cannot be made.
int STYCORNER_set_faces(STYCORNER_data_t* data, const tag_t* faces, int count);
// Releases what the data holds: the arrays, and the collector, handed to
// the update for deletion.
void STYCORNER_free_data(STYCORNER_data_t* data);
bool STYCORNER_is_a(const FEAT_record* f);
// 0 and the feature (data.feature), or the code of a failure with nothing made.
int STYCORNER_create_frec(STYCORNER_data_t* data);
// The feature's data: its objects and faces by the names it keeps (tags
// that answer again when the names are there, as while the corner is
// suppressed), the texts of its tolerances.  STYCORNER_ERR_not_a_corner
// for another feature.
int STYCORNER_read_parms(const FEAT_record* f, STYCORNER_data_t* data);
// The trim-and-attach option of the feature's parameters; 1 (no
// parameters) for a feature that is no styled corner.
int STYCORNER_get_trim_attach_opt(const FEAT_record* f, int* option);
// Gives data.feature the data (the faces from the collector) and logs it for
// the next update; the code of the inputs' check with nothing changed.
int STYCORNER_edit_frec(STYCORNER_data_t* data);
