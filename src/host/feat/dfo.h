// Direct face operations: features that change the faces of a finished
// solid without editing the features that made them.  Each operation is a
// kind of the feature registry that changes its body in place
// (feature_output_modify): its region's faces are typed inputs by
// persistent name, its values size expressions; the builder reads the body
// as the history stands at the feature and returns the changed body with
// the body's history, so every face it keeps keeps its name and tag.
//
// A face region is three lists of faces of one solid body: the seed
// faces, the boundary faces (the second list) and the extra faces (the
// third).  Its faces are the seeds grown across their edges up to the
// boundary faces when boundary faces are given (the seeds alone when
// not), plus the extra faces (TOPO_grow_region), worked out at every build
// from the faces as they then stand.
//
// The host records below are filled by their initialiser (mode 0: empty,
// for a create; mode 1: the feature's data, for an edit or inquiry), then
// by the caller, and handed to the operation's create or edit.  The
// region's arrays are blocks of the host allocator (SM_alloc) that the
// caller of the initialiser frees (DFO_region_free).
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/topology.h"

constexpr const char* RESIZEF_feature_type = "RESIZE_FACE";
constexpr const char* OFST_feature_type = "OFFSET_REGION";
constexpr const char* REPF_feature_type = "REPLACE_FACE";

// Host codes of the direct face operations (texts: DFO_error_get_msg).
constexpr int DFO_ERR_region = 3190001;       // the region cannot be processed
constexpr int DFO_ERR_constraint = 3190003;   // a constraint is rejected
constexpr int DFO_ERR_face_types = 3190006;   // resized faces of different types
constexpr int DFO_ERR_not_resizable = 3190008; // a resized face that is no cylinder, cone or sphere
constexpr int DFO_ERR_bad_size = 3190009;     // a new radius that is not above 0
constexpr int DFO_ERR_offset = 3190010;       // the faces cannot be offset
constexpr int DFO_ERR_replacement = 3190011;  // no live replacement face
constexpr int DFO_ERR_replace_cover = 3190012; // a replacement surface this host cannot move the faces onto
constexpr int DFO_ERR_first = 3190001;
constexpr int DFO_ERR_last = 3190024;
constexpr int DFO_ERR_motion_type = 3190043;  // a motion type outside 0 to 3
constexpr int DFO_ERR_scale_type = 3190044;   // a scale type outside 0 to 2
// The host's text of one of its direct-face-operation codes (empty for
// another code).
const char* DFO_error_get_msg(int code);

struct DFO_region_s {
    tag_t* seed_faces = nullptr;
    int num_seed_faces = 0;
    tag_t* second_faces = nullptr;
    int num_second_faces = 0;
    tag_t* third_faces = nullptr;
    int num_third_faces = 0;
    // What processing found: the body of the faces.
    tag_t body = 0;
    // The feature's inputs of each list as loaded (edit mode) and the tags
    // they gave then: a list handed back unchanged keeps its inputs as they
    // were, whatever the faces' tags answer now.
    std::vector<TRX::FeatureInput> loaded[3];
    std::vector<tag_t> loaded_tags[3];
};
void DFO_region_init(DFO_region_s* region);
// Checks the region: at least one seed face, every face a live face of one
// solid body of a loaded part.  0, or DFO_ERR_region.
int DFO_region_process(DFO_region_s* region);
// The body of the region's faces without a check (the face patterns).
void DFO_region_extract_faces(DFO_region_s* region);
void DFO_region_extraction_clear(DFO_region_s* region);
// Frees the region's three arrays and leaves them empty.
void DFO_region_free(DFO_region_s* region);
// A list given as tags, as an array of the host allocator (null for none).
tag_t* DFO_copy_faces(const tag_t* faces, int count);
// What the operations share about their regions, held as the first inputs
// of their features (the seed faces, the boundary faces, the extra faces;
// `counts` of each):
//   - the inputs of the region's lists: a list as it was loaded keeps its
//     inputs; any other is read from its faces now (counts filled);
//   - edit mode: the feature's three lists into the region, as tags;
//   - whether the region's lists are the ones loaded (nothing to process);
//   - while the feature builds: the region's faces, indices of `topo`
//     (DFO_ERR_region for a face that is gone or a region of no face).
std::vector<TRX::FeatureInput> DFO_region_inputs(DFO_region_s* region, int counts[3]);
void DFO_region_load(DFO_region_s* region, const FEAT_record& f, const int counts[3]);
bool DFO_region_as_loaded(DFO_region_s* region);
std::vector<int> DFO_region_faces(const FEAT_record& f, const int counts[3], const KN::NameTable& names,
                                  const KN::Topology& topo);

