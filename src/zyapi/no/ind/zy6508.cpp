// A body of curves revolved about an axis (the angle in degrees).
#include "zw6507.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6508(const zy_tag_t* curves, const int* count, const double axis_point[3], const double* angle,
                        const double axis_direction[3], zy_tag_t* body) {
    ZY_LEGACY_VOID(zy6508, traced, no_init_test, no_handler, not_retiring) {
        zw6500::keeping_status([&] {
            zw6500::start(true);
            if (!body) return zw6500::fail(zy::arg_code(6));
            *body = NULL_TAG;
            if (!count) return zw6500::fail(zy::arg_code(2));
            if (*count < 0) return zw6500::fail(zw6500::kBadCount);
            if (!curves && *count > 0) return zw6500::fail(zy::arg_code(1));
            if (!axis_point) return zw6500::fail(zy::arg_code(3));
            if (!angle) return zw6500::fail(zy::arg_code(4));
            if (!axis_direction) return zw6500::fail(zy::arg_code(5));
            swpcom.kind = 4;
            KI_entity_guard list(KI_crlist(KI_list_integers));
            if (!zw6500::put_curves(curves, *count, list.get())) return;
            zw6500::extent(*angle);
            int error = 0, code = 0;
            zw6500::vunt3(axis_direction, &error, swpcom.axis);
            const int handle = list.get();
            tag_t tag = 0;
            px_revolved(&swpcom.start, &swpcom.end, axis_point, swpcom.axis, &handle, &tag, &code);
            zw6500::finish_sweep(code, tag, body);
        });
    } ZY_LEGACY_END;
}
