// The numbered metafile routines: the size rule (ZY_STD_set_cgm_size_mode),
// the metafile of the display or of a drawing (zq6410's body at the current
// and previous levels, exported from levels/current and levels/previous;
// the earliest level's five-argument form is in levels/earliest) and the
// import of a metafile into the work part (zq6411).  Traced; the host's
// metafile service writes and reads the files (host/cgm/cgm_service.h):
// written whole through the file layer's replace, read bounded.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "host/cgm/cgm_service.h"
#include "host/error/error.h"
#include "host/fs/cfi.h"
#include "host/fs/cfi_files.h"
#include "host/fs/fspec.h"
#include "host/part/part.h"
#include "host/part/part_export.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_misc.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"
#include "zy_std_cgm_internal.h"

namespace {

constexpr int kStdCgmBadFilename = 1105049;
constexpr int kStdCgmScale = 1;
constexpr int kStdCgmSize = 2;

// The size rule: mode -1 (none), 1 a scale, 2 two sizes.  Interface state,
// back to none when the host resets.
struct StdCgmRule {
    int mode = -1;
    double values[2] = {0, 0};
};
StdCgmRule& std_cgm_rule() {
    static StdCgmRule rule;
    return rule;
}
const HOST_reset_registration std_cgm_registration{
    {"metafile size rule", HOST_RESET_interface, nullptr, [] { std_cgm_rule() = StdCgmRule{}; }}};

bool std_cgm_positive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

namespace zy {
namespace stdcgm {

void apply_size_rule(CGM_options_s* o) {
    const StdCgmRule& r = std_cgm_rule();
    if (r.mode == kStdCgmScale) {
        o->size_rule = CGM_size_rule_scale;
        o->scale = r.values[0];
    } else if (r.mode == kStdCgmSize) {
        o->size_rule = CGM_size_rule_size;
        o->size[0] = r.values[0];
        o->size[1] = r.values[1];
    }
}

int drawing_of_name(const char* name, zy_tag_t* drawing) {
    *drawing = NULL_TAG;
    if (!name) return arg_code(1);
    if (!*name) return 0;
    Counted<kDrawingNameMax> counted;
    if (!counted.assign(name)) return arg_code(1);
    viewname::Resolved found;
    if (viewname::resolve_name(counted.cmsg(), ZY_LEGACY_VIEW_DRAWING, &found) != 0 || !found.object)
        return arg_code(1);
    *drawing = found.object;
    return 0;
}

void log_export_failure(int code) { ERROR_lprintf("CGM Export:  Error has occurred, code = %d\n", code); }

}  // namespace stdcgm
}  // namespace zy

ZY_API(cpe) int ZY_STD_set_cgm_size_mode(int mode, const double* values) {
    ZY_LEGACY_RESULT(ZY_STD_set_cgm_size_mode, traced, init_test, handler, not_retiring) {
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        if (mode != kStdCgmScale && mode != kStdCgmSize) return zy::arg_code(1);
        if (!values) return zy::arg_code(2);
        // A scale or size the writer cannot draw at is refused here, not
        // at the next export.
        if (!std_cgm_positive(values[0]) || (mode == kStdCgmSize && !std_cgm_positive(values[1])))
            return zy::arg_code(2);
        StdCgmRule& r = std_cgm_rule();
        r.mode = mode;
        r.values[0] = values[0];
        r.values[1] = mode == kStdCgmSize ? values[1] : 0.0;
        return 0;
    } ZY_LEGACY_END;
}

// The current level checks the file name first, even before the interface
// is started; the previous level leaves that to the writer.  The export
// permission is asked before anything else is done.
int zy::stdcgm::zq6410_four(const char* drawing, const char* file, int colour, int widths) {
    ZY_LEGACY_RESULT(zq6410, traced, no_init_test, handler, not_retiring) {
        const bool current = zy::at_level(zy::Level::Current);
        if (current && !CGME_is_filename_valid(file)) return kStdCgmBadFilename;
        if (current)
            PART_SIL_allowed_access_check(NULL_TAG, "cgme__create_cgm", "File -> Export -> CGM",
                                          "QV_IP_menu_export_cgm");
        else
            PART_SIL_allowed_access_check(NULL_TAG, "cgme__create_cgm", "File->Export->CGM", "4");
        if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        try {
            CGM_options_s o{1, 1, 1};
            CGME_ask_session_options(&o);
            zy::stdcgm::apply_size_rule(&o);
            if (current) o.color_mode = colour == 1 ? 1 : colour == 0 ? 0 : 2;
            else o.color_mode = colour == 1 ? 1 : 0;
            o.text_mode = 3;
            // Widths 1: one width, the thin.  Otherwise the standard widths
            // replaced by the session's custom widths, given with the call.
            CGME_custom_widths_s given{};
            o.width_mode = widths == 1 ? 3 : 1;
            o.widths_given = widths == 1 ? 0 : 1;
            if (widths != 1) CGME_ask_session_custom_widths(&given);
            zy_tag_t sheet = NULL_TAG;
            if (int rc = zy::stdcgm::drawing_of_name(drawing, &sheet)) return rc;
            CGME_create_cgm(1, sheet, &o, nullptr, widths == 1 ? nullptr : &given, nullptr, nullptr, false,
                            file ? file : "");
            return 0;
        } catch (const TRX::Error::Exception& e) {
            zy::stdcgm::log_export_failure(e.askCode());
            throw;
        }
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6411(const char* file, char message[ZY_LEGACY_CGM_MESSAGE_SIZE]) {
    ZY_LEGACY_RESULT(zq6411, traced, init_test, handler, not_retiring) {
        if (!message) return zy::arg_code(2);
        message[0] = '\0';
        if (!file) return zy::arg_code(1);
        FSPEC spec;
        int status = 0;
        if (!FSPEC_set(&spec, file)) {
            status = -4;  // the file layer's "no file specification"
        } else {
            const int type = zy::stdcgm::kMetafileType;
            fm1500(&spec, &type, &status);
            if (status == 1) status = -1;
        }
        if (status < 0) {
            // The file layer's text, cut to the buffer the header states.
            if (char* text = CFI_get_error_text(status)) {
                const size_t n = strnlen(text, ZY_LEGACY_CGM_MESSAGE_SIZE - 1);
                std::memcpy(message, text, n);
                message[n] = '\0';
                SM_free(text);
            }
            return status;
        }
        const CGMI_interface_s* cgmi = CGMI_get_interface();
        CGMI_options_s options;
        cgmi->init_options(&options);
        std::string unread;
        cgmi->import(file, &options, &unread);
        // The importer's news: the elements it did not read, cut to the
        // buffer the header states.
        const size_t n = std::min(unread.size(), size_t(ZY_LEGACY_CGM_MESSAGE_SIZE - 1));
        std::memcpy(message, unread.data(), n);
        message[n] = '\0';
        return status;
    } ZY_LEGACY_END;
}
