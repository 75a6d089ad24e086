// A scaling about a point.
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5944(const int* kind, const double scales[], const double origin[3], double transform[12],
                        int* status) {
    ZY_LEGACY_STATUS(zy5944, traced, no_init_test, no_handler, not_retiring, status) {
        if (!kind || !scales || !origin || !transform) return *status;
        // Builder record: the uniform scale, the origin, the three scales.
        double record[7] = {1.0, origin[0], origin[1], origin[2], 1.0, 1.0, 1.0};
        int builder = 0;
        if (*kind == 1) {
            if (!(scales[0] > 0)) return 1;
            record[0] = scales[0];
            builder = 2;
        } else if (*kind == 2) {
            if (!(scales[0] > 0 && scales[1] > 0 && scales[2] > 0)) return 1;
            std::memcpy(record + 4, scales, 3 * sizeof(double));
            builder = 20;
        } else {
            return 2;
        }
        zw5900::build(builder, record, transform);
        return 0;
    } ZY_LEGACY_END;
}
