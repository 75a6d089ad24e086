// A rotation about a line.
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5945(const double origin[3], const double axis[3], const double* angle, double transform[12],
                        int* status) {
    ZY_LEGACY_STATUS(zy5945, traced, no_init_test, no_handler, not_retiring, status) {
        if (!origin || !axis || !angle || !transform) return *status;
        int result = 0;
        get_rotation_matrix(origin, axis, *angle, transform, &result);
        return result;
    } ZY_LEGACY_END;
}
