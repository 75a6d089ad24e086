// The density of a body in a units code.
#include "host/feat/density.h"
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6547(const zy_tag_t* body, const int* units, int* status, double* density) {
    if (!status) return zw6500::fail(zy::arg_code(3));
    ZY_LEGACY_STATUS(zy6547, traced, no_init_test, no_handler, not_retiring, status) {
        zw6500::start(false);
        *status = 0;
        if (!density) return zy::arg_code(4);
        *density = 0.0;
        if (!units) return zy::arg_code(2);
        if (!DENS_good_units(*units)) return zw6500::ERR_units;
        if (!body) return zy::arg_code(1);
        if (!zw6500::is_body(*body)) return zw6500::ERR_not_body;
        double spare = 0;
        int code = 0;
        es7013(body, units, density, &spare, &code);
        if (zw6500::failed(code)) return zw6500::fail(code), code;
        return 0;
    } ZY_LEGACY_END;
}
