// The feature check the modelling exports share.
#pragma once
#include "zy_types.h"

namespace zy {
// True when the object type is 205 (features); a null or dead tag fails it
// too.  Exports answer 875233 when it fails.
bool is_feature(zy_tag_t tag);
// The model update under its undo mark: 0, or the code of a failure the
// update raised (not the status a fail option that goes on leaves;
// ZY_MODL_update adds that).
int update_model();
}  // namespace zy
