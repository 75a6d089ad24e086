// The host's point features: a smart point of a part kept as a step of the
// feature history.  The feature (kind "POINT", output kind
// feature_output_curve) has the smart point as its one typed input and owns
// it; its output is a plain point object of the part (the record's `body`)
// that its solve gives the smart point's value.  The update solves it again
// at its place in the history whenever that value changed (the point's
// parents moved), keeping the output's tag; suppressed, it stays where it
// was; deleted, its output and its smart point go with it.  Stored with the
// part and covered by undo as every feature is.  See docs/host/curve.md,
// "Point features".
#pragma once
#include "host/feat/feat.h"

// Not a feature whose output can be asked as an associative curve's (a
// point, line or arc feature): the host's code, its text the host's.
constexpr int ABC_ERR_not_curve_frec = 875004;

// Wraps the smart point `point` (of the work part) in a point feature made
// after the current feature of that part, solved at once.  *feature is the
// new feature's tag and *error 0, or *feature 0 and *error the code of the
// refusal: SO_ERR_wrong_class for an object that is no smart point,
// FEAT_ERR_bad_input (671256) for one of another part than the work part
// (or no work part).  Nothing is left made on a refusal.  The caller runs
// it under an undo mark.
void ABC_create_frec(tag_t point, tag_t* feature, int* error);
// True for a point feature.
bool ABC_is_point_frec(const FEAT_record* f);
// The smart point a point feature owns (0 when it is gone).
tag_t ABC_ask_point_of_frec(const FEAT_record& f);
// The output object of an associative curve feature (point, line or arc)
// named by `feature`: raises ABC_ERR_not_curve_frec for a feature of
// another kind.
tag_t ABC_ask_output_of_frec(const FEAT_record& f);
