// The default density in a units code.
#include "host/feat/density.h"
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6549(const int* units, int* status, double* density) {
    if (!status) return zw6500::fail(zy::arg_code(2));
    ZY_LEGACY_STATUS(zy6549, traced, no_init_test, no_handler, not_retiring, status) {
        zw6500::start(false);
        *status = 0;
        if (!density) return zy::arg_code(3);
        *density = 0.0;
        if (!units) return zy::arg_code(1);
        if (!DENS_good_units(*units)) return zw6500::ERR_units;
        *density = DENS_ask_default(*units);
        return 0;
    } ZY_LEGACY_END;
}
