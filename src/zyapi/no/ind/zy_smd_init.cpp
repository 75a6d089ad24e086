// The older sheet-metal application's started state and its code table.
// The flag is the process's: ZY_terminate leaves it, the host's reset
// clears it.
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/smd/smd_app.h"
#include "host/smd/smd_flat.h"
#include "zy_frame.h"
#include "zy_smd.h"
#include "zy_smd_internal.h"

namespace {
int ZY_SMD__module_initialized = 0;
const HOST_reset_registration smd_init_registration{
    {"smd application", HOST_RESET_interface, nullptr, [] { ZY_SMD__module_initialized = 0; }}};

const ERROR_code_text_s smd_init_table[] = {
    {ZY_SMD_ERR_NOT_STARTED, "ZY_SMD_initialize must be called by the main function"},
    {0, nullptr},
};
}  // namespace

void ZY_SMD__register_error_table() { ERROR_register_decoder_fn(1465000, 5000, ERROR_decode_in_table, smd_init_table); }

ZY_API(cpe) int ZY_SMD_initialize(void) {
    ZY_TRACE("ZY_SMD_initialize");
    const tag_t part = CONTEXT_ask_work_part();
    ZY_CHECK_INIT();
    if (ZY_SMD_is_initialized()) return 0;
    ZY_TRY {
        ZY_SMD__module_initialized = 1;
        SMDPIP_init_module();
        SMDUTL_ask_smd_stds_interp();
        SMDFLAT_init_module();
        if (part) SMDFLAT_update_all(1);
        SMDFLAT_exit_module();
        return 0;
    } catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        ZY_SMD_terminate();
        ZY_SMD__module_initialized = 0;
        return code;
    }
}

ZY_API(cpe) int ZY_SMD_terminate(void) {
    ZY_TRACE("ZY_SMD_terminate");
    const tag_t part = CONTEXT_ask_work_part();
    ZY_CHECK_INIT();
    if (!ZY_SMD__module_initialized) return ZY_SMD_ERR_NOT_STARTED;
    ZY_TRY {
        ZY_SMD__module_initialized = 0;
        SMDFLAT_init_module();
        if (part) SMDFLAT_update_all(1);
        SMDFLAT_exit_module();
        SMDPIP_exit_module();
        return 0;
    } catch (const std::exception& e) {
        ZY_SMD__module_initialized = 0;
        return ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}

// ZY_NO_INIT_CHECK: the flag alone.
ZY_API(cpe) int ZY_SMD_is_initialized(void) {
    ZY_TRACE("ZY_SMD_is_initialized");
    return ZY_SMD__module_initialized;
}
