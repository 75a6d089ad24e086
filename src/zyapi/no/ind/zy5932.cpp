// The curves where two surfaces meet.
#include <algorithm>

#include "host/disp/disp.h"
#include "host/feat/srfc.h"
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5932(const zy_tag_t* object1, const zy_tag_t* object2, const double* tolerance,
                        const zy_tag_t* start1, const double hint1[], const zy_tag_t* start2, const double hint2[],
                        const int* option, const double values[], const void*, const void*, const int* max_curves,
                        int* status, int* n_curves, zy_tag_t curves[]) {
    ZY_LEGACY_STATUS(zy5932, traced, no_init_test, no_handler, not_retiring, status) {
        if (!object1 || !object2 || !tolerance || !start1 || !start2 || !option || !max_curves || !n_curves)
            return *status;
        if (*max_curves > 0 && !curves) return *status;
        *n_curves = 0;
        if ((*start1 == NULL_TAG) != (*start2 == NULL_TAG)) return -3;
        if (!(*tolerance >= 1e-6 && *tolerance <= 1.0)) return -1;
        pxtolr.value[0] = *tolerance;
        pxtolr.value[2] = *tolerance * 10.0;
        pxtolr.value[1] = srfc1().distance;
        tag_t surface1 = NULL_TAG, surface2 = NULL_TAG;
        int type1 = 0, type2 = 0;
        zy0592(object1, object2, &surface1, &surface2, &type1, &type2);
        if (surface1 == surface2) return -2;
        if ((type1 != 70 && type1 != 46) || (type2 != 70 && type2 != 46)) return -2;
        int count = 0, error = 0, result = 2;
        k08401();
        try {
            k08452(&surface1, &surface2, start1, start2, hint1, hint2, option, values, &count, &error);
            if (error == 0) {
                result = 1;
                count = std::max(0, std::min(count, *max_curves));
                k08405();
                for (int i = 0; i < count; ++i) {
                    k08406(&curves[i]);
                    DSS_REGEN_regen_object(curves[i]);
                }
            } else {
                result = error == 1 ? 8 : 2;
                count = 0;
            }
        } catch (...) {
            k08409();
            throw;
        }
        k08409();
        *n_curves = count;
        return result;
    } ZY_LEGACY_END;
}
