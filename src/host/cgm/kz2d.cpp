#include "host/cgm/kz2d.h"

#include <cstring>

#include "host/cgm/cgm_service.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/plot/plot_settings.h"

void KZ2D_import_file(const char* module, const KZ2D_import_data_s* data, bool whole) {
    (void)module;
    (void)whole;
    HOST__check_fault("KZ2D_import_file");
    if (!data) ERROR_raise("kz2d", __LINE__, ERROR_bad_argument_code, "no import record");
    if (!std::memchr(data->file_name, '\0', KZ2D_name_size))
        ERROR_raise("kz2d", __LINE__, FM_too_long, "the file name fills its field");
    if (data->file_name[0] == '\0') ERROR_raise("kz2d", __LINE__, FM_bad_spec, "no file name");
    CGMI_options_s options;
    CGMI_init_options(&options);
    if (data->target != 0) {
        options.sheet = DWG_ask_current_drawing();
        if (!options.sheet) ERROR_raise("kz2d", __LINE__, PLOT_ERR_bad_drawing, "no current drawing");
    }
    CGMI_import(data->file_name, &options);
}