struct RESIZEF_data_t {
    DFO_region_s region;
    unsigned char option = 1;
    std::string size;
    FEAT_record* feature = nullptr;
};
void RESIZEF_data_init_data(RESIZEF_data_t* data, FEAT_record* feature, int mode);
// Makes the feature (data->feature), built at once; raises the code of a
// failure with nothing made.
void RESIZEF_create(RESIZEF_data_t* data);
// Gives data->feature the record's region, option and size; the next
// update builds it.  Raises DFO_ERR_region for a region that does not
// process.
void RESIZEF_edit(RESIZEF_data_t* data);
bool RESIZEF_is_resizef_feature(const FEAT_record* f);
// This host has one generation of each operation: never true.
bool RESIZEF_is_new_resizef_feature(const FEAT_record* f);

struct OFST_data_t {
    DFO_region_s region;
    std::string offset;
    FEAT_record* feature = nullptr;
};
void OFST_data_init_data(OFST_data_t* data, FEAT_record* feature, int mode);
void OFST_create(OFST_data_t* data);
void OFST_edit(OFST_data_t* data);
bool OFST_is_ofst_feature(const FEAT_record* f);
bool OFST_is_new_ofst_feature(const FEAT_record* f);

// Replace face: the region's faces move onto the replacement face's
// surface (a plane parallel to them, a cylinder on their axis, a sphere
// about their centre: an offset; planar faces onto any other surface:
// KN::replace_faces).  The replacement is a face of the region's body or
// of another body built before the feature; 0 none (the feature then
// fails to build with DFO_ERR_replacement).  The flag byte is kept as
// given; the no-replacement marker is 1 when the caller gave none.
struct REPF_data_t {
    DFO_region_s region;
    tag_t replacement = 0;
    unsigned char replace_flag = 0;
    unsigned char no_replacement = 0;
    FEAT_record* feature = nullptr;
    tag_t loaded_replacement = 0;  // edit mode: the replacement as loaded
};
void REPF_data_init_data(REPF_data_t* data, FEAT_record* feature, int mode);
void REPF_create(REPF_data_t* data);
void REPF_edit(REPF_data_t* data);
bool REPF_is_repf_feature(const FEAT_record* f);
bool REPF_is_new_repf_feature(const FEAT_record* f);

// --- Region placements: face patterns, move region, local scale ------------------
//
// The region's volume (what lies between the body and the body with the
// region's faces removed: a boss's material, a pocket's space) copied,
// moved or scaled and put back in one multi-tool boolean
// (KN::place_region).  The references (directions, axes, planes, points,
// coordinate systems) are inputs of the feature after its region, read at
// every build as they then stand; the values are size expressions.

constexpr const char* PTRN_feature_type = "FACE_PATTERN";
constexpr const char* MOVEF_feature_type = "MOVE_REGION";
constexpr const char* LSCALE_feature_type = "LOCAL_SCALE";
constexpr int DFO_ERR_count = 3190013;       // a pattern count below 1
constexpr int DFO_ERR_placed = 3190016;      // the placed volumes cannot be put back
constexpr int DFO_ERR_volume = 3190017;      // the region's volume cannot be separated
constexpr int DFO_ERR_motion = 3190019;      // a motion whose references are not valid
constexpr int DFO_ERR_scale = 3190020;       // a scale whose references or factors are not valid
constexpr int DFO_ERR_pattern_ref = 3190021; // a pattern direction, axis or plane that is not valid
constexpr int DFO_ERR_wrong_kind = 875004;   // a pattern of another kind

// Face patterns.  Kind 0 rectangular: copies at i x distance1 along
// direction1 and j x distance2 along direction2 (i < count1, j < count2;
// the distances are spacings), the region itself at (0, 0); kind 1
// circular: copies turned by k x angle (degrees, a spacing) about the axis,
// k < count; kind 2 mirror: one copy mirrored in the plane (a datum plane
// or a planar face).  Counts are kept as ints and as "%d" texts (their
// size expressions).  The region's third list is always empty.
struct PTRN_data_t {
    DFO_region_s region;
    int kind = 0;
    tag_t direction1 = 0, direction2 = 0, axis = 0, plane = 0;
    int count1 = 0, count2 = 0, count = 0;
    char count1_text[256] = {0}, count2_text[256] = {0}, count_text[256] = {0};
    std::string distance1, distance2, angle;
    FEAT_record* feature = nullptr;
};
void PTRN_data_init_data(PTRN_data_t* data, FEAT_record* feature, int mode);
void PTRN_create(PTRN_data_t* data);
void PTRN_edit(PTRN_data_t* data);
bool PTRN_is_ptrn_feature(const FEAT_record* f);
bool PTRN_is_new_ptrn_feature(const FEAT_record* f);

