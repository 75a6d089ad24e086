// Pulled tolerances: a component's tolerance feature copied into an
// assembly part as a child feature on the occurrence's faces, linked to
// its source by the source part's file name and the source feature's
// persistent id.
//
// The child is an ordinary tolerance feature of the assembly (its feature
// control frames, datums, size and depth tolerances copies of the
// source's, values made constant in both unit systems; the datums its
// frames name are the children of the source's datum features, pulled
// along through the same occurrence).  The link (a part object of the
// assembly, stored, undone and reopened with it) keeps the occurrence by
// its instance path, the source's faces by name in the component (their
// occurrences are the child's faces), the source's tolerance index and a fingerprint of what
// was copied.  The update's stage "tolerancing pulls" (after the
// tolerancing stage) copies a source whose fingerprint changed again into
// its child, in place; a source whose component is not loaded is loaded
// for this only while the load-for-update flag is set.  Breaking the link
// (SMRT_MODEL_break_links) keeps the child as a feature of its own, on the
// same faces.
// docs/host/tol.md describes them.
#pragma once
#include <vector>

#include "host/tol/tol.h"

constexpr int TOL_ERR_no_occurrence = 1830030;  // the instance has no occurrence in the work part
constexpr int TOL_ERR_bad_view = 1830032;       // the work view is of a refused type
constexpr int TOL_ERR_not_pulled = 1830051;
// The update's stage of pulled tolerances.
constexpr int TOL_FEAT_pull_stage_order = 55;

// The errors of a pull, in the order they arose.
struct TOL_FEAT_error_data_s {
    std::vector<int> codes;
};
void TOL_FEAT_init_error_data(TOL_FEAT_error_data_s* errors);
void TOL_FEAT_free_error_data(TOL_FEAT_error_data_s* errors);

// Pulls each tolerance feature through each part occurrence (the
// occurrence's part must be the feature's part: TOL_ERR_no_occurrence),
// into the part of the occurrence's tree.  A tolerance pulled before
// through the occurrence is copied again into its child.  `view` is the
// modelling view the pull was asked in (0 for none); the children are not
// shown in it.  Each refusal adds its code to `errors`; a refused pair
// leaves nothing of its own.
void TOL_FEAT_pull_tolerances(const std::vector<tag_t>& occurrences, const std::vector<tag_t>& tolerances, tag_t view,
                              TOL_FEAT_error_data_s* errors);
// The child of a tolerance pulled through a part occurrence (0 for none).
tag_t TOL_FEAT_ask_child_in_part(tag_t tolerance, tag_t occurrence);
// Whether a feature is the child of a pulled tolerance (its link not broken).
bool TOL_FEAT_is_pulled(tag_t feature);
// The part occurrence a child was pulled through (0 when it is gone or the
// feature is no child).
tag_t TOL_FEAT_ask_pulled_component(tag_t feature);
// The tolerance index of the child's source in its component (0 for none).
int TOL_FEAT_ask_component_tol_index(tag_t feature);
// The occurrence's faces the child stands on, as they resolve now (a gone
// one, or one of a component not loaded: TOL_ERR_face_gone); they stay the
// child's after its link is broken.  TOL_FEAT_ask_faces answers them.
bool TOL_FEAT_has_pulled_faces(tag_t feature);
std::vector<tag_t> TOL_FEAT_ask_pulled_faces(tag_t feature);
// Breaks the links of the children among the tags (other tags are passed
// over): the children stay and no longer follow their sources.
void SMRT_MODEL_break_links(int count, const tag_t* tags);
// The process-wide flag that lets the update load a component whose
// tolerances were pulled (TOL_FEAT_settings_s::load_for_update).
void TOL_FEAT_set_load_for_update(bool load);
bool TOL_FEAT_ask_load_for_update();
// The stage's body: every link of every loaded part.
void TOL_FEAT_update_pulled();
