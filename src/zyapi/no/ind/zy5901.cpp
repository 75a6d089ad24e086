// The derivative of a curve with respect to its normalised parameter.
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5901(const zy_tag_t* curve, const double* t, double derivative[3]) {
    ZY_LEGACY_VOID(zy5901, traced, no_init_test, no_handler, not_retiring) {
        if (!zw5900::alive(curve) || !t || !derivative) return;
        int32_t handle = 0;
        e7009(curve, &handle, &crvdat_x);
        const double length = crvdat_x.range[1] - crvdat_x.range[0];
        const double p = crvdat_x.range[0] + length * *t;
        e7001(&handle, &crvdat_x, &p, derivative);
        for (int i = 0; i < 3; ++i) derivative[i] *= length;
    } ZY_LEGACY_END;
}
