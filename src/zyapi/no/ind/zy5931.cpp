// Where a curve meets a face, nearest to a point.
#include "host/legacy/legacy.h"
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5931(const zy_tag_t* curve, const zy_tag_t* face, const double near[3], double* t, double uv[2],
                        double point[3], int* status) {
    ZY_LEGACY_STATUS(zy5931, traced, no_init_test, no_handler, not_retiring, status) {
        if (!curve || !face || !near || !t || !uv || !point) return *status;
        *t = 0.0;
        const int curve_class = es0017(*curve);
        if (!zw5900::alive(curve) || (curve_class != 1 && curve_class != 5) || !zw5900::has_range(*curve))
            return -1;
        if (!zw5900::alive(face)) return -2;
        tag_t surface = NULL_TAG;
        const int face_class = es0017(*face);
        if (face_class == 2 || face_class == 4) {
            int count = 0;
            es7034(face, &surface, &count);
        }
        if (!surface && RM_ask_entity_type(*face) == 46) surface = *face;
        if (!surface) return -2;
        int found = 0, error = 0;
        {
            zw5900::IntersectFlag flag;
            double mapped[3];
            map02(near, mapped);
            PX_intersect_edge_and_face(*curve, surface, mapped, &found, point, t, uv, &error);
            // A curve object that misses is taken beyond its ends.
            if (found == 1 && curve_class != 5)
                CRV_int_ext_curve_and_face(*curve, surface, mapped, &found, point, t, uv, &error);
        }
        if (found == 2) {
            ziviv(&error);
            found = 1;
        }
        ++found;
        if (found == 1) *t = es0330(curve, t);
        return found;
    } ZY_LEGACY_END;
}
