// Edits of whole bodies that the legacy face and body routines make, each a
// feature that changes its body in place (rebuilt by the update, saved):
//   LEGACY_HOLLOW   the solid hollowed to a wall, faces (typed inputs, by
//                   name) opened; its data the thickness and the side
//   REVERSE_NORMAL  a sheet's normals turned round
//   BOUND_SHEET     a sheet of one face rebuilt over a parameter box
#pragma once
#include <vector>

#include "host/feat/feat.h"

constexpr const char* HOLLOW_feature_type = "LEGACY_HOLLOW";
constexpr const char* REVERSE_NORMAL_feature_type = "REVERSE_NORMAL";
constexpr const char* BOUND_SHEET_feature_type = "BOUND_SHEET";

// Each applied at once to `body` (a built body of the work part): 0 and
// the feature, or the code of a failure with nothing changed.
int HOLLOW_create(tag_t body, const std::vector<tag_t>& open_faces, double thickness, bool outward,
                  tag_t* feature);
int REVERSE_NORMAL_create(tag_t body, tag_t* feature);
int BOUND_SHEET_create(tag_t sheet, const double box[4], tag_t* feature);

// The host's free-form result mode (the first word of its record
// `simpsurf`): 0 or 1, 0 at load.
int MODL_ask_free_form_result();
void MODL_set_free_form_result(int mode);
// Whether features other than the one that made it work on a sheet body.
bool FLIPNORMAL_ask_other_features(tag_t sheet);
// A reverse-normal feature on a sheet body: 0 and the feature, 1 for a
// tag that is no sheet body, or the code of a failure with nothing made.
int FLIPNORMAL_construct(tag_t sheet, tag_t* feature);
