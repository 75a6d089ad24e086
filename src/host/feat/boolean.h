// The host's booleans of bodies as the interface's boolean exports call
// them: the checks of target and tool bodies, the copy of a body of
// another part into the work part, stored-shape features for bodies that
// no feature builds, the boolean itself (a BOOLEAN feature in the target's
// history, feat.h) with its kept copies, and the inquiry and replacement
// of the bodies of boolean features.  See docs/host/feat.md, "Booleans
// of bodies".
#pragma once
#include <vector>

#include "host/feat/feat.h"

// Host codes of booleans; the host holds their texts.
constexpr int BOOL_ERR_sheet_in_unite = 875388;   // a sheet body cannot be united
constexpr int BOOL_ERR_cannot_combine = 875283;   // the two bodies cannot be combined
constexpr int BOOL_ERR_not_replaceable = 875304;  // the body cannot replace one of the feature's
constexpr int BOOL_ERR_base_of_promotion = 1750010;  // the body is the base of a promotion

// True for a body whose kernel body is a sheet.
bool ES_solid_is_a_sheet_body(tag_t body);
// The body of the work part that `tag` stands for: the body itself when it
// is one of the work part, the prototype of an occurrence whose prototype
// lies in the work part; 0 otherwise.
tag_t qv_misc_ftn_proto_in_work_part(tag_t tag);
// Copies the solid of a body or body occurrence of another part into the
// work part, placed where the occurrence sits (a new body no feature
// builds, until it is given a stored-shape feature).  Raises
// FEAT_ERR_no_kernel_body for an object without a solid.
void XFER_copy_proto_to_work_part(tag_t object, bool associative, tag_t* copy);
// True for a body that a promotion of a loaded part promotes (prom.h).
bool PROM_is_base_body_of_prom(tag_t body);

// True when a feature builds the body (its own feature, or one that made it
// a piece of another body).
bool cm_qv_solid(tag_t body);
// Gives a body that no feature builds a stored-shape ("BREP") feature of its
// solid as it is now, so that it has a root feature and can take part in
// booleans.  `error`: 0, or the code of the failure (nothing made).
void ui_add_cmod_data(tag_t body, int* error);
// The feature that makes a body (for a piece of another body, the feature
// that makes that body), or null.
FEAT_record* FREC_ask_root_frec_of_body(tag_t body);
// True when a boolean may combine the body of `target_root` with the body
// of `tool_root`: two roots of one part, not the same, and the tool not
// consumed by another boolean already.
bool FREC_inquire_valid_boolean(const FEAT_record* target_root, const FEAT_record* tool_root, tag_t tool);

// The boolean of bodies: `list` holds the target then the tool; afterwards
// it holds the result bodies (the target first, then the further pieces a
// result falling apart made; none when nothing of the target is left).
// `error` 0 or the code of the failure.  The caller runs it under a mark.
void join_solids(std::vector<tag_t>* list, int operation, int* error);

// A boolean feature with retained options: a boolean of the tool with the
// target that keeps a copy of the target (a stored-shape body of the target
// as it was) and/or keeps the tool as a body of its own.
FEAT_record* BOOLEAN_create_copy_body_frec(int operation, tag_t target, tag_t tool, bool keep_target, bool keep_tool,
                                           int* error);

// Inquiries of boolean features (features of kind BOOLEAN).
bool BOOLEAN_is_boolean_frec(const FEAT_record* f);
int BOOLEAN_ask_method(const FEAT_record& f);
bool BOOLEAN_is_copy_target_boolean_frec(const FEAT_record& f);
bool BOOLEAN_is_copy_tool_boolean_frec(const FEAT_record& f);
// The body the feature combines with, and its first tool body (0: none).
tag_t BOOLEAN_ask_target(const FEAT_record& f);
tag_t BOOLEAN_ask_first_tool(const FEAT_record& f);
// The tool bodies, in the feature's order.
std::vector<tag_t> BOOLEAN_ask_tools(const FEAT_record& f);

// True when `body` may become the target or the first tool of `f`: a body
// of the feature's part that features build, not already one of its bodies,
// pieces or inputs, and not consumed by another boolean.
bool META_is_eid_valid_for_replace(const FEAT_record& f, tag_t body);
// Replaces the target (`which` 0) or the first tool (any other value) of
// the boolean feature by `body`; the next update builds it.  A body that
// features after `f` make or change moves `f` after the last of them
// (reorder_feature).  Raises BOOL_ERR_not_replaceable when the change would
// make the history invalid (the move, a consumed tool that a later feature
// combines with); the caller's mark takes back what was done.
void META_change_references(FEAT_record* f, int which, tag_t body);
