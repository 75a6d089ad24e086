// The point, first derivatives and normal of a face's surface at (u, v).
#include "host/topo/topo.h"
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5911(const zy_tag_t* face, const double uv[2], double point[3], double du[3], double dv[3],
                        double extra[3]) {
    ZY_LEGACY_VOID(zy5911, traced, no_init_test, no_handler, not_retiring) {
        if (!zw5900::alive(face) || !uv || !point || !du || !dv || !extra) return;
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(*face, &type, &subtype);
        tag_t surface = NULL_TAG;
        if (type == 70 && subtype == TOPO_face_subtype) {
            surface = *face;
        } else if (type == 70 && subtype == 0) {
            int count = 0;
            es7034(face, &surface, &count);
        }
        if (!surface) return;
        static const int one = 1;
        double result[18], second[3];
        int error = 1;
        pxeval(&surface, &uv[0], &uv[1], &one, &one, &one, result, second, &error);
        if (error != 0) return;
        std::memcpy(point, result, 3 * sizeof(double));
        std::memcpy(du, result + 3, 3 * sizeof(double));
        std::memcpy(dv, result + 6, 3 * sizeof(double));
        std::memcpy(extra, second, 3 * sizeof(double));
    } ZY_LEGACY_END;
}
