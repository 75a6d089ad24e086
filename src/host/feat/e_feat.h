// Edits of features and faces in place: the face join (a feature kind,
// FACE_JOIN, that joins the faces of its body lying on one surface, or two
// given faces), the body of a stored-shape feature (BREP) replaced, and
// the edits of points features and subdivided faces, which this host does
// not make yet.  See docs/host/feat.md, "Edits of datums, faces and
// bodies".
#pragma once
#include "host/feat/feat.h"

constexpr const char* FACE_JOIN_feature_type = "FACE_JOIN";
constexpr int EFEAT_ERR_not_this_kind = 875033;    // a feature of another kind than the edit takes
constexpr int EFEAT_ERR_bad_edit_kind = 875120;    // a subdivided-face edit of a kind other than 1

// The host's face join.  Method 1 joins every pair of faces of `body`
// that lie on one surface and share an edge; any other method joins the
// two faces `faces` (of one body, which must be a built body of the work
// part).  The join is a feature (FACE_JOIN) on the body, applied at once:
// `result` is its tag and `error` 0, or `error` the code with nothing
// made (KN_ERR_join_surfaces for two faces not of one surface or sharing
// no edge).  `tolerances` (distance, 0) are the host's surface tolerance.
void JOINSRF_pi_method(int method, tag_t body, const tag_t faces[2], const double tolerances[2], tag_t* result,
                       int* error);
// Whether a face is a rectangle of its surface (KN::face_rectangular):
// `flag` 1 or 0; the two value arrays (the face's parameter box: u low,
// u high; v low, v high) may be null.  False for an object that is no face
// in its body now.
bool PX_face_ask_rectangular(tag_t face, int* flag, double u[2], double v[2]);

// Gives a stored-shape feature (BREP) the solid of `body` (a copy: the
// body stays as it is) and marks the history changed; the next update
// builds the feature's body from it.  Raises EFEAT_ERR_not_this_kind for a
// feature of another kind, FEAT_ERR_no_kernel_body for a body without its
// solid.
void ASSO_replace_body_of_brep(FEAT_record* f, tag_t body);

// A points feature made (`mode` 1: a new feature in `record`) or given
// new points (`mode` 2: edit `record`; see face_features.h):
// FEAT_ERR_not_a_feature for no record, EFEAT_ERR_not_this_kind for a
// feature of another kind, FEAT_ERR_bad_input for a negative count, no
// array, or what is no point of the part; nothing changed after a failure.
int POINT_create_edit_feature(int count, const tag_t* points, int mode, FEAT_record** record);
// A dividing curve of a divide feature (DIVIDE_FACE) replaced by another
// and the part updated, under a mark of its own: FEAT_ERR_not_a_feature for
// no record, EFEAT_ERR_not_this_kind for another kind, FEAT_ERR_bad_input
// for a curve that does not divide it, the code of a new curve that is no
// curve or of the update; nothing changed after a failure.
int MODL_divide_replace_curve(FEAT_record* f, tag_t old_curve, tag_t new_curve);
