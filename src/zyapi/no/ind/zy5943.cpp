// A translation.
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5943(const double delta[3], double transform[12]) {
    ZY_LEGACY_VOID(zy5943, traced, no_init_test, no_handler, not_retiring) {
        if (!delta || !transform) return;
        get_translation_matrix(delta, transform);
    } ZY_LEGACY_END;
}
