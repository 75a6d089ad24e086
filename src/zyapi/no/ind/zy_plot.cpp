// Plotting: the colour and width tables of plots, over the host's plotting
// settings (host/plot/plot_settings.h) and sheet tables
// (host/plot/plot_tables.h).  Every export has the common frame; a null
// record or string that an export needs is its position's code.
#include "zy_plot.h"

#include <cstring>
#include <string>

#include "host/fs/fspec.h"
#include "host/plot/plot_tables.h"
#include "zy_cgm_internal.h"
#include "zy_frame.h"

using namespace zy::cgm;

namespace {

constexpr int kPlotNoSheetColors = 1130022;
constexpr int kPlotNoSheetWidths = 1130023;
constexpr int kPlotWdfRead = 1130024;
constexpr int kPlotWdfWrite = 1130025;
constexpr int kPlotCdfRead = 1130026;
constexpr int kPlotCdfWrite = 1130027;

// Whether a name fits the host's file specification (FSPEC).
bool plot_fits_spec(const char* name) {
    FSPEC spec;
    return name && FSPEC_set(&spec, name) && spec.count > 0;
}

}  // namespace

// --- Colours -------------------------------------------------------------------------

ZY_API(cp) int ZY_PLOT_ask_default_custom_colors(ZY_CGM_custom_colors_p_t colors) {
    ZY_CLAIM("ZY_PLOT_ask_default_custom_colors");
    return ask_record("ZY_PLOT_ask_default_custom_colors", colors, CGME_ask_default_custom_colors);
}

ZY_API(cp) int ZY_PLOT_ask_session_custom_colors(ZY_CGM_custom_colors_p_t colors) {
    ZY_CLAIM("ZY_PLOT_ask_session_custom_colors");
    return ask_record("ZY_PLOT_ask_session_custom_colors", colors, CGME_ask_session_custom_colors);
}

ZY_API(cp) int ZY_PLOT_set_session_custom_colors(ZY_CGM_custom_colors_p_t colors) {
    ZY_CLAIM("ZY_PLOT_set_session_custom_colors");
    return set_record("ZY_PLOT_set_session_custom_colors", colors, CGME_validate_custom_colors,
                      CGME_set_session_custom_colors);
}

