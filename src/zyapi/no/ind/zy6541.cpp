// Where a point lies in a body: inside, outside or on its boundary.
#include <cstring>

#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6541(const double point[3], const zy_tag_t* body, int* status, int* containment) {
    if (!status) return zw6500::fail(zy::arg_code(3));
    ZY_LEGACY_STATUS(zy6541, traced, no_init_test, no_handler, not_retiring, status) {
        zw6500::start(true);
        *status = 1;
        if (!containment) return zy::arg_code(4);
        *containment = 0;
        if (!point) return zy::arg_code(1);
        if (!body) return zy::arg_code(2);
        if (!zw6500::is_body(*body)) return zw6500::ERR_not_body;
        double p[3];
        std::memcpy(p, point, sizeof p);
        if (OCC_is_entity_occurrence(*body)) OCC_untransform_point(p, *body, p);
        double to_model = 1, to_kernel = 1;
        zadizu_read_psug(&to_model, &to_kernel);
        for (double& v : p) v *= to_kernel;
        int kernel_point = 0, code = 0;
        crcapo(&p[0], &p[1], &p[2], &kernel_point, &code);
        KI_entity_guard keep(code == 0 ? kernel_point : 0);  // deleted on every way out
        if (zw6500::failed(code)) return code;
        int kernel_body = 0, answer = 0;
        es7010_occ(body, &kernel_body);
        encont(&kernel_point, &kernel_body, &answer, &code);
        if (zw6500::failed(code)) return code;
        if (answer >= 5701 && answer <= 5703) *containment = answer - 5700;
        return 0;
    } ZY_LEGACY_END;
}