// Move region.  Motion types: 0 point to point (objects 0, 1), 1 a
// distance (the text) along a direction (object 0), 2 an angle (the text,
// degrees) about an axis (object 0) through a point (object 1; none: the
// axis's own point), 3 axis to axis (objects 0, 1) about a pivot point
// (object 2: the from axis's point moves to the pivot's image on the to
// axis; none: the from axis's own point onto the to axis).  The motion
// is kept in the feature (its objects as inputs, its text as a size
// expression): this host has no separate transformation object.
struct MOVEF_data_t {
    DFO_region_s region;
    int motion_type = 0;
    tag_t objects[3] = {0, 0, 0};
    std::string text;
    FEAT_record* feature = nullptr;
};
void MOVEF_data_init_data(MOVEF_data_t* data, FEAT_record* feature, int mode);
void MOVEF_create(MOVEF_data_t* data);
void MOVEF_edit(MOVEF_data_t* data);
bool MOVEF_is_movef_feature(const FEAT_record* f);
bool MOVEF_is_new_movef_feature(const FEAT_record* f);

// Local scale.  Types: 0 uniform about the point (factor 0), 1
// axisymmetric along the axis through the point (factors 1 axial and 2
// radial), 2 general along the axes of the coordinate system (factors 3,
// 4, 5).  Six factor texts, each "1.0000" until set.
struct LSCALE_data_t {
    DFO_region_s region;
    int type = 0;
    int type_copy = 0;
    tag_t point = 0, axis = 0, csys = 0;
    std::string factors[6];
    int reserved[2] = {0, 0};
    FEAT_record* feature = nullptr;
};
// Mode 0: an empty record (factors "1.0000"); mode 1: the feature's data
// (raises FEAT_ERR_not_a_feature for a feature of another kind).
void LSCALE_load_data(LSCALE_data_t* data, FEAT_record* feature, int mode);
void LSCALE_create(LSCALE_data_t* data);
void LSCALE_edit(LSCALE_data_t* data);
bool LSCALE_is_lscale_feature(const FEAT_record* f);

