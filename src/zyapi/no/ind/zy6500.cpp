// A block of the work part.
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6500(const double origin[3], const double sizes[3], const void* reserved, zy_tag_t* body) {
    (void)reserved;
    ZY_LEGACY_VOID(zy6500, traced, no_init_test, no_handler, not_retiring) {
        zw6500::keeping_status([&] {
            zw6500::start(true);
            if (!body) return zw6500::fail(zy::arg_code(4));
            *body = NULL_TAG;
            if (!origin) return zw6500::fail(zy::arg_code(1));
            if (!sizes) return zw6500::fail(zy::arg_code(2));
            int code = 0;
            tag_t tag = 0;
            pxbxso(origin, sizes, &code, &tag);
            // The kernel's refusal is not reported: body 0, status 0.
            if (code != 0) return;
            *body = tag;
            zw6500::show(tag);
        });
    } ZY_LEGACY_END;
}
