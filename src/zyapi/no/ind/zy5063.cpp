// The arc or circle through three points, made under an invisible undo mark
// so that a failed update leaves the part as it was.
#include <cstdio>

#include "host/error/error.h"
#include "zy_curve.h"
#include "zy_curve_internal.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"
#include "zy_modl.h"
#include "zy_modl_feat_internal.h"

ZY_API(cpe) void zy5063(const int* mode, const double first[3], const double second[3], const double third[3],
                        zy_tag_t* arc) {
    ZY_LEGACY_VOID(zy5063, traced, no_init_test, no_handler, not_retiring) {
        if (!arc) return;
        *arc = NULL_TAG;
        if (!mode || !first || !second || !third) return;
        if (*mode != ZY_CURVE_ARC_THRU_3PTS && *mode != ZY_CURVE_CIRCLE_THRU_3PTS) return;
        zy_tag_t made = NULL_TAG;
        const int rc = zy::curve_under_mark(0, nullptr, __FILE__, [&]() -> int {
            if (int code = zy__arc_thru_3pts(*mode, first, second, third, &made)) return code;
            if (int code = zy::update_model()) {
                ERROR_lprintf("zy5063: Update returned error %d\n", code);
                return code;
            }
            return 0;
        });
        if (rc == 0) *arc = made;
    } ZY_LEGACY_END;
}
