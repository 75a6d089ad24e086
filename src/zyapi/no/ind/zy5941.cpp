// A position mapped by a transformation.
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5941(double position[3], const double transform[12]) {
    ZY_LEGACY_VOID(zy5941, traced, no_init_test, no_handler, not_retiring) {
        if (!position || !transform) return;
        map_position(position, transform);
    } ZY_LEGACY_END;
}
