// Prints one line to the legacy listing device or the listing window.
#include "zw4403.h"
#include "zy_legacy_frame.h"

// A null line gives 1105004 rather than a read through it.
ZY_API(cpe) int zq4403(const char* line) {
    ZY_LEGACY_RESULT(zq4403, traced, init_test, handler, not_retiring) {
        if (!line) return zy::arg_code(1);
        return zy::print_listing_line(line, true);
    } ZY_LEGACY_END;
}
