// The product of two transformations.
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5942(const double first[12], const double second[12], double result[12]) {
    ZY_LEGACY_VOID(zy5942, traced, no_init_test, no_handler, not_retiring) {
        if (!first || !second || !result) return;
        concat_matrices(first, second, result);
    } ZY_LEGACY_END;
}
