// Gives a body of the work part its own density.
#include "host/feat/density.h"
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6548(const zy_tag_t* body, const double* density, const int* units, int* status) {
    if (!status) return zw6500::fail(zy::arg_code(4));
    const bool earliest = zy::at_level(zy::Level::Earliest);
    auto work = [&]() -> int {
        zw6500::start(false);
        *status = 0;
        if (!units) return zy::arg_code(3);
        if (!DENS_good_units(*units)) return zw6500::ERR_units;
        if (!body) return zy::arg_code(1);
        if (!zw6500::is_body(*body)) return zw6500::ERR_not_body;
        if (!density) return zy::arg_code(2);
        // Not a density: refused, the body keeps what it had.
        if (!DENS_good_density(*density)) return 1;
        if (earliest) {
            // That level sets any body's density, through the numbered service.
            int code = 0;
            es7014(body, units, density, &code);
            if (zw6500::failed(code)) return zw6500::fail(code), code;
            return 0;
        }
        if (!zw6500::in_work_part(*body)) return zw6500::ERR_not_work_part;
        return ES_set_solid_density(*body, *units, *density, false);
    };
    if (earliest) {
        ZY_LEGACY_STATUS(zy6548, traced, no_init_test, no_handler, not_retiring, status) {
            return work();
        } ZY_LEGACY_END;
    } else {
        ZY_LEGACY_STATUS(zy6548, traced, no_init_test, handler, not_retiring, status) {
            return zw6500::keeping_status(work);
        } ZY_LEGACY_END;
    }
}
