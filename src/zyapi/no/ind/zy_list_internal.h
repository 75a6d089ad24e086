// Builders of the shared lists for the modules that hand lists to callers.
// Everything comes from the host allocator, so the caller releases it with
// ZY_MODL_delete_list, ZY_MODL_delete_loop_list or ZY_MODL_free_string_list.
// Each builder raises the host's code on failure and leaves nothing behind.
#pragma once
#include <vector>

#include "zy_modl_list.h"

namespace zy {

// An object list of the tags in order, each once; NULL_TAG entries are
// skipped.  No tags give a new, empty list (one node holding NULL_TAG).
zy_list_p_t make_object_list(const std::vector<zy_tag_t>& tags);

// One loop of a face: its type and its edges.
struct LoopSpec {
    int type;
    std::vector<zy_tag_t> edges;
};
// A loop list of the loops in order, its nodes in one block; no loops give
// null.
zy_loop_list_p_t make_loop_list(const std::vector<LoopSpec>& loops);

// Fills `list` with the strings (each a vector of objects) and their
// directions (one per string).  The record's earlier arrays are not freed.
void make_string_list(const std::vector<std::vector<zy_tag_t>>& strings, const std::vector<int>& directions,
                      string_list* list);

// An array of the tags for the caller (host allocator, ZY_free); null when
// there are none.
zy_tag_t* make_tag_array(const std::vector<zy_tag_t>& tags);

// Frees an object list built here; null is accepted; never raises.
void free_object_list(zy_list_p_t list) noexcept;

}  // namespace zy

// Count 0 and the three arrays null; frees nothing.
void ZY_MODL__zero_string_list(string_list* list);
