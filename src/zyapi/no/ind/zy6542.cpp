// The kernel's check of bodies: 1 valid, 2 faults found.
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6542(const zy_tag_t* bodies, const int* count, int* status, int results[]) {
    if (!status) return zw6500::fail(zy::arg_code(3));
    ZY_LEGACY_STATUS(zy6542, traced, no_init_test, no_handler, not_retiring, status) {
        zw6500::start(false);
        *status = 1;
        if (!count) return zy::arg_code(2);
        if (*count < 1) return zw6500::ERR_count;
        if (!bodies) return zy::arg_code(1);
        if (!results) return zy::arg_code(4);
        for (int i = 0; i < *count; ++i) results[i] = 1;
        // Every fault reported, not only the first; the options come back on
        // every way out.
        KI_option_scope options;
        options.set(10, 1);
        options.set(12, 0);
        for (int i = 0; i < *count; ++i) {
            if (!zw6500::is_body(bodies[i])) return zw6500::ERR_not_body;
            int kernel_body = 0, faults = 0, second = 0, third = 0, n_faults = 0, code = 0;
            static const int zero = 0;
            static const int nine_zeros[9] = {};
            es7010_occ(&bodies[i], &kernel_body);
            chcken(&kernel_body, &zero, &zero, nine_zeros, &faults, &second, &third, &n_faults, &code);
            KI_entity_guard a(faults), b(second), c(third);  // the check's lists go on every way out
            if (zw6500::failed(code, true)) return code;
            if (n_faults >= 1) results[i] = 2;
        }
        return 0;
    } ZY_LEGACY_END;
}
