// A torus of the work part.
#include "zw6503.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6503(const double origin[3], const double radii[2], const double direction[3], zy_tag_t* body) {
    ZY_LEGACY_VOID(zy6503, traced, no_init_test, no_handler, not_retiring) {
        zw6500::keeping_status([&] {
            zw6500::start(true);
            if (!body) return zw6500::fail(zy::arg_code(4));
            *body = NULL_TAG;
            if (!origin) return zw6500::fail(zy::arg_code(1));
            if (!radii) return zw6500::fail(zy::arg_code(2));
            if (!direction) return zw6500::fail(zy::arg_code(3));
            if (!(radii[0] > 0) || !(radii[1] > 0)) return zw6500::fail(zw6500::kBadSize);
            undo_bk_ftn_cre_partition();
            int code = 0;
            tag_t tag = 0;
            pxtoso(origin, direction, radii, &code, &tag);
            zw6500::finish_reported(code, tag, body);
        });
    } ZY_LEGACY_END;
}
