// Midsurfaces made from thin bodies: the offset midsurface ("MIDSRF_OFFSET")
// and the user-defined midsurface ("MIDSRF_USERDEF"), both feature kinds of
// the registry whose output is a sheet body of its own; and the inquiries
// that tell every kind of midsurface, the face-pair midsurfaces of
// facepair.h among them.
//
// Offset midsurface: a side face of a solid (a kept-body input) offset by
// half the thickness into the solid.  Its size is the thickness expression;
// its data is the side (0 the solid's face of the largest area, n >= 1 the
// solid's n-th face in the kernel's order).  The update builds it again
// when the solid changes.
//
// User-defined midsurface: the chosen faces (face inputs, held by name)
// sewn into one sheet, for an object (the thin body it stands for, a
// kept-body input, or a feature); an optional size, the thickness
// expression.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr const char* MIDSRF_OFFSET_feature_type = "MIDSRF_OFFSET";
constexpr const char* MIDSRF_USERDEF_feature_type = "MIDSRF_USERDEF";

// Kinds of midsurface features (MIDSRF_ask_type; 0: no midsurface).
constexpr int MIDSRF_type_offset = 1;
constexpr int MIDSRF_type_userdef = 2;
constexpr int MIDSRF_type_facepair = 3;

// An offset midsurface of `body` (a built solid of the work part) with the
// thickness expression `thickness` and side `side`: 0 and the feature, or
// the code of a failure with nothing made.
int SFMIDSRF_create_offset_midsrf(tag_t body, const std::string& thickness, int side, FEAT_record** record);
// Gives an offset midsurface feature the thickness `thickness` (an
// expression text) and side, and updates; `body` is its sheet body after
// the update (0 when it has none).  0, or the code of a failure with
// nothing changed.
int SFMIDSRF_edit_offset_midsrf(tag_t feature, const std::string& thickness, int side, tag_t* body);
// True when `body` is the sheet body of an offset midsurface.
bool SFMIDSRF_is_midsrf_by_offset(tag_t body);
// The thickness of the offset midsurface whose sheet body is `body`: true
// and the value of its expression, false (nothing written) for a body that
// is none.
bool SFMIDSRF_ask_thickness(tag_t body, double* thickness);
// The offset midsurface feature of a body, or null.
FEAT_record* SFMIDSRF_ask_offset_feature(tag_t body);

// A user-defined midsurface for `object` from the faces `objects` (faces
// of bodies of the work part, or sheet bodies, all of whose faces are
// taken), with the thickness expression text `thickness` ("" none): 0 and
// the feature, or a code with nothing made.
int MIDSRF_userdef_create_frec(tag_t object, const std::vector<tag_t>& objects, const std::string& thickness,
                               FEAT_record** record);
// Gives a user-defined midsurface new objects and thickness ("" none) and
// updates: 0, or a code with nothing changed.
int MIDSRF_userdef_edit_frec(tag_t feature, tag_t object, const std::vector<tag_t>& objects,
                             const std::string& thickness);
// True when `object` is a user-defined midsurface feature or its sheet
// body; `feature` is then the feature.
bool MIDSRF_is_midsrf_by_userdef(tag_t object, tag_t* feature);
// True when `object` is a midsurface of any kind: an offset or user-defined
// midsurface feature or its sheet body, a face-pair midsurface ("MIDSRF"),
// one of its face pairs or a face pair's sheet body.  `kind` is its type
// (MIDSRF_type_*) and `feature` the midsurface feature (for face pairs,
// the "MIDSRF" feature that holds the pair; 0 for a pair no midsurface
// holds).
bool SFMIDSRF_is_object_a_midsurface(tag_t object, int* kind, tag_t* feature);
// The midsurface type of a feature (0 for a feature of another kind);
// raises FEAT_ERR_not_a_feature for a tag that is no feature.
int MIDSRF_ask_type(tag_t feature);
// The "MIDSRF" feature holding a face-pair feature (0: none); raises
// FEAT_ERR_not_a_feature for a tag that is no face pair.
tag_t FACEPAIR_ask_midsrf_frec(tag_t facepair);
