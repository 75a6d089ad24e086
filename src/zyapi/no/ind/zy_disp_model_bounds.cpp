// Model bounds: the bounds object of the displayed part, its box, and the
// box of what the display shows.
#include <cmath>

#include "host/display/model_bounds.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "zy_disp.h"
#include "zy_frame.h"

namespace {

constexpr double mbnd_limit = 1e12;

// Whether a tag names a live object of the bounds object's type and subtype.
bool mbnd_is_bounds_object(zy_tag_t tag) {
    if (tag == NULL_TAG || !TAG_ask_pointer_of_tag(tag)) return false;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(tag, &type, &subtype);
    return type == MDL_BND_type && subtype == MDL_BND_subtype;
}

}  // namespace

ZY_API(cpe) int ZY_DISP_ask_model_bounds_tag(zy_tag_t* bounds) {
    ZY_TRACE("ZY_DISP_ask_model_bounds_tag");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(bounds != nullptr, 1);
    ZY_TRY {
        *bounds = MDL_BND_ask_model_bounds_object();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_ask_model_bounds(zy_tag_t bounds, double box[6]) {
    ZY_TRACE("ZY_DISP_ask_model_bounds");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_TRY {
        ZY_CHECK_ARG(mbnd_is_bounds_object(bounds), 1);
        ZY_CHECK_ARG(box != nullptr, 2);
        MDL_BND_ask_model_bounds(bounds, box);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_compute_model_bounds(bool* valid, double box[6]) {
    ZY_TRACE("ZY_DISP_compute_model_bounds");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(valid != nullptr, 1);
    ZY_CHECK_ARG(box != nullptr, 2);
    ZY_TRY {
        *valid = MDL_BND_compute_model_bounds(false, box);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_set_model_bounds(zy_tag_t bounds, const double box[6]) {
    ZY_TRACE("ZY_DISP_set_model_bounds");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(bounds != NULL_TAG, 1);
    ZY_CHECK_ARG(box != nullptr, 2);
    // A value that is no number is as far out as one over the limit.
    bool out_of_range = false;
    for (int i = 0; i < 6 && !out_of_range; ++i) out_of_range = !(std::fabs(box[i]) <= mbnd_limit);
    for (int a = 0; a < 3; ++a) ZY_CHECK_ARG(!(box[2 * a + 1] < box[2 * a]), 2);
    ZY_CHECK_ARG(!out_of_range, 2);
    ZY_TRY {
        ZY_CHECK_ARG(mbnd_is_bounds_object(bounds), 1);
        MDL_BND_set_model_bounds(bounds, box);
        return 0;
    }
    ZY_CATCH;
}
