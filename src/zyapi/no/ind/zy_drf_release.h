// The walks that release the drafting module's record trees (lines, arcs,
// leader records, text blocks), shared by every ZY_DRF_free_* export.  A
// tree is checked whole (`Check`) before it is released (`Free`): every
// count must fit the block its array lies in, and every block must be the
// host's, so that a bad tree is refused without anything released.
#pragma once
#include "zy_drf.h"
#include "zy_drf_info.h"

namespace zy {
namespace drf {

enum class Walk { Check, Free };

// Each returns false (in Check) when the tree does not fit its blocks; in
// Free it releases and returns true.  A NULL array with any count is
// nothing (the inquiries hand out NULL for none).
bool walk_lines(Walk w, int num_lines, ZY_DRF_line_info_s* lines);
// `first_assoc`: the first arc's associations too.
bool walk_arcs(Walk w, int num_arcs, ZY_DRF_arc_info_s* arcs, bool first_assoc);
bool walk_leader(Walk w, ZY_DRF_leader_info_s* leader);
bool walk_text(Walk w, int num_text, ZY_DRF_text_info_s* text);
// A plain array (associations, arrows, strokes) of `count` records.
bool walk_array(Walk w, int count, void* array, size_t record_size);

}  // namespace drf
}  // namespace zy
