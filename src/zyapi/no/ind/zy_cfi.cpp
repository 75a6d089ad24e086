// Child programs and file inquiries.
#include "zy_cfi.h"

#include "host/fs/cfi_files.h"
#include "host/proc/proc.h"
#include "host/sm/sm.h"
#include "zw4500.h"
#include "zy_frame.h"

namespace {
// The code of a null child identifier: the spawn cannot report the child.
constexpr int kNullChild = 1105013;
}  // namespace

ZY_API(cpe) int ZY_CFI_spawn(const char* program, int count, char** arguments, bool wait, int* child) {
    ZY_TRACE("ZY_CFI_spawn");
    if (!child) return kNullChild;
    *child = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(program != NULL, 1);
    ZY_CHECK_ARG(count >= 0, 2);
    ZY_CHECK_ARG(count == 0 || arguments != NULL, 3);
    for (int i = 0; i < count; ++i) ZY_CHECK_ARG(arguments[i] != NULL, 3);
    ZY_TRY {
        int status = 0;
        fm2310(&status);
        if (status != 0) return status;
        for (int i = 0; i < count; ++i)
            if (int rc = CFI_add_argument(arguments[i])) return rc;
        char* name = nullptr;
        int rc = CFI_spawn_format_program_name(program, 3, false, &name);
        if (rc != 0) {
            SM_free(name);
            return rc;
        }
        CFI_spawn_options_s options;
        CFI_spawn_initialize_options(&options);
        options.bytes[1] = wait ? 1 : 0;
        if (wait) options.bytes[3] = 1;
        int detail = 0;
        try {
            rc = CFI_spawn(name, &options, child, &detail);
        } catch (...) {
            SM_free(name);
            throw;
        }
        SM_free(name);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CFI_spawn_check_status(int child, bool* ended, int* value) {
    ZY_TRACE("ZY_CFI_spawn_check_status");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ended != NULL, 2);
    ZY_CHECK_ARG(value != NULL, 3);
    ZY_TRY { return CFI_ask_child_status(child, ended, value); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CFI_ask_file_exist(const char* spec, int* answer) {
    ZY_TRACE("ZY_CFI_ask_file_exist");
    ZY_CHECK_ARG(answer != NULL, 2);
    // The host's 0 is "found": 0 with answer 0.  Its 1 (not there) gives
    // answer 1, and so does any failure, with its code.
    *answer = 1;
    // No handler of its own: a host failure is caught here only because no
    // exception may reach a C caller.
    ZY_TRY {
        int r = CFI_ask_file_exist(spec);
        int m = zy::map_file_code(r);
        *answer = m == 0 ? 0 : 1;
        if (m == 0 || m == 1) return 0;
        return r;
    }
    ZY_CATCH;
}
