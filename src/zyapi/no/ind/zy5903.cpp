// A line or arc changed at one end.
#include "host/disp/disp.h"
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5903(const zy_tag_t* curve, const int* end, const double* value, const int* mode,
                        const double point[3], int* status) {
    ZY_LEGACY_STATUS(zy5903, traced, no_init_test, no_handler, not_retiring, status) {
        if (!zw5900::alive(curve) || !end || !value || !mode || !point) return *status;
        int m = *mode >= 1 && *mode <= 3 ? *mode : 2;
        const int d = *end == 1 || *end == 2 ? *end : 1;
        if (!CURVE_has_kernel_curve(*curve)) return 1;
        ecp_ftn_make_dumb(*curve);
        int32_t handle = 0;
        e7009(curve, &handle, &crvcom);
        if (es0017(*curve) != 1) return 1;
        double scratch[4];
        if (*mode == 3) em2100(curve, point, &m, scratch);
        double x = 0;
        int n = 0;
        em7013(&crvcom.range[0], &crvcom.range[1], &x, &n);
        // A range without length: nothing to measure the end by.
        if (n != 0) return 1;
        int result = -1;
        j0053(curve, &d, value, &m, &x, &result);
        switch (result) {
            case 0:
                DSS_REGEN_regen_object(*curve);
                return 0;
            case 1:
            case 3:
                return 2;
            case 2:
                return 3;
            case 4:
                return 0;
            case 5:
                return 4;
            default:
                return *status;
        }
    } ZY_LEGACY_END;
}
