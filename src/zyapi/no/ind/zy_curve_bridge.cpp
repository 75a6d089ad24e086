// The bridge spline between two curves.
#include <cmath>

#include "host/curve/curve.h"
#include "host/curve/curve_edit.h"
#include "host/display/display.h"
#include "host/kernel/curves.h"
#include "host/rm/rm.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {
// A curve or an edge (not a point): what the host classifies as 1 or 5.
bool bridge_takes(zy_tag_t tag) {
    return tag != NULL_TAG && RM_ask_entity_type(tag) != ZY_point_type && CURVE_has_kernel_curve(tag);
}

// The curvature vector of first and second derivatives.
void DGEOM_crv_curvature(const double d1[3], const double d2[3], double out[3]) {
    const double s2 = d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2];
    const double along = (d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]) / s2;
    for (int k = 0; k < 3; ++k) out[k] = (d2[k] - along * d1[k]) / s2;
}
}  // namespace

ZY_API(cpe) int ZY_CURVE_create_bridge_curve(int continuity, const zy_tag_t curves[2], const double parms[2],
                                             const int reverse_flags[2], zy_tag_t* bridge) {
    ZY_TRACE("ZY_CURVE_create_bridge_curve");
    if (bridge) *bridge = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!curves || !bridge_takes(curves[0])) return ZY_ERR_ARG_1;
        if (!bridge_takes(curves[1])) return ZY_ERR_ARG_3;
        ZY_CHECK_ARG(parms != nullptr && std::isfinite(parms[0]) && std::isfinite(parms[1]), 3);
        ZY_CHECK_ARG(reverse_flags != nullptr, 4);
        ZY_CHECK_ARG(bridge != nullptr, 5);
        return zy::curve_under_mark(1, nullptr, "zy_curve_bridge", [&]() -> int {
            const int method = continuity == 0 ? 1 : 4;
            BRIDGE_end_s ends[2];
            for (int i = 0; i < 2; ++i) {
                const KN::Curve c = CURVE_ask_kernel_curve(curves[i]);
                const KN::Range r = KN::ask_range(c);
                double v[9];
                KN::evaluate(c, r.start + parms[i] * (r.end - r.start), method == 4 ? 2 : 1, v);
                for (int k = 0; k < 3; ++k) {
                    ends[i].point[k] = v[k];
                    ends[i].derivative[k] = reverse_flags[i] ? -v[3 + k] : v[3 + k];
                    ends[i].curvature[k] = 0;
                }
                if (method == 4) DGEOM_crv_curvature(v + 3, v + 6, ends[i].curvature);
            }
            tag_t made = NULL_TAG;
            int status = 0;
            BCRVFIT_cre_bridge_curve(method, 1, 0, ends[0], ends[1], &made, &status);
            if (status) return status;
            DSS_REGEN_regen_object(made);
            *bridge = made;
            return 0;
        });
    }
    ZY_CATCH;
}
