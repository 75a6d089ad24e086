// What the user-defined-feature files share: the checks of a definition or
// an instance tag, and the expression visitor of the host's traversal.
#pragma once
#include "host/udf/udf.h"
#include "zy_frame.h"

namespace zy::udf {
// The first failing check decides: a dead tag 875027, a tag of no feature
// 875008, a part in other units than the work part 641078, then the class
// (875233 for a definition, 875033 for an instance).
int check_definition(tag_t udf);
int check_instance(tag_t udf);
}  // namespace zy::udf

// The visitor: stores a non-constant expression (the first in a new array
// of one, every later one in the second slot of the array enlarged to two)
// and answers false, so that the traversal goes on.
extern "C" __attribute__((visibility("default"))) bool ZY_MODL__collect_expression_cb(CM_traverse_data_s* data);
