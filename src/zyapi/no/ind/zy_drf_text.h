// The drafting module's text services for its own callers and the
// numbered routines: fixed-width lines, packed text, the frame text of GD&T
// symbols and the drafting object record of the numbered routines.  None is
// exported.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "zy_drf_aid.h"

constexpr int ZY_DRF_line_width = 133;
constexpr int ZY_DRF_err_line_too_long = 1175033;

// Packs `num_lines` fixed-width lines into `words` (`capacity` words) and
// writes the number of words used to `num_words` (0 for no lines or NULL
// lines).  Mode 1 takes the tolerance path for a first line ending in
// "<+>".  0, 1175033 for a line without its terminator, a conversion's
// code, or 1175034 when the text does not fit (nothing written).
int zy__pack_text_lines(int mode, int num_lines, const char (*lines)[133], int* num_words, int32_t* words,
                        int capacity);
// Distributes a dimension's text and appended lines over three outputs (a
// count word and its buffer each) by the work part's dimension text
// settings; `text_capacity` and `line_capacity` are the buffers' words
// after the count word (66 and 300 for the legacy callers).  0 or a code;
// nothing written on failure.
int zy__split_dimension_text(const char* text, int num_lines, const char (*lines)[133], int32_t* text_words,
                             int text_capacity, int32_t* line_words, int32_t* more_line_words, int line_capacity);
// Clears the record; with a leader: kind 1 or 3 the object (end point,
// first end), any other kind a drawing position; the position's x, y.
void zy__fill_drf_object(ZY_DRF_object_s* record, int kind, zy_logical_t has_leader, zy_tag_t object,
                         const double position[2]);

namespace zy {
namespace drf {
// The lines of a text block as the host's 300-word line buffer holds them:
// packed (mode as zy__pack_text_lines) and read back.  0, 1175001 for a
// count below 0 or NULL lines with a count, or the packing's code (1175034
// when they do not fit: nothing read).
int pack_block_lines(int mode, int num_lines, const char (*lines)[133], std::vector<std::string>* out);
// Whether each of the `n` lines ends inside its 133 bytes.
bool lines_terminated(const char (*lines)[133], int n);
// The frame text of a GD&T symbol built from its lines.
std::vector<std::string> build_gdt_frame_text(const std::vector<std::string>& lines);
}  // namespace drf
}  // namespace zy
