// Modelling preferences: the work part's tolerances, preferred body type,
// curve-fit method and data, and the feature editor's settings.
#include <algorithm>
#include <cmath>

#include "host/feat/curve_fit.h"
#include "host/feat/srfc.h"
#include "host/feat/update_report.h"
#include "host/kernel/base.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_preference.h"
#include "zy_modl_sweep.h"

namespace {
// Sets one preference of the work part (the session's with no work part).
template <class Change>
void preference_set(Change change) {
    MODL_preferences_s p = MODL_ask_preferences();
    change(p);
    MODL_set_preferences(p);
}

}  // namespace

// No status and no failure path: a null pointer is not written through.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_ask_distance_tolerance(double* tolerance) {
    ZY_TRACE("ZY_MODL_ask_distance_tolerance");
    if (tolerance) *tolerance = srfc1().distance;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_ask_angle_tolerance(double* tolerance) {
    ZY_TRACE("ZY_MODL_ask_angle_tolerance");
    if (tolerance) *tolerance = srfc1().angle;
}

// The kernel's precision bounds the tolerance from below: a request within
// 1e-10 under it stores the precision itself.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_set_distance_tolerance(double* tolerance, int* refused) {
    ZY_TRACE("ZY_MODL_set_distance_tolerance");
    int out = 1;
    try {
        const double precision = KN_distance_tolerance;
        if (tolerance && std::isfinite(*tolerance) && !(precision - 1e-10 > *tolerance)) {
            const double value = std::max(*tolerance, precision);
            preference_set([&](MODL_preferences_s& p) { p.tolerances.distance = value; });
            // Features without a tolerance of their own build with it at the next update.
            CM_update_log_all_features();
            out = 0;
        }
    } catch (...) {
        out = 1;
    }
    if (refused) *refused = out;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_set_angle_tolerance(double* tolerance, int* refused) {
    ZY_TRACE("ZY_MODL_set_angle_tolerance");
    int out = 1;
    try {
        if (tolerance && std::isfinite(*tolerance) && !(SRFC_number_tolerance > *tolerance)) {
            const double value = *tolerance;
            preference_set([&](MODL_preferences_s& p) { p.tolerances.angle = value; });
            out = 0;
        }
    } catch (...) {
        out = 1;
    }
    if (refused) *refused = out;
}

ZY_API(cpe) int ZY_MODL_ask_body_type_pref(int* body_type) {
    ZY_TRACE("ZY_MODL_ask_body_type_pref");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body_type != nullptr, 1);
    ZY_TRY {
        *body_type = MODL_ask_preferences().body_type == 5602 ? 5602 : 5601;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_set_body_type_pref(int body_type) {
    ZY_TRACE("ZY_MODL_set_body_type_pref");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (body_type != 5601 && body_type != 5602) return SRFC_ERR_bad_value;
        preference_set([&](MODL_preferences_s& p) { p.body_type = body_type; });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_curve_fit_method(int* method) {
    ZY_TRACE("ZY_MODL_ask_curve_fit_method");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(method != nullptr, 1);
    ZY_TRY {
        cdUIaskoutput_quintic(0, method);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_set_curve_fit_method(int method) {
    ZY_TRACE("ZY_MODL_set_curve_fit_method");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (method < 0 || method > 2) return SRFC_ERR_bad_value;
        cdUIaskoutput_quintic(1, &method);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_dynamic_update(int* setting) {
    ZY_TRACE("ZY_MODL_ask_dynamic_update");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(setting != nullptr, 1);
    ZY_TRY {
        *setting = MODL_ask_preferences().dynamic_update;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_set_dynamic_update(int setting) {
    ZY_TRACE("ZY_MODL_set_dynamic_update");
    ZY_CHECK_INIT();
    ZY_TRY {
        preference_set([&](MODL_preferences_s& p) { p.dynamic_update = setting; });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_immediate_children(int* setting) {
    ZY_TRACE("ZY_MODL_ask_immediate_children");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(setting != nullptr, 1);
    ZY_TRY {
        *setting = MODL_ask_preferences().immediate_children;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_set_immediate_children(int setting) {
    ZY_TRACE("ZY_MODL_set_immediate_children");
    ZY_CHECK_INIT();
    ZY_TRY {
        preference_set([&](MODL_preferences_s& p) { p.immediate_children = setting; });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_ask_curve_fit_data(ZY_MODL_curve_fit_data_t* data) {
    ZY_TRACE("ZY_MODL_ask_curve_fit_data");
    // A null record is refused rather than written through.
    ZY_CHECK_ARG(data != nullptr, 1);
    cdUIaskoutput_quintic(0, &data->method);
    data->max_degree = modl_prefs_rebuild_ask_max_degree();
    data->max_segments = modl_prefs_rebuild_ask_max_segments();
    return 0;
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_set_curve_fit_data(ZY_MODL_curve_fit_data_t data) {
    ZY_TRACE("ZY_MODL_set_curve_fit_data");
    try {
        preference_set([&](MODL_preferences_s& p) {
            p.fit_method = data.method;
            p.fit_method_read = true;
            p.fit_degree = data.max_degree;
            p.fit_segments = data.max_segments;
        });
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();  // nothing crosses the C boundary
    }
    return 0;
}
