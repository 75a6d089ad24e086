// The helpers the sweep families share (defined in zy_modl_cre_sweep.cpp):
// expression texts, the target-body frame and the list conversions.
#pragma once
#include <functional>
#include <vector>

#include "host/text/ustring.h"
#include "zy_modl.h"

namespace zy {
// A C string as host text (empty for NULL).
TRX::UString sweep_text(const char* text);
// A target-body variant: the target (sign not 0) made the boolean target
// under an unlabelled mark, `call` run, the target cleared; the mark is
// undone on failure, deleted on success.  Not initialised: 1105000.
int sweep_with_target(int sign, zy_tag_t target, const std::function<int()>& call);
// The objects of a list as an array; the list function's code on failure.
int sweep_list_items(zy_list_p_t list, std::vector<zy_tag_t>* out);
// A list of the features (NULL for none); the array is freed.
int sweep_to_list(zy_tag_t* features, int count, zy_list_p_t* out);
}  // namespace zy
