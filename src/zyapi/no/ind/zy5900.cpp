// The point of a curve at a normalised parameter.
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5900(const zy_tag_t* curve, const double* t, double point[3]) {
    ZY_LEGACY_VOID(zy5900, traced, no_init_test, no_handler, not_retiring) {
        if (!zw5900::alive(curve) || !t || !point) return;
        int32_t handle = 0;
        e7009(curve, &handle, &crvdat_x);
        const double p = crvdat_x.range[0] + (crvdat_x.range[1] - crvdat_x.range[0]) * *t;
        e7000(&handle, &crvdat_x, &p, point);
    } ZY_LEGACY_END;
}
