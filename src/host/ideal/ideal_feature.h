// Idealise features: the removal of small holes and blends (and faces
// named for removal) from a body of an idealized part, as a feature of the
// body's history (kind "IDEALIZE", feature_output_modify) built by the
// kernel's defeature_small.  A body idealise looks at every face of the
// body; a region idealise only at the region's faces (its seed face and
// the faces given).  Before anything is made or changed a validation
// object checks the parameters (IDEALIZE_check).  See docs/host/ideal.md,
// "Idealise features".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/ideal/ideal.h"

constexpr const char* IDEALIZE_feature_type = "IDEALIZE";

constexpr int IDEALIZE_ERR_no_seed_face = 1542519;    // a region without a seed face
constexpr int IDEALIZE_ERR_bad_size = 1542520;        // a size parameter that is no expression, or below 0
constexpr int IDEALIZE_ERR_bad_face = 1542521;        // a face (or container) that is no face of the body
constexpr int IDEALIZE_ERR_not_system_exp = 1542522;  // an expression that is not a system expression
constexpr int IDEALIZE_ERR_not_a_feature = 1542523;   // a tag that is no idealise feature
constexpr int IDEALIZE_ERR_kept_and_removed = 1542524;  // a face both kept and removed
constexpr int IDEALIZE_ERR_nothing_to_do = 1542525;   // no size, no face to remove and no container
constexpr int IDEALIZE_ERR_sheet = 1542526;           // a sheet body: nothing of it can be closed
constexpr int IDEALIZE_ERR_not_a_body = 1105005;      // the object is no body
constexpr int IDEALIZE_ERR_other_part = 1105006;      // a body that is not of an idealized part
constexpr int IDEALIZE_ERR_promote = 3275005;         // an occurrence body that could not be promoted
// "Requested Object not found": a parameter's expression of another part
// that cannot be found (that part not loaded, or the expression gone).
constexpr int IDEALIZE_ERR_exp_not_found = 1765074;

// The four validation objects: by the idealise's kind and the body's.
enum IDEALIZE_check_class {
    IDEALIZE_body_sheet_parms,
    IDEALIZE_body_solid_parms,
    IDEALIZE_region_sheet_parms,
    IDEALIZE_region_solid_parms,
};
struct IDEALIZE_check_object {
    IDEALIZE_check_class kind = IDEALIZE_body_solid_parms;
    tag_t body = 0;
    // Region objects: the region's seed face, faces and expression.
    tag_t seed_face = 0;
    std::vector<tag_t> faces;
    tag_t expression = 0;
    IDEALIZE__parms_t parms;  // the caller's parameters, copied in (IDEALIZE__set_super_parms)
};
// The validation object for a body idealise, or for a region (`region`
// non-null: the body is the seed face's), its class chosen by the body's
// kind (ES_solid_is_a_sheet_body).
IDEALIZE_check_object IDEALIZE_make_check(tag_t body, const IDEALIZE_region_t* region);
void IDEALIZE__set_super_parms(IDEALIZE_check_object& object, const IDEALIZE__parms_t& parms);
// The check: 0, or the first refusal's code (the IDEALIZE_ERR_* above).
// `strict` 1 and `quiet` 0 are the only values the library passes.
int IDEALIZE_check(const IDEALIZE_check_object& object, int strict, int quiet);

// The idealise feature of a tag, or null.
FEAT_record* IDEALIZE_ask_feature(tag_t tag);
// New idealise features on a body, or on a region (the body of its seed
// face), of the work part, built at once under a mark of their own: the
// feature, or the code of a failure with nothing made.  Call after a
// check of 0.
int IDEALIZE_create_body_frec(tag_t body, const IDEALIZE__parms_t& parms, FEAT_record** feature);
int IDEALIZE_create_region_frec(const IDEALIZE_region_t& region, const IDEALIZE__parms_t& parms,
                                FEAT_record** feature);
// The feature's parameters (a new record of the live set, the caller's),
// whether it is a region idealise, and its data: a new region record (its
// seed face, faces and expression; for a body idealise no seed face and no
// faces), its `body` the feature's body.
void IDEALIZE_ask_frec(FEAT_record* feature, IDEALIZE__parms_t** parms, bool* is_region, IDEALIZE_region_t** data);
// New parameters for the feature (its region stays), built again at once
// under a mark: 0, or the update's code with the feature as it was.
// `own_container`: the container the feature held was made for it (a
// defeature makes one at each creation and edit), so it is deleted with
// the edit when the new parameters name another.
int IDEALIZE_edit_frec(FEAT_record* feature, const IDEALIZE__parms_t& parms, bool own_container = false);
// The edges of faces the last build chose but could not remove, as the
// body stands now.
std::vector<tag_t> IDEALIZE_ask_frec_failing_edges(const FEAT_record* feature);

// The body of a face (of its prototype for an occurrence).
tag_t PX_face_ask_body_sm(tag_t face);
// The idealized part's own copy of an occurrence body (of the work part's
// assembly): a body of the work part with a root feature, of the
// prototype's solid placed as the occurrence is.  0 and the copy, or the
// code of the failure.  `faces` (may be null): each occurrence face of the
// body given, replaced by the copy's face at the same place of the
// topology.
int SFMOD_prom_body(tag_t occurrence, tag_t* promoted, std::vector<tag_t>* faces);
