// Modelling preferences: the session's curve-fit data.
#include "host/feat/curve_fit.h"
#include "zy_frame.h"
#include "zy_modl.h"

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
    cdUIaskoutput_quintic(1, &data.method);
    modl_prefs_rebuild_set_max_degree(data.max_degree);
    modl_prefs_rebuild_set_max_segments(data.max_segments);
    return 0;
}
