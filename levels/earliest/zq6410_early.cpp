// zq6410 of the earliest level: five arguments (the width values last),
// the colour word 2 for any colour but 1, the width mode 1 or 2, the file
// name completed with the metafile's extension, file-layer failures as
// their negative codes, and an abort asked for answered with 1105032.  It asks the host's export permission before its file work,
// as the other levels do.
#include <cstring>
#include <string>

#include "host/abort/abort.h"
#include "host/cgm/cgm_service.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_export.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_std_cgm_internal.h"

namespace {

constexpr int kEarlyCgmFileMax = 256;
constexpr int kEarlyCgmAborted = 1105032;
constexpr int kEarlyCgmFileCodeFirst = 1020001;
constexpr int kEarlyCgmFileCodeLast = 1020188;

// The name with the metafile's extension when it has none; false when the
// name is empty or longer than 256 characters, before or after, or cannot
// be a metafile's (an empty name would otherwise become ".cgm" in the
// current folder).
bool early_cgm_file_name(const char* file, std::string* out) {
    const size_t n = strnlen(file, kEarlyCgmFileMax + 1);
    if (n == 0 || n > static_cast<size_t>(kEarlyCgmFileMax) || !CGME_is_filename_valid(file)) return false;
    out->assign(file, n);
    const size_t slash = out->find_last_of('/');
    const size_t dot = out->find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) *out += ".cgm";
    return out->size() <= static_cast<size_t>(kEarlyCgmFileMax);
}

}  // namespace

ZY_API(e) int zq6410(const char* drawing, const char* file, int colour, int widths, const int* width_values) {
    ZY_LEGACY_RESULT(zq6410, traced, init_test, handler, not_retiring) {
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        zy_tag_t sheet = NULL_TAG;
        if (int rc = zy::stdcgm::drawing_of_name(drawing, &sheet)) return rc;
        std::string name;
        if (!file || !early_cgm_file_name(file, &name)) return zy::arg_code(2);
        if (!width_values) return zy::arg_code(5);
        PART_SIL_allowed_access_check(NULL_TAG, "cgme__create_cgm", "File -> Export -> CGM", "QV_IP_menu_export_cgm");
        CGM_options_s o{1, 1, 1};
        CGME_ask_session_options(&o);
        zy::stdcgm::apply_size_rule(&o);
        o.color_mode = colour == 1 ? 1 : 2;
        // Width mode 1 the standard widths, 2 the session's custom widths:
        // this host's width tables hold three widths in millimetres, set
        // through the session's custom widths, so the width values are not
        // read.
        o.width_mode = widths == 1 ? 1 : 2;
        // An abort asked for ends the export before the file is written
        // (the file is written whole, so there is nothing half made to drop).
        if (ABORT_ask_flag_status()) {
            ERROR_lprintf("\nCGM Export: Operation Aborted.\n");
            return kEarlyCgmAborted;
        }
        try {
            CGME_create_cgm(1, sheet, &o, nullptr, nullptr, nullptr, nullptr, false, name.c_str());
        } catch (const TRX::Error::Exception& e) {
            const int code = e.askCode();
            zy::stdcgm::log_export_failure(code);
            if (code >= kEarlyCgmFileCodeFirst && code <= kEarlyCgmFileCodeLast) return 1020000 - code;
            throw;
        }
        return 0;
    } ZY_LEGACY_END;
}
