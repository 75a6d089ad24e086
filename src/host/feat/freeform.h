// Free-form features: the kinds whose defining data is a FREEFORM_record
// (host/feat/freeform_record.h).  Until their builders come, a free-form
// feature builds the sheet stored with it, as a stored-shape feature does.
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/freeform_record.h"

constexpr int FREEFORM_ERR_not_free_form = 875233;  // the feature holds no free-form data

// The free-form feature types.
extern const char* const FREEFORM_types[];
extern const int FREEFORM_type_count;

// True for a feature whose data is a free-form record.
bool FREEFORM_is_a(tag_t feature);
// The record of a free-form feature; raises FREEFORM_ERR_not_free_form for
// any other tag.
const FREEFORM_record& FREEFORM_ask_record(tag_t feature);
// Gives the feature a changed record (its stored sheet kept) and logs it
// for update.  Raises as FREEFORM_ask_record.
void FREEFORM_set_record(tag_t feature, const FREEFORM_record& record);

// --- Edits of free-form features ---------------------------------------------

constexpr int FREEFORM_ERR_not_sheet = 875158;  // the body to thicken is no sheet body

// The fewest and most strings (rows) the surface of a free-form feature
// takes through its sections: at least two.
void SKIN_ask_max_min_rows(tag_t feature, int* max_rows, int* min_rows);
// The host's check of new strings for a free-form feature: `error` 0, or
// non-zero for a string without objects, an object that is no live curve
// or edge, or an object twice in one string.  The set kind (3 for meshes
// and surfaces through curves, 2 otherwise), option and free-form kind say
// which strings they are to be.
void CMP_validate_strings(int set_kind, int option, int kind, const std::vector<FREEFORM_string>& strings, int* error);
// Edits the strings of a free-form feature without updating it (it is
// logged for the next update): option 2 its guide (cross) strings, else its
// sections (primary strings).  `which` 0 inserts `strings` after the first
// `count` strings, 1 removes string number `count` (from 1), 2 replaces
// string number `count` by `strings`.  `error` 0, or non-zero with nothing
// changed for a position outside the strings or an edit that would leave
// none.  Raises FREEFORM_ERR_not_free_form for another tag.
void SKIN_edit_strings_no_update(tag_t feature, int which, int count, const std::vector<FREEFORM_string>& strings,
                                 int option, int* error);

// The host's record of a thickened sheet, with its texts in fixed fields.
constexpr int THICKEN_SHEET_text_size = 1024;  // at most 1023 characters and the terminator
struct THICKEN_SHEET_s {
    tag_t sheet = 0;
    char first_offset[THICKEN_SHEET_text_size] = {};
    char second_offset[THICKEN_SHEET_text_size] = {};
    int boolean_kind = 0;
    tag_t target = 0;
    double tolerance = 0.001;
};
// The data of a thickened sheet ("THICKEN_SHEET"); raises
// FREEFORM_ERR_not_free_form for another tag.
void THICKEN_SHEET_get_data(tag_t feature, THICKEN_SHEET_s* data);
// Gives the thickened sheet `data` and builds it again: the solid between
// the sheet body offset by the first and by the second offset (expression
// texts of its part, an empty text 0), its body after the update that
// follows.  0, or the code of what refused it with nothing changed
// (FREEFORM_ERR_not_sheet, FEAT_ERR_no_kernel_body for a target or sheet
// that is no built body, an expression's or the kernel's code).
int THICKEN_SHEET_reconstruct(tag_t feature, const THICKEN_SHEET_s& data);
