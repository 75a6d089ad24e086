// The previous level's working versions of exports that the current level
// keeps as fixed answers (levels/current/zy_sf_post_cur.cpp): the location
// lookup of a deformation block.
#define ZY_SF_PREVIOUS_LEVEL
#include "zy_frame.h"
#include "zy_sf_post_internal.h"
#include "zy_sf_retired.h"

// Exported implementation: no trace hooks, no initialisation check, not
// retiring.  Its failures are raised inside ZY_SF_POST_initialise_deformed_
// result_params; called directly it catches them at its edge and returns
// the code.
ZY_API(p) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_SF_POST_query_loc(
    ZY_SF_POST_deformed_result_params_s* params) {
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        zy::post::query_loc(params);
        return 0;
    }
    ZY_CATCH;
}
