// Variable offsets ("VARIABLE_OFFSET"): a sheet of its own offset from a
// face (an input by name, so it follows the face through the update) by
// four offsets (size expressions) at four places of the face's parameters,
// interpolated bilinearly between them (KN::variable_offset).  Its face is
// labelled "surface".
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/text/ustring.h"

constexpr int VAROFF_ERR_no_face = 875288;   // no face of a built body
constexpr int VAROFF_ERR_no_box = 875149;    // a face without a parameter box
// The parameter box of a face as it stands (u min, u max, v min, v max):
// 0, or VAROFF_ERR_no_face / VAROFF_ERR_no_box.
int VAROFF_ask_face_box(tag_t face, double box[4]);
// The feature in the work part: 0 and its tag, or the code of a failure
// with nothing made.
int VAROFF_create_frec(tag_t face, const std::vector<TRX::UString>& offsets, const double uv[8], tag_t* feature);
