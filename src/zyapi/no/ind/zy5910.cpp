// The point of a face's surface at (u, v).
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5910(const zy_tag_t* face, const double uv[2], double point[3]) {
    ZY_LEGACY_VOID(zy5910, traced, no_init_test, no_handler, not_retiring) {
        if (!zw5900::alive(face) || !uv || !point) return;
        tag_t surface = NULL_TAG;
        int count = 0;
        es7034(face, &surface, &count);
        if (!surface) return;
        static const int zero = 0;
        double result[18], second[3];
        int error = 1;
        pxeval(&surface, &uv[0], &uv[1], &zero, &zero, &zero, result, second, &error);
        if (error == 0) std::memcpy(point, result, 3 * sizeof(double));
    } ZY_LEGACY_END;
}
