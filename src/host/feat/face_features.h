// Features made from faces and points:
//   EXTRACT_FACE  a sheet body of its own made from a face of another body,
//                 following it (the face by persistent name): mode 0 the
//                 face as it is (KN::sheet_of_faces), mode 2 the face with
//                 its surface as a B-spline (KN::face_as_bsurface).  Mode 1
//                 is the face as it is now, without history: a stored-shape
//                 ("BREP") feature of its own.  Its face is labelled
//                 "extracted".
//   DIVIDE_FACE   a face of a body divided by curves: each curve projected
//                 onto the face along its normals (KN::project_curve) and
//                 the face split along what lands on it
//                 (KN::split_faces_along); the pieces are named by the face
//                 and the curves that bound them.  A modify kind: the face
//                 (by persistent name) and the curves are its inputs.
//   POINTS        a point set: its points are its inputs and its outputs
//                 (no geometry of its own), in the record layout of
//                 feat_records.h (set 0 the points).
// See docs/host/feat.md, "Extracted faces, divided faces and point sets".
#pragma once
#include <vector>

#include "host/feat/feat.h"

constexpr const char* EXTRACT_FACE_type = "EXTRACT_FACE";
constexpr const char* DIVIDE_FACE_type = "DIVIDE_FACE";
constexpr const char* POINTS_type = "POINTS";
constexpr int DIVIDE_ERR_no_curves = 875005;  // no curve given, or none that lands on the face
constexpr int DIVIDE_ERR_not_a_curve = 875033;  // an object that is no curve

// A new object from a face (mode 0 to 2, as above), applied at once under a
// mark of its own: 0 and the new feature (its body is the sheet), or the
// code of a failure with nothing made.
int MODL_extract_face(tag_t face, int mode, FEAT_record** feature);
// A divide feature of `face` by the curves, under a mark of its own: 0 and
// the feature, or the code with nothing made.
int MODL_divide_create_frec(tag_t face, const std::vector<tag_t>& curves, FEAT_record** feature);
// The face and curves of a divide feature (the face as it is named now, 0
// when its name went); false for another feature.
bool MODL_divide_ask(const FEAT_record& f, tag_t* face, std::vector<tag_t>* curves);
// A points feature of the point objects (each a point of the work part,
// each once), under a mark of its own: 0 and the feature, or the code
// (FEAT_ERR_bad_input) with nothing made.  POINT_create_edit_feature
// (e_feat.h) is the host's entry for both.
int POINTS_create_feature(const std::vector<tag_t>& points, FEAT_record** feature);
// The points of a points feature replaced, and the part updated, under a
// mark of its own: 0, or the code with nothing changed.
int POINTS_edit_feature(FEAT_record* f, const std::vector<tag_t>& points);
