// The tolerancing layer's callout texts, tolerance index strings and
// callout rules, the composite datum reference frames' tiers, and the
// copy of model tolerancing into a member view of a drawing.
// docs/host/tol.md describes the text forms.
#pragma once
#include <string>
#include <vector>

#include "host/tol/tol.h"

// --- Datum reference frames ------------------------------------------------------
// Whether a frame is a single frame (a composite frame is not one).
bool TOL_FEAT_is_single_frame(tag_t frame);
// The base and precedence of a composite frame; false for any other tag.
bool TOL_FEAT_ask_composite_frame(tag_t frame, tag_t* base, int* precedence);
// A composite frame takes a base (a single frame) and a precedence 0 to 3
// (TOL_ERR_bad_frame otherwise, nothing changed).
void TOL_FEAT_set_composite_frame(tag_t frame, tag_t base, int precedence);

// --- Callout texts -------------------------------------------------------------------
// The texts are written in the annotation layer's text codes (a frame opens
// with <&70>, its compartments part with <+>, it closes with <&90>).  They
// depend on the process-wide standard and on the part's callout rules.
// One text per frame of a feature control frame (one or two).
std::vector<std::string> FCF_ask_callout_strings(tag_t fcf);
// The callout of a feature's dimensional tolerance (size, limits and fits,
// thread or wall thickness): the size measured ("<#D>" before a diameter),
// a designation of limits and fits, then " +/-t" or " +u/-l"; empty
// without a size specification.
std::string TOL_FEAT_ask_dimension_callout(tag_t feature);
// The callout of a feature's directed dimension: the distance measured and
// its tolerance; empty without one.
std::string TOL_FEAT_ask_directed_callout(tag_t feature);
// The callout of a feature's depth tolerance; empty without one.
std::string TOL_FEAT_ask_depth_callout(tag_t feature);
// The callout of a feature's datum: an identifier's label, a multiple
// datum's member labels joined by "-", a target's label and number.
std::string TOL_FEAT_ask_datum_callout(tag_t feature);
// The thread of a feature as shown after its dimensional callout: unit 0
// the pitch diameter's grade and position, then the crest diameter's when
// they differ ("5g6g", "6H"); unit 1 the class of fit ("2A").
std::string TOL_FEAT_thd_ask_feature_display_string(tag_t feature);

// --- Tolerance indexes ------------------------------------------------------------
// The text of an object's tolerance index under the index display setting:
// 0 the number ("7"), 1 in brackets ("[7]"), 2 prefixed ("T7"); empty for
// an object without index.
std::string TOL_FEAT_ask_tol_index_string(tag_t object);

// --- Callout rules -------------------------------------------------------------------
// A part's callout rules (bits; 0 is the documented default):
// TOL_CALLOUT_always_rfs writes the regardless-of-size modifier "(S)" under
// every standard, TOL_CALLOUT_no_trailing_zeros drops trailing zeros of
// values.  The reset gives the part's model the defaults (stored with the
// part, undone with it) and answers 0.
constexpr int TOL_CALLOUT_always_rfs = 1;
constexpr int TOL_CALLOUT_no_trailing_zeros = 2;
int TOL_FEAT_ask_callout_rules(tag_t part);
void TOL_FEAT_set_callout_rules(tag_t part, int rules);
int TOL_FEAT_reset_callout_rules(tag_t part, int first, int second);
// The part's tolerance model (0 for a tag that is no loaded part).
tag_t TOL_FEAT_ask_tolerance_model(tag_t part);

// The standard is process-wide (TOL_FEAT_set_gdt_standard): the update
// after a change lays every table instance of every loaded part anew.

// --- Model tolerancing in a drawing ------------------------------------------------
// Copies into the member view `target` every instance of the view's part
// whose model view looks the way the member view looks (the same
// orientation rows within 1e-9): a new instance of the same feature and
// kind, its annotation placed at the model origin mapped into the drawing
// (MAP_model_to_drawing).  An instance copied into the view before is not
// copied again.  The count of copies; TOL_ERR_not_member_view for a tag
// that is no member view.
constexpr int TOL_ERR_not_member_view = 1405057;  // the drafting service's "not a member view"
int TOL_FEAT_inherit_gdt_in_orientation(tag_t target);
