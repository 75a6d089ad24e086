// Sets the default density in a units code.
#include "host/feat/density.h"
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6550(const double* density, const int* units, int* status) {
    if (!status) return zw6500::fail(zy::arg_code(3));
    ZY_LEGACY_STATUS(zy6550, traced, no_init_test, no_handler, not_retiring, status) {
        zw6500::start(false);
        *status = 1;
        if (!units) return zy::arg_code(2);
        if (!DENS_good_units(*units)) return zw6500::ERR_units;
        if (!density) return zy::arg_code(1);
        // Not a density: refused, the default stays.
        if (!DENS_good_density(*density)) return 1;
        DENS_set_default(*density, *units);
        return 0;
    } ZY_LEGACY_END;
}
