// Prints a label and a double ("%s %0.6f") to the legacy listing device or
// the listing window.
#include "zw4403.h"
#include "zy_legacy_frame.h"

// A null label gives 1105004 rather than a read through it.
ZY_API(cpe) int zq4406(const char* label, double value) {
    ZY_LEGACY_RESULT(zq4406, traced, init_test, handler, not_retiring) {
        if (!label) return zy::arg_code(1);
        return zy::print_listing_value(label, value);
    } ZY_LEGACY_END;
}
