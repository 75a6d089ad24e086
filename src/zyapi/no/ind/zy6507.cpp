// A body of curves extruded along a direction.
#include "zw6507.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6507(const zy_tag_t* curves, const int* count, const double* distance, const double direction[3],
                        zy_tag_t* body) {
    ZY_LEGACY_VOID(zy6507, traced, no_init_test, no_handler, not_retiring) {
        zw6500::keeping_status([&] {
            zw6500::start(true);
            if (!body) return zw6500::fail(zy::arg_code(5));
            *body = NULL_TAG;
            if (!count) return zw6500::fail(zy::arg_code(2));
            if (*count < 0) return zw6500::fail(zw6500::kBadCount);
            if (!curves && *count > 0) return zw6500::fail(zy::arg_code(1));
            if (!distance) return zw6500::fail(zy::arg_code(3));
            if (!direction) return zw6500::fail(zy::arg_code(4));
            swpcom.kind = 1;
            static const int integers = KI_list_integers;
            int list = 0, code = 0;
            crlist(&integers, &list, &code);
            KI_entity_guard keep(list);  // deleted on every way out
            if (zw6500::failed(code)) return zw6500::fail(code);
            if (!zw6500::put_curves(curves, *count, list)) return;
            zw6500::extent(*distance);
            int error = 0;
            zw6500::vunt3(direction, &error, swpcom.direction);
            tag_t tag = 0;
            px_extruded(&swpcom.start, &swpcom.end, &swpcom.further, swpcom.direction, &list, &tag, &code);
            zw6500::finish_sweep(code, tag, body);
        });
    } ZY_LEGACY_END;
}
