// Reading the string lists callers hand in (zy_modl_list.cpp).
#pragma once
#include <vector>

#include "zy_modl_list.h"

namespace zy {

// The objects of every string of a caller's list in turn; false for a
// list that is malformed (a negative count or size, a size above 100000,
// missing arrays).
bool string_list_objects(const string_list& list, std::vector<zy_tag_t>* out);

}  // namespace zy
