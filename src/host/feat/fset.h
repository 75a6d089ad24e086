// Feature sets and mirror sets.
//
// A feature set (kind FSET) is a feature of the part that groups other
// features of it, its members (typed inputs of kind feature_input_feature,
// so members come before their set in the history), with a hidden flag and
// the host's option, named by its object name (its legacy name).  It
// outputs nothing and builds nothing.
//
// A mirror set (kind MIRROR_SET) mirrors its input features (typed inputs
// of kind feature_input_feature) about a plane (its last input: a datum
// plane, or a planar face by its persistent name): at every build the
// tools its inputs last built are mirrored (KN::mirrored) and gathered
// into its own tool, which its sign combines with its target; sign and
// target are those of its inputs, which must all share them and be of
// tool kinds.  See docs/host/feat.md, "Feature sets and mirror sets".
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/text/ustring.h"

constexpr const char* FSET_feature_type = "FSET";
constexpr const char* MIRROR_SET_feature_type = "MIRROR_SET";

constexpr int FSET_ERR_not_a_feature = 875033;  // not a feature, not a mirror set, or a member after its set
constexpr int FSET_ERR_not_a_set = 875004;      // the feature is not a set
constexpr int FSET_ERR_no_name = 875014;        // empty set name, or no feature of the legacy name
constexpr int FSET_ERR_no_fref = 875007;        // the plane has no face reference

// --- Feature sets ----------------------------------------------------------------

bool FSET_frec_is_a_group(const FEAT_record* f);
// The set's kind: the host's option it was made with (0 for a feature
// that is not a set).
int FSET_ask_set_kind(const FEAT_record* set);
// A new set in the part of the first member (else the work part) after
// the current feature.  Raises on a member of another part.
FEAT_record* FSET_create_fset(const std::vector<FEAT_record*>& members, int option, const TRX::UString& name);
void FSET_replace_members(FEAT_record* set, const std::vector<FEAT_record*>& members);
// Sets the hidden flag (non-zero: hidden); `result` receives the flag now.
void FSET_set_hidden_flag(FEAT_record* set, int value, int* result);
std::vector<FEAT_record*> FSET_ask_group_members(const FEAT_record* set);
// The sets of the feature's part that hold it.
std::vector<FEAT_record*> FSET_frec_ask_groups_of_member(const FEAT_record* f);
bool FSET_frec_is_a_member(const FEAT_record* f);
// A member of a hidden set.
bool FSET_frec_is_a_hidden_member(const FEAT_record* f);

// The feature of the work part whose legacy name (its object name, else
// "TYPE(n)") or, for FREC_ask_frec_from_name, displayed name is `name`;
// null when none.
FEAT_record* FREC_ask_frec_from_legacy_name(const TRX::UString& name);
FEAT_record* FREC_ask_frec_from_name(const TRX::UString& name);

// --- Mirror sets -----------------------------------------------------------------

bool DM_is_mirror_set(const FEAT_record* f);
// The images of a mirror set's seeds as its build makes them now, each a
// body (its `bodies` itself) with its faces' labels (the names of the seed
// faces they mirror): an image whose seed's tool and plane are as at the
// set's last build is that build's body again, not mirrored anew.  Raises
// as the build does (no plane, no built seed).
std::vector<KN::Result> FSET_mirror_images(const FEAT_record& set, const KN::Options& options);
// The face reference of a plane object: a datum plane, or a planar face
// of a body.  False for anything else.
bool MOD_UI_ask_fref_of_disp_entity(tag_t plane, TRX::FeatureInput* fref);
// A new mirror set of the features about the plane, built at once; raises
// FSET_ERR_not_a_feature for inputs that are not of tool kinds or do not
// share one sign and target.  The caller runs it under a mark.
FEAT_record* DM_create_mirror_pattern(const std::vector<FEAT_record*>& features, const TRX::FeatureInput& fref,
                                      int option);
// Replace the input features (checked as creation checks them) or the
// plane; the next update builds the set again.
void DM_replace_input_frec(FEAT_record* set, const std::vector<FEAT_record*>& features, bool);
void DM_mirror_replace_dplane(FEAT_record* set, const TRX::FeatureInput& fref);
std::vector<FEAT_record*> DM_ask_user_input_frec(const FEAT_record* set);
// The object of the mirror plane's face reference (the datum plane or the
// face), 0 when the face is gone.
tag_t DM_ask_mirror_plane_object(const FEAT_record* set);
// Mirror sets whose images of their last build are kept in memory (for the
// tests: a part that closes takes its sets' images with it).
size_t FSET__kept_image_sets();
