// Suppression expressions and the parent curves of features.
//
// A feature may be tied to one expression that controls its suppression:
// value 1 means not suppressed, any other value suppressed.  The expression
// is kept in the feature record (FEAT_record::suppress_exp, stored with it)
// and recorded on the expression as used by the feature, so that it cannot
// be deleted from under it; every update first gives each feature of the
// part the state its expression asks for (SUP_apply_suppress_exps), then
// replays.
//
// The parent curves of a feature are the curves among its typed inputs
// (feature_input_curve).  Hiding them blanks them; showing them unblanks
// them and, when asked, moves them to the work layer.  Both report what
// they changed as parent display records.  See docs/host/feat.md,
// "Suppression, reorder and parent curves".
#pragma once
#include <vector>

#include "host/feat/feat.h"

constexpr int SUP_ERR_cannot_suppress = 875004;  // the feature cannot be suppressed
constexpr int SUP_ERR_exp_disagrees = 875013;    // no expression, or its value does not match the feature's state
constexpr int SUP_ERR_exp_in_use = 875017;       // the feature has one, or the expression controls another feature

// The feature's suppression expression, or 0.
tag_t SUP_ask_suppress_exp(const FEAT_record* f);
// Ties the feature's suppression to the expression (checks are the
// caller's); SUP_unset_suppress_exp removes the tie (nothing when none).
void SUP_set_suppress_exp(FEAT_record* f, tag_t exp);
void SUP_unset_suppress_exp(FEAT_record* f);
// Gives every feature of the part with a suppression expression the state
// its value asks for, logging a change for the update.  An expression that
// cannot be evaluated leaves its feature as it is.
void SUP_apply_suppress_exps(tag_t part);

// The suppressed features of the work part, in history order (the host's
// design-feature list with its four selection flags; other flags give the
// same list).
std::vector<FEAT_record*> get_design_feature_list(int a, int b, int c, int d);

// One parent curve's display record: the curve, two values of the host
// (before a hide or show: the curve's blank state and its layer; for a
// move: the layer it left and the layer it went to), four flag bytes of
// which the third marks an entry the host reports back.
struct parent_disp_info_s {
    tag_t curve;
    int value_1;
    int value_2;
    unsigned char flags[4];
};

// Blanks the feature's parent curves: those named by the `curve_count`
// records of `curves`, or all when none are named.  With `display` (an
// array from SM_alloc of `*display_count` records, or null with count 0),
// appends one record per curve hidden, flagged, growing the array with
// SM_realloc_persistent and the count.
void SHD_hide_frec_parent_curves(FEAT_record* f, bool quiet, int curve_count, const parent_disp_info_s* curves,
                                 int* display_count, parent_disp_info_s** display);
// Shows (show true) or blanks the feature's parent curves; with `move`
// moves the curves shown to the work layer.  `shown` receives one record
// per curve whose blank state changed, `moved` one per curve moved: new
// arrays from SM_alloc (null when empty) with their counts.
void SHD_show_frec_parent_curves(FEAT_record* f, bool show, bool move, bool quiet, int* shown_count,
                                 parent_disp_info_s** shown, int* moved_count, parent_disp_info_s** moved);
