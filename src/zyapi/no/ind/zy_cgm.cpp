// Graphics metafiles: the export's settings, the export, the import and the
// export's callbacks, over the host's metafile service (host/cgm/).  Every
// export of this file has no trace hooks (ZY_NO_WRAPPER): the
// initialisation check, its own checks, the host calls and the handler
// (the settings exports through zy::cgm::ask_record and set_record).
#include "zy_cgm.h"

#include "host/cgm/cgm.h"
#include "host/cgm/cgm_service.h"
#include "host/part/part.h"
#include "host/part/part_export.h"
#include "host/assy/assy.h"
#include "host/display/display.h"
#include "zy_cgm_internal.h"
#include "zy_frame.h"

namespace zy::cgm {

void map_from(const ZY_CGM_custom_colors_s& in, CGM_custom_colors_s* out) {
    for (int n = 0; n < 217; ++n)
        for (int k = 0; k < 3; ++k) out->rgb[n][k] = in.rgb[n][k];
}
void map_to(const CGM_custom_colors_s& in, ZY_CGM_custom_colors_s* out) {
    for (int n = 0; n < 217; ++n)
        for (int k = 0; k < 3; ++k) out->rgb[n][k] = in.rgb[n][k];
}
void map_from(const ZY_CGM_custom_widths_s& in, CGME_custom_widths_s* out) {
    out->units = in.units;
    for (int i = 0; i < 3; ++i) out->widths[i] = in.widths[i];
}
void map_to(const CGME_custom_widths_s& in, ZY_CGM_custom_widths_s* out) {
    out->units = in.units;
    for (int i = 0; i < 3; ++i) out->widths[i] = in.widths[i];
}
void map_from(const ZY_CGM_export_options_s& in, CGM_options_s* out) {
    out->reason = static_cast<int>(in.reason);
    out->color_mode = in.color_mode;
    out->width_mode = in.width_mode;
}
void map_to(const CGM_options_s& in, ZY_CGM_export_options_s* out) {
    out->reason = static_cast<ZY_CGM_export_reason_t>(in.reason);
    out->color_mode = in.color_mode;
    out->width_mode = in.width_mode;
}

}  // namespace zy::cgm

using namespace zy::cgm;

namespace {

constexpr int kCgmBadFilename = 1105049;   // "The specified filename is invalid."
constexpr int kCgmNotDisplayed = 1105042;  // "There is no displayed part ..."

}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_ask_default_custom_colors(ZY_CGM_custom_colors_p_t colors) {
    ZY_CLAIM("ZY_CGM_ask_default_custom_colors");
    return ask_record(nullptr, colors, CGME_ask_default_custom_colors);
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_ask_session_custom_colors(ZY_CGM_custom_colors_p_t colors) {
    ZY_CLAIM("ZY_CGM_ask_session_custom_colors");
    return ask_record(nullptr, colors, CGME_ask_session_custom_colors);
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_set_session_custom_colors(ZY_CGM_custom_colors_p_t colors) {
    ZY_CLAIM("ZY_CGM_set_session_custom_colors");
    return set_record(nullptr, colors, CGME_validate_custom_colors, CGME_set_session_custom_colors);
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_ask_default_custom_widths(ZY_CGM_custom_widths_p_t widths) {
    ZY_CLAIM("ZY_CGM_ask_default_custom_widths");
    return ask_record(nullptr, widths, CGME_ask_default_custom_widths);
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_ask_session_custom_widths(ZY_CGM_custom_widths_p_t widths) {
    ZY_CLAIM("ZY_CGM_ask_session_custom_widths");
    return ask_record(nullptr, widths, CGME_ask_session_custom_widths);
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_set_session_custom_widths(ZY_CGM_custom_widths_p_t widths) {
    ZY_CLAIM("ZY_CGM_set_session_custom_widths");
    return set_record(nullptr, widths, CGME_validate_custom_widths, CGME_set_session_custom_widths);
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_ask_default_export_options(ZY_CGM_export_options_p_t options) {
    ZY_CLAIM("ZY_CGM_ask_default_export_options");
    return ask_record(nullptr, options, CGME_ask_default_options);
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_ask_session_export_options(ZY_CGM_export_options_p_t options) {
    ZY_CLAIM("ZY_CGM_ask_session_export_options");
    return ask_record(nullptr, options, CGME_ask_session_options);
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_set_session_export_options(ZY_CGM_export_options_p_t options) {
    ZY_CLAIM("ZY_CGM_set_session_export_options");
    return set_record(nullptr, options, CGME_validate_options, CGME_set_session_options);
}

// The name check comes before the initialisation check.  The first four
// steps' host exceptions are caught here as the later ones are: none
// reaches the caller.
ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_export_cgm(zy_tag_t object, ZY_CGM_export_options_p_t options,
                                               const char* filename) {
    ::zy::TraceScope zy_claim_("ZY_CGM_export_cgm", false);
    try {
        if (!CGME_is_filename_valid(filename)) return kCgmBadFilename;
        // The host's export permission of the object's part (the displayed
        // part for NULL_TAG).
        PART_SIL_allowed_access_check(object, "ZY_CGM_export_cgm", "File -> Export -> CGM", "QV_IP_menu_export_cgm");
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
    ZY_CHECK_INIT();
    ZY_TRY {
        if (object != NULL_TAG && !PART_is_displayed(PART_ask_part_of_object(object))) return kCgmNotDisplayed;
        CGM_options_s host{};
        int reason = ZY_CGM_EXPORT_REASON_FILE;
        if (options) {
            map_from(*options, &host);
            CGME_validate_options(host);
            reason = host.reason;
        }
        CGME_export_cgm(reason, object, options ? &host : nullptr, true, filename);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_init_import_options(ZY_CGM_import_options_p_t options) {
    ::zy::TraceScope zy_claim_("ZY_CGM_init_import_options", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 1);
    ZY_TRY {
        CGMI_options_s h;
        CGMI_init_options(&h);
        options->picture = h.picture;
        options->sheet = h.sheet;
        options->scale = h.scale;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_CGM_import_cgm(const char* filename, ZY_CGM_import_options_p_t options) {
    ::zy::TraceScope zy_claim_("ZY_CGM_import_cgm", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!CGME_is_filename_valid(filename)) return kCgmBadFilename;
        CGMI_options_s h;
        CGMI_init_options(&h);
        if (options) {
            h.picture = options->picture;
            h.sheet = options->sheet;
            h.scale = options->scale;
            CGMI_validate_options(h);
        }
        std::string unread;
        CGMI_import(filename, &h, &unread);
        return unread.empty() ? 0 : CGM_WARN_not_read;
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_CGM_register_callbacks(ZY_CGM_begin_export_fn_t begin, ZY_CGM_picture_fn_t picture,
                                                       ZY_CGM_end_export_fn_t end) {
    ZY_CLAIM("ZY_CGM_register_callbacks");
    ZY_CHECK_INIT();
    ZY_TRY {
        CGME_register_callbacks({begin, picture, end});
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_CGM_unregister_callbacks(ZY_CGM_begin_export_fn_t begin, ZY_CGM_picture_fn_t picture,
                                                         ZY_CGM_end_export_fn_t end) {
    ZY_CLAIM("ZY_CGM_unregister_callbacks");
    ZY_CHECK_INIT();
    ZY_TRY {
        CGME_unregister_callbacks({begin, picture, end});
        return 0;
    }
    ZY_CATCH;
}
