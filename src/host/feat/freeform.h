// Free-form features: the kinds whose defining data is a FREEFORM_record
// (host/feat/freeform_record.h).  A feature made by FREEFORM_create holds
// the objects of its strings as typed inputs (curves by persistent id,
// edges by persistent name, in the record's order: sections, guides,
// spine), so the features that made them are its parents and the update
// builds it again from them.  A feature written before it had inputs
// builds the sheet stored with it, as a stored-shape feature does.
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

// --- Building from strings ------------------------------------------------

// The check of a string list for a builder: 0, or the status of the first
// bad string: 1 a string without objects, 2 an object that is no live
// curve or edge of the work part, 3 an object twice in one string, 4
// curves of a string that do not meet end to end within `tolerance`, 5 a
// direction other than 1 and -1, 7 an occurrence.
int SKIN_check_strings(const std::vector<FREEFORM_string>& strings, double tolerance);
// The body the record builds, made now from its strings' objects (no
// feature): for the sign of a creation, which combines only a solid.
// Raises the kernel's code.
bool FREEFORM_builds_solid(const char* type, const FREEFORM_record& record);
// A free-form feature of `type` in the work part from `record` (its
// strings' objects as inputs): sign 0 a body of its own, else combined by
// the sign with the part's current target.  0 and the feature, or the
// code of a failure with nothing made.  What each kind builds:
//   THRU_CURVE, SKIN  one smooth surface through the sections (params[1]:
//                     1 one patch, 2 several, 3 several closed back to the
//                     first section; params[3] the largest degree for 2
//                     and 3), capped into a solid when flag bit 1 (body
//                     type 1) is set and the end sections close in a plane
//   RULED             straight between its two sections, capped likewise
//   THRU_CURVE_MESH   through the primary and cross strings: a Coons patch
//                     for two of each, else the plate filling of the
//                     outer strings through the inner ones
//   SWEEP             the sections along the first guide, following a
//                     second guide (alignment 2: by length, else by
//                     parameter); with one guide orientation method 7
//                     keeps the direction of expressions 0-2 fixed, other
//                     methods follow the guide's turn
//   BPLANE            a plane bounded by its strings, the first the outer
//                     loop, tolerance 0 the distance its ends meet in
int FREEFORM_create(const char* type, const FREEFORM_record& record, int sign, tag_t* feature);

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
// that is no built body, an expression's or the kernel's code;
// FEAT_ERR_bad_input for a target other than its own given to one made by
// THICKEN_SHEET_construct, whose boolean is chosen at its creation).
int THICKEN_SHEET_reconstruct(tag_t feature, const THICKEN_SHEET_s& data);
// The part's current boolean target (BREF_set_current_target) while it is
// a live body, else 0.
tag_t BREF_ask_current_bref(tag_t part);
// A thickened sheet ("THICKEN_SHEET") in the work part from `data`: the
// solid between the sheet body offset by the first and by the second
// offset (expression texts of the part, an empty text 0), its sheet an
// input it keeps, so that it follows the sheet through the update; sign 0
// a body of its own, 1 to 3 combined with the current target.  0 and the
// feature, or with nothing made: 1 the sheet is no sheet body, 2 the
// kernel cannot thicken it, 4 an offset that is no expression of the part,
// 3 a sign without a current target.
int THICKEN_SHEET_construct(const THICKEN_SHEET_s& data, tag_t* feature);
