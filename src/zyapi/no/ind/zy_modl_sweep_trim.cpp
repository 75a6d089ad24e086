// Two services of the sweeps: the modelling distance tolerance and the
// release of a trim record's arrays.
#include "host/feat/srfc.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_modl.h"

// No status and no failure path: a null pointer is not written through.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_ask_distance_tolerance(double* tolerance) {
    ZY_TRACE("ZY_MODL_ask_distance_tolerance");
    if (tolerance) *tolerance = srfc1().distance;
}

ZY_API(c) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_SWEEP_free_trim_data(ZY_MODL_SWEEP_trim_data_p_t trim_data) {
    ZY_TRACE("ZY_MODL_SWEEP_free_trim_data");
    ZY_CHECK_ARG(trim_data != nullptr, 1);
    if (trim_data->trim_objects) ZY_free(trim_data->trim_objects);
    trim_data->trim_objects = nullptr;
    if (trim_data->second_objects) ZY_free(trim_data->second_objects);
    trim_data->second_objects = nullptr;
    return 0;
}
