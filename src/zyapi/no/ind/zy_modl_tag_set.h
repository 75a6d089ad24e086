// An ordered set of tags handed to a caller as an array.
#pragma once
#include <set>

#include "zy_types.h"

// The count is the number of tags; the array is NULL for an empty set, else
// a new host array (SM_alloc, the caller's, released with ZY_free) of the
// tags in ascending order.  No failure of its own.
void ZY_MODL__tag_set_to_array(const std::set<zy_tag_t>& tags, int* count, zy_tag_t** array);
// The same, the count as the result.
int ZY_MODL__tag_set_to_array(const std::set<zy_tag_t>& tags, zy_tag_t** array);
