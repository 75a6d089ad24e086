// A cone (or a frustum) of the work part.
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6504(const double origin[3], const double* height, const double diameters[2],
                        const double direction[3], zy_tag_t* body) {
    ZY_LEGACY_VOID(zy6504, traced, no_init_test, no_handler, not_retiring) {
        zw6500::keeping_status([&] {
            zw6500::start(true);
            if (!body) return zw6500::fail(zy::arg_code(5));
            *body = NULL_TAG;
            if (!origin) return zw6500::fail(zy::arg_code(1));
            if (!height) return zw6500::fail(zy::arg_code(2));
            if (!diameters) return zw6500::fail(zy::arg_code(3));
            if (!direction) return zw6500::fail(zy::arg_code(4));
            // A base of 0 is a pointed cone; the top is the kernel's to judge.
            if (!(diameters[0] >= 0)) return zw6500::fail(zw6500::kBadSize);
            int code = 0;
            tag_t tag = 0;
            pxcoso(origin, direction, &diameters[0], &diameters[1], height, &code, &tag);
            if (code != 0) return;
            *body = tag;
            zw6500::show(tag);
        });
    } ZY_LEGACY_END;
}
