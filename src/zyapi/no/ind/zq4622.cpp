// A file name handed to the host's file manager; a program that has not
// started the interface gets the host's basic services and the file
// manager started first.
#include <cstring>

#include "host/fs/cfi_files.h"
#include "host/fs/fspec.h"
#include "host/proc/proc.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_misc.h"

namespace {
constexpr int kFileManagerNameTooLong = -37;
}  // namespace

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq4622(const char* filename) {
    ZY_LEGACY_RESULT(zq4622, traced, no_init_test, handler, not_retiring) {
        if (!filename) return zy::arg_code(1);
        if (std::strlen(filename) > ZY_FILE_MANAGER_NAME_MAX) return kFileManagerNameTooLong;
        int status = 0;
        if (ZY_is_initialized() != 1) {
            SYS_init_basics(0, nullptr);
            fm1900(&status);
        }
        if (status < 0) return status;
        FSPEC name;
        FSPEC_set(&name, filename);
        fm2350(&name, &status);
        return status;
    } ZY_LEGACY_END;
}
