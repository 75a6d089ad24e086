// Text blocks added to annotations, the placement of text added to a
// dimension, and the object that controls whether an annotation is shown.
//
// An added block (ANN_added_block, annot.h) stands beside the annotation's
// own text: it is one more text block of the annotation (ANN_TEXT_ask_blocks,
// after the blocks of its own lines; its type is its text kind) and its
// lines are read after the annotation's own (ANN_TEXT_ask_text_data).  It
// is stored with the annotation (payload version 5), noted for undo.
//
// Placement of text added to a dimension.  The host's text parameter words
// (DIM_text_param_words of them) describe the text the new lines go with:
//   word 0        its text kind (1 to 44)
//   word 1        g1, its character height, in thousandths of a part unit
//   word 2        g2, its angle a, in thousandths of a degree (g2 in radians)
//   words 3 to 10 g3 to g10, in thousandths: g3, g4 its reference point in
//                 the annotation's plane; g5, g6 the width and height of its
//                 box (from the reference point); g7 to g9 not read here;
//                 g10 its line-space factor.
// The new lines are sized with character height g1 (the layout's metric,
// text_layout.h: line pitch 2 g1) and placed against the box from (0, 0)
// to (g5, g6), a gap of g1 / 2 away: placement 1 above it, 2 after it
// (right), 3 below it, 4 before it (left); alignment along that side 1
// left (or top), 2 centred, 3 right (or bottom).  The location is the new
// block's origin (its first line's baseline start, g1 below its top).  An
// ID symbol's text goes to the right of its origin instead, past the
// symbol (ANN_IDSYM_compute_offset_distance), its middle on the origin.
//
// The controlling object.  An annotation may be controlled by an
// expression (or scalar): it is hidden (its blank state) while the
// expression's value is 0 and shown otherwise; the expression's change
// re-applies this at the next update (the annotation follows it).
// docs/host/annot.md ("Added text blocks and controlling expressions").
#pragma once
#include <string>
#include <vector>

#include "host/annot/annot.h"

constexpr int ANN_TEXT_kind_max = 44;
constexpr int DIM_text_param_words = 11;

// Adds a block of `lines` with the settings to an annotation.  Raises
// ANN_ERR_not_an_annotation for another object and ERROR_bad_argument_code
// for a kind outside 1 to 44, a real that is not finite, or lines that
// would take the annotation past ANN_max_texts lines (nothing changed).
void ANN_TEXT_create_text_block(tag_t annotation, int reserved, const int ints[ANN_added_block_ints],
                                const double reals[ANN_added_block_reals], const std::vector<std::string>& lines);
// The annotation's added blocks.
const std::vector<ANN_added_block>& ANN_TEXT_ask_added_blocks(tag_t annotation);

// The geometry g1 to g10 of the text parameter words (`more`: the words
// from the fourth on) and the text kind they name.
void du139(const int words[3], const int more[8], double g[10], int* kind);
// The width of the longest of `lines` laid at character height `h` (the
// annotation's spacing factor, its appended text's aspect ratio), the
// block's height and its line pitch.
void ANN_EF_compute_sizes_of_text_string(tag_t annotation, const std::vector<std::string>& lines, double h,
                                         double data[3]);
// The corners of the box from `at` to `at` + (width, height): lower left,
// lower right, upper right, upper left.
void DIM__compute_box_corners(const double at[2], double width, double height, double corners[4][2]);
// The location of the new block against the box (above); `size` as
// ANN_EF_compute_sizes_of_text_string gives it, `h` the character height.
void DIM__compute_appended_text_location(int placement, int alignment, const double corners[4][2],
                                         const double size[3], double h, double location[2]);
// An ID symbol's offset distance: half its symbol size.  Raises
// ANN_ERR_not_an_annotation for anything but an ID symbol.
double ANN_IDSYM_compute_offset_distance(tag_t id_symbol);
void DIM_place_app_text_relative_to_origin(double offset, const double size[3], double h, double location[2]);
// Rotates `point` about `center` by the angle of cosine c and sine s.
void h271(const double center[2], double c, double s, double point[2]);

// --- Controlling objects ----------------------------------------------------------------
// Whether an object is an expression or a scalar (the kinds that may
// control an annotation).
bool ANNOT_is_controlling_kind(tag_t object);
// The controlling object of an annotation (0 for none; 0 too when the
// object is gone).  Raises ANN_ERR_not_an_annotation for another object.
tag_t ANNOT_ask_controlling_object(tag_t annotation);
// Sets it (0 removes it), noted for undo; the annotation follows it and
// is shown or hidden as its value says at once.
void ANNOT_set_controlling_object(tag_t annotation, tag_t object);
// The annotations of the object's part controlled by it, in tag order.
std::vector<tag_t> ANNOT_ask_conditional_objects(tag_t expression);