// --- Face constraint ----------------------------------------------------------------
//
// The region moved by the rigid motion that makes its from face meet a
// constraint towards another object, applied as a move region (the same
// builder).  Constraint types:
//   0 coplanar       a planar from face onto a plane (a planar face or a
//                    datum plane): turned parallel to it, then moved along
//                    its normal into it;
//   1 offset         the same, at the value (a distance) along the plane's
//                    normal (a face's outward normal, a datum plane's Z);
//   2 parallel       turned until parallel to the to object;
//   3 perpendicular  turned until perpendicular to it;
//   6 angle          turned until at the value (degrees) to it;
//   4 coaxial        a cylindrical or conical from face turned onto the to
//                    axis's direction, then moved across onto the axis;
//   5 tangent        a planar from face moved along its normal until it
//                    touches a cylindrical face (whose axis lies along the
//                    plane) or a spherical face, or a cylindrical or
//                    spherical from face moved along a plane's normal until
//                    it touches the plane; the side it stands on is kept.
// Directions: a plane's normal, an axis's direction (a datum axis, a smart
// direction or axis, a line, a cylindrical or conical face's axis).
// Parallel, perpendicular and the angle relate the two directions, a plane
// and a line being parallel when the normal is square to the line.  A turn
// is the least one, about the line through the pivot square to both
// directions; the pivot is the point when given, else the centre of the
// from face's box brought onto its plane or axis.  A turn that no such
// line determines (the directions already parallel) is unsatisfiable.
constexpr const char* DFO_feature_type = "FACE_CONSTRAINT";
constexpr int DFO_ERR_unsatisfiable = 3190007;  // the constraint cannot be met
constexpr int DFO_ERR_from_face = 3190014;      // a from face the type cannot take
constexpr int DFO_ERR_to_object = 3190015;      // a to object the type cannot take
constexpr int DFO_ERR_point = 3190018;          // a point that is no point
constexpr int DFO_ERR_value = 3190022;          // a value the type needs is missing
enum DFO_constraint_type_t {
    DFO_coplanar = 0,
    DFO_offset = 1,
    DFO_parallel = 2,
    DFO_perpendicular = 3,
    DFO_coaxial = 4,
    DFO_tangent = 5,
    DFO_angle = 6,
};
// One constraint, a block of the host allocator (plain data).  The
// parent of the to object (DFO_util_dirr_get_parent) is kept with it; the
// feature holds the to object itself, which it follows.
struct DFO_constraint_s {
    int type;
    tag_t from_face;
    tag_t to_object;
    tag_t to_parent;
    tag_t point;
    char value[256];
};
// The record of a face constraint: its region and its constraints (an
// array of the host allocator that the record owns: DFO_data_free).  This
// host keeps one constraint a feature.
struct DFO_data_t {
    DFO_region_s region;
    DFO_constraint_s* constraints = nullptr;
    int num_constraints = 0;
    FEAT_record* feature = nullptr;
};
// Mode 0: an empty record; mode 1: the feature's data (as
// DFO_data_feature_data_read).
void DFO_data_init_data(DFO_data_t* data, FEAT_record* feature, int mode);
// Reads the feature's region and constraint into the record (raises
// FEAT_ERR_not_a_feature for another feature).
void DFO_data_feature_data_read(DFO_data_t* data, FEAT_record* feature);
// Frees the record's region arrays and constraints.
void DFO_data_free(DFO_data_t* data);
// Checks of the parts of a constraint: seed faces given, a live face, a
// live object, a point.
bool DFO_data_check_seed(const tag_t* faces, int count);
bool DFO_data_check_from_face(tag_t face);
bool DFO_data_check_to_object(tag_t object);
bool DFO_data_check_point(tag_t point);
// The parent of a to object: the body of a face, else none.
tag_t DFO_util_dirr_get_parent(tag_t object);
// 0 when the record's constraint can be built: one constraint, a type of
// 0 to 6, a from face of the region's body that the type takes, a to
// object the type takes, a point when given, a value when the type needs
// one; else the code of the first fault (DFO_ERR_constraint for the
// count or the type).
int DFO_constraint_validate(const DFO_data_t* data);
// Makes the feature (built at once) or gives the feature the record's
// region and constraint (the next update builds it); raise the code of a
// failure.  An edit of a feature that is no face constraint raises
// FEAT_ERR_not_a_feature.
void DFO_create(DFO_data_t* data);
void DFO_edit(DFO_data_t* data);
bool DFO_is_dfo_feature(const FEAT_record* f);
bool DFO_is_new_dfo_feature(const FEAT_record* f);

// --- Reblend ------------------------------------------------------------------------
//
// Blend faces (faces a blend made, named "from(E(...))" by the edge they
// round) rebuilt at a new radius (a size expression): removed, which gives
// each its sharp edge back, and the edge blended again (KN::reblend).  Each
// blend face keeps its name and tag.  Sets of faces, each with a flag byte
// kept as given.
constexpr const char* REBLEND_feature_type = "REBLEND";
constexpr int REBLEND_ERR_failed = 875361;  // the reblend cannot be made

struct REBLEND_set_s {
    unsigned char flag = 0;
    int num_faces = 0;
    tag_t* faces = nullptr;
};
struct REBLEND_ui_data_s {
    int num_sets = 0;
    int total_faces = 0;
    char radius[1025] = {0};
    REBLEND_set_s* sets = nullptr;
};
// Releases the record's arrays (blocks of the host allocator) and clears it.
void REBLEND_clean_ui_data(REBLEND_ui_data_s* data);
// Makes the feature, built at once: *feature its tag; *error 1 with
// nothing made when it cannot be (a face that is no live blend face of one
// solid body, a radius that does not evaluate, a blend the engine cannot
// make).
void REBLEND_create(REBLEND_ui_data_s* data, tag_t* feature, int* error);
// Gives the feature the record's sets and radius; the next update builds
// it.  *error 1 when the faces are not live blend faces of the feature's
// body or the radius does not evaluate.
void REBLEND_edit(REBLEND_ui_data_s* data, FEAT_record* feature, int* error);
// The feature's sets (faces as they answer now) and radius text, in new
// blocks of the host allocator; 0, or 875033 for another feature.
int REBLEND_ask_blend_face_data(FEAT_record* feature, REBLEND_ui_data_s* data);
// Whether the feature's parameters are a reblend's.
bool REBLEND_is_reblend_feature(const FEAT_record* feature);
