// The number of faces of a body.
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6546(const zy_tag_t* body, int* status, int* face_count) {
    if (!status) return zw6500::fail(zy::arg_code(2));
    ZY_LEGACY_STATUS(zy6546, traced, no_init_test, no_handler, not_retiring, status) {
        zw6500::start(false);
        *status = 1;
        if (!face_count) return zy::arg_code(3);
        *face_count = 0;
        if (!body) return zy::arg_code(1);
        if (!zw6500::is_body(*body)) return zw6500::ERR_not_body;
        static const int faces_kind = 5004, surface_kind = 2003;
        int kernel_body = 0, faces = 0, n = 0, code = 0;
        es7010_occ(body, &kernel_body);
        idcoen(&kernel_body, &faces_kind, &faces, &n, &code);
        KI_entity_guard keep(faces);  // deleted on every way out
        if (zw6500::failed(code)) return code;
        int body_type = 0;
        enbyty(&kernel_body, &body_type, &code);
        if (body_type == 5602) {
            // A sheet's faces without a surface do not count.
            for (int k = 1, all = n; k <= all; ++k) {
                int face = 0, surface = 0;
                KI_gttgli(faces, k, 1, &face);
                if (face != 0) idscen(&face, &surface_kind, &surface, &code);
                if (face == 0 || surface == 0) --n;
            }
        }
        *face_count = n;
        return 0;
    } ZY_LEGACY_END;
}
