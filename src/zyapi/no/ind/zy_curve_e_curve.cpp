// Curve edits: moving points of a spline, trimming at a bounding object,
// refitting to a template's knots, setting a length.  Each runs under a
// visible undo mark without a name, rolled back when the edit fails.
#include <cstring>

#include "host/curve/curve.h"
#include "host/curve/curve_edit.h"
#include "host/display/display.h"
#include "host/feat/srfc.h"
#include "host/rm/rm.h"
#include "host/update/update.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {
constexpr const char* kECurveFile = "zy_curve_e_curve";

// The host's point-move results as codes.
int e_curve_move_code(int host) {
    switch (host) {
        case 1: return ZY_CURVE_err_bad_point;
        case 4: return ZY_ERR_ARG_1;
        case 2:
        case 3:
        case 5: return ZY_CURVE_err_move_failed;
    }
    return host;
}

// The trim routine's status as a code.
int e_curve_trim_code(int status) {
    if (status > 0) return 0;
    switch (status) {
        case -5:
        case -4: return ZY_CURVE_err_wrong_kind;
        case -1: return ZY_CURVE_err_bad_point;
    }
    return ZY_CURVE_err_trim_failed;
}
}  // namespace

ZY_API(cpe) int ZY_CURVE_edit_move_mult_points(zy_tag_t spline, const ZY_CURVE_BCMMCP_t* move_data) {
    ZY_TRACE("ZY_CURVE_edit_move_mult_points");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (SO_is_so(spline)) return ZY_CURVE_err_smart_object;
        return zy::curve_under_mark(1, nullptr, kECurveFile, [&]() -> int {
            if (es0022(spline) != RM_status_alive) return ZY_CURVE_err_no_object;
            if (RM_ask_entity_type(spline) != ZY_spline_type) return ZY_CURVE_err_wrong_kind;
            if (int rc = e_curve_move_code(BCMMCP_edit_in_zyapi(spline, move_data))) return rc;
            DSS_REGEN_regen_object(spline);
            UPDATE_log_entity_to_update(spline);
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_trim_curve(zy_tag_t curve, zy_tag_t bounding_object, const double keep_point[3],
                                         const double help_point[3], int option) {
    ZY_TRACE("ZY_CURVE_edit_trim_curve");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (SO_is_so(curve)) return ZY_CURVE_err_smart_object;
        ZY_CHECK_ARG(keep_point != nullptr, 3);
        ZY_CHECK_ARG(help_point != nullptr, 4);
        return zy::curve_under_mark(1, nullptr, kECurveFile, [&]() -> int {
            const double zero[3] = {0, 0, 0};
            tag_t out = NULL_TAG;
            int status = 0;
            crvtrm_trel_zyapi(curve, keep_point, bounding_object, zero, help_point, 1, 0, zero, zero, 1, option, &out,
                              &status);
            if (int rc = e_curve_trim_code(status)) return rc;
            DSS_REGEN_regen_object(curve);
            UPDATE_log_entity_to_update(curve);
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_with_template(zy_tag_t spline, zy_tag_t template_spline,
                                            ZY_CURVE_template_fit_t* result) ZY_FIXED_CODE {
    ZY_TRACE("ZY_CURVE_edit_with_template");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(spline != NULL_TAG, 1);
    ZY_CHECK_ARG(template_spline != NULL_TAG, 2);
    ZY_CHECK_ARG(result != nullptr, 3);
    ZY_TRY {
        std::memset(result, 0, sizeof *result);
        // Every host failure but the fit's own is the template's code.
        const int rc = zy::curve_under_mark(1, nullptr, kECurveFile, [&]() -> int {
            double max_dev = 0, mean_dev = 0;
            int poles = 0;
            try {
                BC_fit_to_template(spline, template_spline, &max_dev, &mean_dev, &poles);
            } catch (const TRX::Error::Exception& e) {
                if (e.askCode() != KN_ERR_failure && e.askCode() != KN_FIT_unsolvable) throw;
                *result = {0, 0, -1, 1};
                return 0;
            }
            *result = {max_dev, mean_dev, poles, 0};
            DSS_REGEN_regen_object(spline);
            return 0;
        });
        return rc ? ZY_CURVE_err_template : 0;
    }
    ZY_CATCH;
}

// The length is used as it is given: the host never sees it as text.
ZY_API(cpe) int ZY_CURVE_edit_length(zy_tag_t curve, int mode, double length, int ends, int shape) {
    ZY_TRACE("ZY_CURVE_edit_length");
    TRCRV_appl_data_s data;
    TRCRV_init_trcrv_appl_data(&data);
    ZY_CHECK_INIT();
    ZY_TRY {
        return zy::curve_under_mark(1, nullptr, kECurveFile, [&]() -> int {
            if (ends < 0 || ends > 3) ends = 2;
            if (mode < 1 || mode > 2) mode = 1;
            if (shape != 0 && shape != 1 && shape != 2) shape = 0;
            if (!CURVE_has_kernel_curve(curve) || !OM_cast<TRX::CURVE::Curve>(TAG_ask_pointer_of_tag(curve)))
                return ZY_CURVE_err_wrong_kind;
            data.mode = 3 - mode;
            data.shape = shape;
            data.length = length;
            data.ends = ends - 1;
            data.distance_tolerance = srfc1().distance;
            data.angle_tolerance = srfc1().angle;
            data.count = 3;
            data.curve = curve;
            const int rc = TRCRV_create_non_assoc_curves(data);
            if (rc == 0) DSS_REGEN_regen_object(curve);
            return rc;
        });
    }
    ZY_CATCH;
}
