// The feature-based machining geometry's services (TRX::FBM_geom, in
// host/cam/cam_session.h): its feature name, the machining features it
// recognises for that name on the work part's bodies, its representative
// features, its criteria and classification, and its data per feature.
//
// Criteria are the attributes of its features.  The recogniser's measures
// are own values (read from the geometry): HOLE DIAMETER, DEPTH (double),
// THROUGH (logical), BOTTOM (string), STEPS (integer, 1); STEP_HOLE the
// same with the entry step's DIAMETER, STEPS its number of steps and
// DIAMETER_<i>, DEPTH_<i> per step from the entry; BOSS DIAMETER and
// HEIGHT; POCKET DEPTH, FLOOR_AREA (double) and WALLS (integer).  The
// catalogue criteria of every kind have defaults only: TOLERANCE (double,
// 0.03) and FINISH (string, "STANDARD").
//
// A classification is a ring of sets (host/cam/ring.h) in a private pool
// of its own: features with equal values of the criteria classified by
// (doubles within 1e-9; a feature without a criterion stands with those
// without it), one set per group in order of first appearance.  The host
// keeps the set of live classifications; a dead or foreign one is refused
// (1345006).
#pragma once
#include <string>
#include <vector>

#include "host/cam/cam_session.h"
#include "host/cam/ring.h"
#include "host/fbm/ncfeat.h"
#include "host/fbm/recognise.h"

// The recogniser's attributes of a found feature, and the catalogue's.
std::vector<TRX::Cam::Attribute> FBM_attributes_of(const FBM::Found& found);
std::vector<TRX::Cam::Attribute> FBM_catalogue_of(const std::string& type_name);

// The found features of every solid body of the work part, with the
// bodies' face tags for each.
struct FBM_found_on_body {
    tag_t body;
    FBM::Found found;
    std::vector<tag_t> faces;
};
std::vector<FBM_found_on_body> FBM_recognise_work_part();
std::vector<FBM_found_on_body> FBM_recognise_body(tag_t body);
// The same, appended to `out`.
void FBM_recognise_body_into(tag_t body, std::vector<FBM_found_on_body>* out);
// A new recognised machining feature (NCFEAT_mfgftr, or `cls`) of a found
// feature.
TRX::NCFEAT* FBM_make_feature(const FBM_found_on_body& f, const std::string& type_name, TRX::OM::ClassId cls);

TRX::FBM_geom* FBM_geom_of(tag_t geometry);  // raises 1345007 for another object

void FBM_geom_set_feature_name(tag_t geometry, const std::string& name);
std::string FBM_geom_ask_feature_name(tag_t geometry);
// Deletes the geometry's features and recognises them anew for its name.
void FBM_geom_create_nc_features(tag_t geometry);
// Its live features: a host array (SM_alloc) and their number.
void FBM_geom_ask_list_of_nc_features(tag_t geometry, int* count, tag_t** tags);
int FBM_geom_ask_representative_count(tag_t geometry);
// Fills `tags` (room for the count) with the representative features.
void FBM_geom_ask_representatives(tag_t geometry, tag_t* tags);
// Takes a feature out of the geometry's features (it lives on); false when
// it was not one of them.
bool FBM_geom_remove_feature(tag_t geometry, tag_t feature);
// Takes it out and deletes it (the previous level).
void FBM_geom_remove_nc_feature(tag_t geometry, TRX::NCFEAT* feature);
// The feature names the geometry may take, allocated in `pool`.
void FBM_geom_get_list_of_nc_feature_names(tag_t geometry, CMEM_pool_s* pool, int* count, char*** names);

// The geometry's data per feature and kind.
class FBM_geom_data {
public:
    int Count(tag_t geometry, tag_t feature, int kind) const;
    void Fill(tag_t geometry, tag_t feature, int kind, int32_t* entries) const;
    void Set(tag_t geometry, tag_t feature, int kind, const int32_t* entries, int count);
    void Remove(tag_t geometry, tag_t feature, int kind);
};
FBM_geom_data* FBM_geom_ask_fbm_geom_data(tag_t geometry);

// Criteria: those the geometry's features offer (the catalogue of its
// feature name), and those it classifies by.
std::vector<TRX::Cam::Attribute> FBM_geom_get_list_of_criteria(tag_t geometry);
std::vector<std::string> FBM_geom_get_classification_criteria(tag_t geometry);
void FBM_geom_set_classification_attributes(tag_t geometry, const std::vector<std::string>& names);

// Classification.
RING_header_s* FBM_geom_create_a_supergroup(tag_t geometry, CMEM_pool_s* pool);
void FBM_geom_classify(tag_t geometry, RING_header_s* ring);
// Raises 1345006 for a ring that is not a live classification.
void FBM_geom_check_supergroup(const void* ring);
// Releases the classification and its pool.
void FBM_geom_delete_supergroup(tag_t geometry, RING_header_s* ring);
// The criterion names a set was classified by: host strings and array
// (SM_alloc) the caller frees.
void FBM_geom_ask_attributes(tag_t geometry, RING_header_s* set, int* count, char*** names);
// Makes the set's features the geometry's features.
void FBM_geom_set_nc_features_from_group(tag_t geometry, RING_header_s* set, int flag);
// The value in effect of a criterion on the set's first feature; false
// when it has none of that kind.
bool FBM_geom_ask_attr_value(tag_t geometry, RING_header_s* set, const std::string& name, int kind,
                             TRX::Cam::Value* out);
// Live classifications (for the tests' leak checks).
int FBM_ask_live_supergroups();
