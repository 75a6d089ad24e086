// The curve-fit preferences, kept with the part's modelling preferences
// (srfc.h).
#include "host/feat/curve_fit.h"

#include "host/defaults/defaults.h"
#include "host/feat/srfc.h"

void cdUIaskoutput_quintic(int set, int* method) {
    MODL_preferences_s p = MODL_ask_preferences();
    if (set) {
        p.fit_method = *method;
        p.fit_method_read = true;
        MODL_set_preferences(p);
        return;
    }
    // The customer default stands until a method is set.
    *method = p.fit_method_read ? p.fit_method : CUSTOMER_DEFAULTS_ask_int("ZYHOST_CURVE_FIT_METHOD", 0);
}

int modl_prefs_rebuild_ask_max_degree() { return MODL_ask_preferences().fit_degree; }
int modl_prefs_rebuild_ask_max_segments() { return MODL_ask_preferences().fit_segments; }
void modl_prefs_rebuild_set_max_degree(int degree) {
    MODL_preferences_s p = MODL_ask_preferences();
    p.fit_degree = degree;
    MODL_set_preferences(p);
}
void modl_prefs_rebuild_set_max_segments(int segments) {
    MODL_preferences_s p = MODL_ask_preferences();
    p.fit_segments = segments;
    MODL_set_preferences(p);
}

int bc_validate_curve_fit_data(int method, int degree, int segments) {
    if (method < 0 || method > 2) return 875120;
    if (method != 2) return 0;
    if (degree < 1 || degree > 24) return 875258;
    if (segments < 1 || segments > 999) return 875143;
    return 0;
}
