// Shared steps of the previous level's post-processing exports.
#pragma once
#include "zy_sf_retired.h"

namespace zy {
namespace post {

// Looks up the location of the block's result type in the current model's
// case and iteration (the block keeps its location when the iteration has
// no such type).  Raises 1765125 without a current model, 1765126 when
// its results cannot be found, 1765127 when its result types cannot be
// read.
void query_loc(ZY_SF_POST_deformed_result_params_s* params);

}  // namespace post
}  // namespace zy
