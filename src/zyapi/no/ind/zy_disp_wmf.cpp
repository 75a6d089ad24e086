// The display written as an enhanced metafile, to a file or into the
// window of the current display device.
#include <cstring>

#include "host/display/view_vis.h"
#include "host/part/part.h"
#include "host/plot/emf.h"
#include "zy_disp.h"
#include "zy_frame.h"

namespace {
constexpr size_t wmf_max_name = 256;
constexpr int wmf_window = 0, wmf_file = 1;
}  // namespace

ZY_API(cpe) int ZY_DISP_export_windows_metafile(int output_type, const char* file_name) {
    ZY_TRACE("ZY_DISP_export_windows_metafile");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(output_type == wmf_window || output_type == wmf_file, 1);
    if (output_type == wmf_file) {
        const size_t n = file_name ? strnlen(file_name, wmf_max_name + 1) : 0;
        ZY_CHECK_ARG(n >= 1 && n <= wmf_max_name, 2);
    }
    ZY_TRY {
        void* window = nullptr;
        if (output_type == wmf_window) {
            void* handle[2] = {nullptr, nullptr};
            DSS_DVC_ask_device_handle(DSS_DVC_ask_current_device(), handle);
            window = handle[0];
            ZY_CHECK_ARG(window != nullptr, 1);
        }
        PLOT_create_emf(output_type, output_type == wmf_file ? file_name : nullptr, nullptr, window, 1.0, 0, 0, 0,
                        nullptr);
        return 0;
    }
    ZY_CATCH;
}
