// The transformation carrying one coordinate system onto another.
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5940(const double from[9], const double to[9], double transform[12], int* status) {
    ZY_LEGACY_STATUS(zy5940, traced, no_init_test, no_handler, not_retiring, status) {
        if (!from || !to || !transform) return *status;
        int result = 0;
        get_mapping(from, to, transform, &result);
        return result;
    } ZY_LEGACY_END;
}
