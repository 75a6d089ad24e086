// Offset surfaces ("SS"): a sheet body of one face, the base face of a body
// offset along its normal by a distance.  The base face is a typed input
// (held by name in its body, so the offset follows its face through the
// update and is rebuilt when the face's body changes); the distance is the
// feature's size expression.
#pragma once
#include "host/feat/feat.h"

constexpr const char* SS_feature_type = "SS";

constexpr int SS_ERR_bad_face = 875007;    // not a face of a body, or no reference to one
constexpr int SS_ERR_newer_face = 875304;  // the face is made after the feature

// True for an offset-surface feature.
bool SS_is_a(tag_t feature);
// The base face of an offset surface as its input names it now (0 when the
// name is no longer in its body); raises FEAT_ERR_not_a_feature for any
// other tag.
tag_t get_ssoffset_data(tag_t feature);
// The host's check of a face for an offset surface: `valid` when `face` is
// a live face of a body; `error` a code when the tag names no object.
void j7043(tag_t face, bool* valid, int* error);
// SS_ERR_newer_face when the feature that made `face` is `feature` itself
// or comes after it in its part's history, else 0.
int MODL_check_eid_time_stamp(tag_t feature, tag_t face);
// Gives the offset surface the base face `face` in place of its present
// one; logged for the next update.  0, or the code of a refusal with
// nothing changed (FEAT_ERR_cycle for a face that depends on the feature,
// FEAT_ERR_bad_input for a face of another part).
int SS_edt_ssoffset_replace_fref(tag_t feature, tag_t face);
// An offset surface of `face` at `distance` (an expression text) in the
// work part: 0 and the feature, or the code of a failure with nothing made.
int SS_create_ssoffset(tag_t face, const char* distance, FEAT_record** record);
// The distance of an offset surface now (its size expression's value);
// raises FEAT_ERR_not_a_feature for any other tag.
double SS_ask_distance(tag_t feature);
// Gives an offset surface a new distance (its size expression's formula
// becomes the number); logged for the next update.  0, or the code of a
// refusal with nothing changed.
int SS_edit_distance(tag_t feature, double distance);
// The offset surface whose sheet a face belongs to (0 for any other face).
tag_t SS_ask_feature_of_face(tag_t face);
