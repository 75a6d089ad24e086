// A regular prism of the work part.
#include "zw6503.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6505(const double origin[3], const double* circumradius, const double* height, const int* sides,
                        const double direction[3], zy_tag_t* body) {
    ZY_LEGACY_VOID(zy6505, traced, no_init_test, no_handler, not_retiring) {
        zw6500::keeping_status([&] {
            zw6500::start(true);
            if (!body) return zw6500::fail(zy::arg_code(6));
            *body = NULL_TAG;
            if (!origin) return zw6500::fail(zy::arg_code(1));
            if (!circumradius) return zw6500::fail(zy::arg_code(2));
            if (!height) return zw6500::fail(zy::arg_code(3));
            if (!sides) return zw6500::fail(zy::arg_code(4));
            if (!direction) return zw6500::fail(zy::arg_code(5));
            if (!(*circumradius > 0)) return zw6500::fail(zw6500::kBadSize);
            if (*sides <= 0) return zw6500::fail(zw6500::kBadCount);
            undo_bk_ftn_cre_partition();
            int code = 0;
            tag_t tag = 0;
            pxprso(origin, direction, sides, circumradius, height, &code, &tag);
            zw6500::finish_reported(code, tag, body);
        });
    } ZY_LEGACY_END;
}
