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
// about their centre).  The replacement is a face of the region's body or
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
