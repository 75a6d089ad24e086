// A cylinder of the work part.
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6502(const double origin[3], const double* height, const double* diameter,
                        const double direction[3], zy_tag_t* body) {
    ZY_LEGACY_VOID(zy6502, traced, no_init_test, no_handler, not_retiring) {
        zw6500::keeping_status([&] {
            zw6500::start(true);
            if (!body) return zw6500::fail(zy::arg_code(5));
            *body = NULL_TAG;
            if (!origin) return zw6500::fail(zy::arg_code(1));
            if (!height) return zw6500::fail(zy::arg_code(2));
            if (!diameter) return zw6500::fail(zy::arg_code(3));
            if (!direction) return zw6500::fail(zy::arg_code(4));
            if (!(*diameter > 0)) return zw6500::fail(zw6500::kBadSize);
            int code = 0;
            tag_t tag = 0;
            pxcyso(origin, direction, diameter, height, &code, &tag);
            if (code != 0) return;
            *body = tag;
            zw6500::show(tag);
        });
    } ZY_LEGACY_END;
}