ZY_API(cp) int ZY_PLOT_has_drawing_sheet_colors(zy_tag_t sheet, bool* has_colors) {
    ZY_TRACE("ZY_PLOT_has_drawing_sheet_colors");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(has_colors != nullptr, 2);
    ZY_TRY {
        *has_colors = PLOT_ask_has_drawing_sheet_colors(sheet);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_ask_drawing_sheet_colors(zy_tag_t sheet, ZY_CGM_custom_colors_p_t colors) {
    ZY_TRACE("ZY_PLOT_ask_drawing_sheet_colors");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(colors != nullptr, 2);
    ZY_TRY {
        CGM_custom_colors_s h;
        if (!PLOT_ask_drawing_sheet_colors(sheet, &h)) return kPlotNoSheetColors;
        map_to(h, colors);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_set_drawing_sheet_colors(zy_tag_t sheet, ZY_CGM_custom_colors_p_t colors) {
    ZY_TRACE("ZY_PLOT_set_drawing_sheet_colors");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(colors != nullptr, 2);
    ZY_TRY {
        CGM_custom_colors_s h;
        map_from(*colors, &h);
        CGME_validate_custom_colors(h);
        PLOT_set_drawing_sheet_colors(sheet, h);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_delete_drawing_sheet_colors(zy_tag_t sheet) {
    ZY_TRACE("ZY_PLOT_delete_drawing_sheet_colors");
    ZY_CHECK_INIT();
    ZY_TRY {
        PLOT_delete_drawing_sheet_colors(sheet);
        return 0;
    }
    ZY_CATCH;
}

// A name the file specification cannot hold is the reader's (or
// writer's) code, and nothing is copied.
ZY_API(cp) int ZY_PLOT_read_custom_colors_from_cdf(const char* cdf_name, ZY_CGM_custom_colors_p_t colors) {
    ZY_TRACE("ZY_PLOT_read_custom_colors_from_cdf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cdf_name != nullptr, 1);
    ZY_CHECK_ARG(colors != nullptr, 2);
    ZY_TRY {
        if (!plot_fits_spec(cdf_name)) return kPlotCdfRead;
        CGM_custom_colors_s h;
        const int rc = UICO_load_cdf(cdf_name, 217, &h, nullptr);
        if (rc < 0) return kPlotCdfRead;
        if (rc > 0) return rc;
        map_to(h, colors);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_write_custom_colors_to_cdf(const char* cdf_name, ZY_CGM_custom_colors_p_t colors) {
    ZY_TRACE("ZY_PLOT_write_custom_colors_to_cdf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cdf_name != nullptr, 1);
    ZY_CHECK_ARG(colors != nullptr, 2);
    ZY_TRY {
        if (!plot_fits_spec(cdf_name)) return kPlotCdfWrite;
        CGM_custom_colors_s h;
        map_from(*colors, &h);
        const int rc = COLOR_save_file(cdf_name, h);
        return rc < 0 ? kPlotCdfWrite : rc;
    }
    ZY_CATCH;
}

// --- Widths --------------------------------------------------------------------------

ZY_API(cp) int ZY_PLOT_ask_default_custom_widths(ZY_CGM_custom_widths_p_t widths) {
    ZY_CLAIM("ZY_PLOT_ask_default_custom_widths");
    return ask_record("ZY_PLOT_ask_default_custom_widths", widths, CGME_ask_default_custom_widths);
}

ZY_API(cp) int ZY_PLOT_ask_session_custom_widths(ZY_CGM_custom_widths_p_t widths) {
    ZY_CLAIM("ZY_PLOT_ask_session_custom_widths");
    return ask_record("ZY_PLOT_ask_session_custom_widths", widths, CGME_ask_session_custom_widths);
}

ZY_API(cp) int ZY_PLOT_set_session_custom_widths(ZY_CGM_custom_widths_p_t widths) {
    ZY_CLAIM("ZY_PLOT_set_session_custom_widths");
    return set_record("ZY_PLOT_set_session_custom_widths", widths, CGME_validate_custom_widths,
                      CGME_set_session_custom_widths);
}

ZY_API(cp) int ZY_PLOT_has_drawing_sheet_widths(zy_tag_t sheet, bool* has_widths) {
    ZY_TRACE("ZY_PLOT_has_drawing_sheet_widths");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(has_widths != nullptr, 2);
    ZY_TRY {
        *has_widths = PLOT_ask_has_drawing_sheet_widths(sheet);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_ask_drawing_sheet_widths(zy_tag_t sheet, ZY_CGM_custom_widths_p_t widths) {
    ZY_TRACE("ZY_PLOT_ask_drawing_sheet_widths");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(widths != nullptr, 2);
    ZY_TRY {
        CGME_custom_widths_s h;
        const bool has = PLOT_ask_drawing_sheet_widths(sheet, &h);
        map_to(h, widths);
        return has ? 0 : kPlotNoSheetWidths;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_set_drawing_sheet_widths(zy_tag_t sheet, ZY_CGM_custom_widths_p_t widths) {
    ZY_TRACE("ZY_PLOT_set_drawing_sheet_widths");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(widths != nullptr, 2);
    ZY_TRY {
        CGME_custom_widths_s h;
        map_from(*widths, &h);
        PLOT_set_drawing_sheet_widths(sheet, h);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_delete_drawing_sheet_widths(zy_tag_t sheet) {
    ZY_TRACE("ZY_PLOT_delete_drawing_sheet_widths");
    ZY_CHECK_INIT();
    ZY_TRY {
        PLOT_delete_drawing_sheet_widths(sheet);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_read_custom_widths_from_wdf(const char* wdf_name, ZY_CGM_custom_widths_p_t widths) {
    ZY_TRACE("ZY_PLOT_read_custom_widths_from_wdf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(wdf_name != nullptr, 1);
    ZY_CHECK_ARG(widths != nullptr, 2);
    ZY_TRY {
        if (!plot_fits_spec(wdf_name)) return kPlotWdfRead;
        CGME_custom_widths_s h;
        const int rc = CGME_read_wdf(wdf_name, &h, nullptr);
        if (rc > 0) return kPlotWdfRead;
        map_to(h, widths);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_write_custom_widths_to_wdf(const char* wdf_name, ZY_CGM_custom_widths_p_t widths) {
    ZY_TRACE("ZY_PLOT_write_custom_widths_to_wdf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(wdf_name != nullptr, 1);
    ZY_CHECK_ARG(widths != nullptr, 2);
    ZY_TRY {
        if (!plot_fits_spec(wdf_name)) return kPlotWdfWrite;
        CGME_custom_widths_s h;
        map_from(*widths, &h);
        const int rc = CGME_write_wdf(wdf_name, h);
        return rc < 0 ? kPlotWdfWrite : rc;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_convert_custom_widths(int units, ZY_CGM_custom_widths_p_t widths) {
    ZY_TRACE("ZY_PLOT_convert_custom_widths");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(widths != nullptr, 2);
    ZY_TRY {
        CGME_custom_widths_s h;
        map_from(*widths, &h);
        CGME_convert_custom_widths(units == 2 ? 1 : 0, &h);
        map_to(h, widths);
        return 0;
    }
    ZY_CATCH;
}
