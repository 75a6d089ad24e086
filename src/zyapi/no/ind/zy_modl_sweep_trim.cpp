// A service of the sweeps: the release of a trim record's arrays.
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_modl.h"

ZY_API(c) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_SWEEP_free_trim_data(ZY_MODL_SWEEP_trim_data_p_t trim_data) {
    ZY_TRACE("ZY_MODL_SWEEP_free_trim_data");
    ZY_CHECK_ARG(trim_data != nullptr, 1);
    if (trim_data->trim_objects) ZY_free(trim_data->trim_objects);
    trim_data->trim_objects = nullptr;
    if (trim_data->second_objects) ZY_free(trim_data->second_objects);
    trim_data->second_objects = nullptr;
    return 0;
}
