// The session's curve-fit preferences.
#include "host/feat/curve_fit.h"

#include "host/defaults/defaults.h"
#include "host/reset.h"

namespace {
struct CurveFitPrefs {
    bool method_read = false;  // the customer default, read on first use
    int method = 0;
    int degree = 3;
    int segments = 10;
};
CurveFitPrefs& curve_fit_state() {
    static CurveFitPrefs p;
    return p;
}
void curve_fit_reset() { curve_fit_state() = CurveFitPrefs(); }
const HOST_reset_registration curve_fit_registration{
    {"curve-fit preferences", HOST_RESET_service, nullptr, curve_fit_reset}};
}  // namespace

void cdUIaskoutput_quintic(int set, int* method) {
    CurveFitPrefs& p = curve_fit_state();
    if (set) {
        p.method = *method;
        p.method_read = true;
        return;
    }
    if (!p.method_read) {
        p.method = CUSTOMER_DEFAULTS_ask_int("ZYHOST_CURVE_FIT_METHOD", 0);
        p.method_read = true;
    }
    *method = p.method;
}

int modl_prefs_rebuild_ask_max_degree() { return curve_fit_state().degree; }
int modl_prefs_rebuild_ask_max_segments() { return curve_fit_state().segments; }
void modl_prefs_rebuild_set_max_degree(int degree) { curve_fit_state().degree = degree; }
void modl_prefs_rebuild_set_max_segments(int segments) { curve_fit_state().segments = segments; }

int bc_validate_curve_fit_data(int method, int degree, int segments) {
    if (method < 0 || method > 2) return 875120;
    if (method != 2) return 0;
    if (degree < 1 || degree > 24) return 875258;
    if (segments < 1 || segments > 999) return 875143;
    return 0;
}
