// Whole-body features: a body trimmed by a plane, a face or a datum plane
// (TRIM_BODY, a kind that changes its body in place), and a body mirrored
// about a datum plane (MIRROR_BODY, a body of its own made from another).
// Splits of bodies are SPLIT_BODY features (legacy/solids.h,
// SOLIDS_split_bodies).  See docs/host/feat.md, "Trimmed, split and
// mirrored bodies".
#pragma once
#include "host/feat/feat.h"

constexpr const char* BODY_trim_type = "TRIM_BODY";
constexpr const char* BODY_mirror_type = "MIRROR_BODY";

// A tool of a kind that cannot trim or split (not a face, plane object or
// datum plane; for a split also a body).
constexpr int BODY_ERR_bad_tool = 875033;
// A trimming face that is not planar.
constexpr int BODY_ERR_not_planar = 875006;
// The trim would leave nothing of the body.
constexpr int BODY_ERR_nothing_left = 875051;

// What a trim keeps: the side of the tool's plane the normal points away
// from (behind the plane: 0) or the side it points to (any other value).
// The tool: a plane object (its place as it is now is kept with the
// feature), a planar face of a body (held by its persistent name; its
// outward normal; the plane of the face, not only the face, cuts), or a
// datum plane (followed: the trim moves with it at the update).  Returns 0
// and the feature, or the code with nothing made: FEAT_ERR_no_kernel_body
// for a body that is no built solid of the work part, BODY_ERR_bad_tool,
// BODY_ERR_not_planar, BODY_ERR_nothing_left.
int BODY_trim(tag_t body, tag_t tool, int keep_along_normal, FEAT_record** feature);

// A new body, the mirror image of `body` about the datum plane `plane`: a
// feature of its own that reads the body as the history builds it and
// follows the plane.  Each face is named from the face it mirrors.
// Returns 0 and the feature, or the code with nothing made:
// FEAT_ERR_no_kernel_body for a body that is no built solid of the work
// part, BODY_ERR_bad_tool for a plane that is no datum plane.
int BODY_mirror(tag_t body, tag_t plane, FEAT_record** feature);

// Whether a feature is a trim or a mirror of bodies.
bool BODY_is_trim(const FEAT_record& f);
bool BODY_is_mirror(const FEAT_record& f);
