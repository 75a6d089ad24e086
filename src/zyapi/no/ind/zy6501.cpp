// A sphere of the work part.
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6501(const double centre[3], const double* diameter, zy_tag_t* body) {
    ZY_LEGACY_VOID(zy6501, traced, no_init_test, no_handler, not_retiring) {
        zw6500::keeping_status([&] {
            zw6500::start(true);
            if (!body) return zw6500::fail(zy::arg_code(3));
            *body = NULL_TAG;
            if (!centre) return zw6500::fail(zy::arg_code(1));
            if (!diameter) return zw6500::fail(zy::arg_code(2));
            if (!(*diameter > 0)) return zw6500::fail(zw6500::kBadSize);
            int code = 0;
            tag_t tag = 0;
            pxspso(centre, diameter, &code, &tag);
            if (code != 0) return;
            *body = tag;
            zw6500::show(tag);
        });
    } ZY_LEGACY_END;
}
