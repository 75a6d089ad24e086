// Where a feature stands: the direction and point methods of the feature
// kinds, and the feature's boolean type and root.  See docs/host/feat.md,
// "Instance sets and where features stand" ("Direction and location", "Sign
// and boolean").
#pragma once
#include "host/feat/feat.h"

// The kind's directions (0, 1 or 2 of them, in `count`; those it does not
// give are zero): a primitive's dir1 and dir2 (block: X and Y; cylinder,
// cone: the axis first), a hole's, boss's, pad's, pocket's, slot's or
// groove's direction and X direction, an extrusion's direction, a
// revolution's axis, a datum axis's direction, a datum plane's normal;
// none for other kinds.  Returns 0.
int FMI_invoke_ask_direction(const FEAT_record& f, double dir1[3], double dir2[3], int* count);
// The kind's point: a primitive's defining point, a form feature's
// location, a revolution's axis point, a datum axis's point, a datum
// plane's origin; the origin for other kinds.  Returns 0.
int FMI_invoke_ask_point(const FEAT_record& f, double point[3]);
// The feature's transform from its own space to the part's (row by row,
// the translation in the last column): the identity, since this host keeps
// every feature's data in the part's absolute space.
void cm_eval_transform(const FEAT_record& f, double m[16]);

// The boolean type the host keeps for the feature: its sign (0 a body of
// its own, 1 unite, 2 subtract, 3 intersect), or the value a test gave it.
int get_resultant_feature(const FEAT_record& f);
// The feature that made the body the feature lives on (itself for a
// feature that makes a body), null when none.
FEAT_record* FREC_ask_root_of_frec(const FEAT_record& f);
// The root's flag: its body is the part's boolean target.
int FREC_ask_root_flag(const FEAT_record& root);
// Tests only: the boolean type reported for the feature from now on
// (< 0: its sign again).
void FREC_set_resultant_override(FEAT_record* f, int value);
