// The session's plotting settings (plot_settings.h).
#include "host/plot/plot_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/error/error.h"
#include "host/reset.h"

namespace {

CGM_custom_colors_s settings_default_colors() {
    CGM_custom_colors_s c{};
    c.rgb[0][0] = c.rgb[0][1] = c.rgb[0][2] = 1.0;  // the paper
    for (int n = 1; n < 217; ++n) {
        const int k = n - 1;
        c.rgb[n][0] = (k / 36) / 5.0;
        c.rgb[n][1] = (k / 6 % 6) / 5.0;
        c.rgb[n][2] = (k % 6) / 5.0;
    }
    return c;
}

CGME_custom_widths_s settings_default_widths() { return {PLOT_units_mm, {0.13, 0.25, 0.5}}; }
CGM_options_s settings_default_options() { return {1, 1, 1}; }

struct SettingsSession {
    CGM_custom_colors_s colors = settings_default_colors();
    CGME_custom_widths_s widths = settings_default_widths();
    CGM_options_s options = settings_default_options();
};
SettingsSession& settings_session() {
    static SettingsSession s;
    return s;
}

const HOST_reset_registration settings_registration{{"plot settings", HOST_RESET_service, nullptr, [] { settings_session() = SettingsSession(); }}};

[[noreturn]] void settings_refuse(int line, const char* what) { ERROR_raise("plot_settings", line, PLOT_ERR_option, "%s", what); }

}  // namespace

void CGME_ask_default_custom_colors(CGM_custom_colors_s* colors) { *colors = settings_default_colors(); }
void CGME_ask_session_custom_colors(CGM_custom_colors_s* colors) { *colors = settings_session().colors; }
void CGME_set_session_custom_colors(const CGM_custom_colors_s& colors) { settings_session().colors = colors; }
void CGME_validate_custom_colors(const CGM_custom_colors_s& colors) {
    for (const auto& c : colors.rgb)
        for (double v : c)
            if (!std::isfinite(v) || v < 0 || v > 1) settings_refuse(__LINE__, "a colour component outside 0 to 1");
}

void CGME_ask_default_custom_widths(CGME_custom_widths_s* widths) { *widths = settings_default_widths(); }
void CGME_ask_session_custom_widths(CGME_custom_widths_s* widths) { *widths = settings_session().widths; }
void CGME_set_session_custom_widths(const CGME_custom_widths_s& widths) { settings_session().widths = widths; }
void CGME_validate_custom_widths(const CGME_custom_widths_s& widths) {
    if (widths.units != PLOT_units_mm && widths.units != PLOT_units_inch) settings_refuse(__LINE__, "width units neither 1 nor 2");
    const double mm = widths.units == PLOT_units_inch ? 25.4 : 1.0;
    for (double w : widths.widths)
        if (!std::isfinite(w) || !(w > 0) || w * mm > PLOT_max_width_mm) settings_refuse(__LINE__, "a width out of range");
}
void CGME_convert_custom_widths(int part_units, CGME_custom_widths_s* widths) {
    const int to = part_units == 1 ? PLOT_units_inch : PLOT_units_mm;
    if (widths->units == to) return;
    const double f = to == PLOT_units_inch ? 1.0 / 25.4 : 25.4;
    for (double& w : widths->widths) w *= f;
    widths->units = to;
}

void CGME_ask_default_options(CGM_options_s* options) { *options = settings_default_options(); }
void CGME_ask_session_options(CGM_options_s* options) { *options = settings_session().options; }
void CGME_set_session_options(const CGM_options_s& options) { settings_session().options = options; }
void CGME_validate_options(const CGM_options_s& options) {
    if (options.reason < 1 || options.reason > 2) settings_refuse(__LINE__, "an export reason neither 1 nor 2");
    if (options.color_mode < 1 || options.color_mode > 3) settings_refuse(__LINE__, "a colour mode outside 1 to 3");
    if (options.width_mode < 1 || options.width_mode > 3) settings_refuse(__LINE__, "a width mode outside 1 to 3");
}

PLOT_tables_s PLOT_tables_for(const CGM_options_s& options, const CGM_custom_colors_s& colors,
                              const CGME_custom_widths_s& widths) {
    PLOT_tables_s t = PLOT_default_tables();
    if (options.color_mode == 2) {
        for (int n = 0; n < 217; ++n)
            for (int k = 0; k < 3; ++k)
                t.rgb[n][k] = static_cast<uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, colors.rgb[n][k])) * 255));
    } else if (options.color_mode == 3 || options.color_mode == 0) {
        for (int n = 1; n < 217; ++n) std::memset(t.rgb[n], 0, 3);
        std::memset(t.rgb[0], 255, 3);
    }
    if (options.width_mode == 2 || options.widths_given == 1) {
        const double mm = widths.units == PLOT_units_inch ? 25.4 : 1.0;
        for (int i = 0; i < PLOT_width_count; ++i) t.widths[i] = widths.widths[i] * mm;
    } else if (options.width_mode == 3) {
        for (int i = 1; i < PLOT_width_count; ++i) t.widths[i] = t.widths[0];
    }
    return t;
}

void PLOT_apply_size_rule(const CGM_options_s& options, PLOT_display_list_s& list) {
    double k = 1, page[2] = {list.width, list.height};
    if (options.size_rule == CGM_size_rule_scale) {
        k = options.scale;
        page[0] = list.width * k;
        page[1] = list.height * k;
    } else if (options.size_rule == CGM_size_rule_size) {
        if (!(options.size[0] > 0 && options.size[1] > 0 && std::isfinite(options.size[0]) &&
              std::isfinite(options.size[1])))
            ERROR_raise("plot_settings", __LINE__, PLOT_ERR_scale, "a picture size not above 0");
        k = list.width > 0 && list.height > 0 ? std::min(options.size[0] / list.width, options.size[1] / list.height)
                                              : 1.0;
        page[0] = options.size[0];
        page[1] = options.size[1];
    } else {
        return;
    }
    if (!std::isfinite(k) || !(k > 0) || !std::isfinite(page[0]) || !std::isfinite(page[1]))
        ERROR_raise("plot_settings", __LINE__, PLOT_ERR_scale, "a picture scale not above 0");
    const double dx = (page[0] - list.width * k) / 2, dy = (page[1] - list.height * k) / 2;
    for (PLOT_item_s& it : list.items) {
        for (size_t i = 0; i + 1 < it.points.size(); i += 2) {
            it.points[i] = it.points[i] * k + dx;
            it.points[i + 1] = it.points[i + 1] * k + dy;
        }
        it.center[0] = it.center[0] * k + dx;
        it.center[1] = it.center[1] * k + dy;
        it.radius *= k;
        it.position[0] = it.position[0] * k + dx;
        it.position[1] = it.position[1] * k + dy;
        it.height *= k;
    }
    list.width = page[0];
    list.height = page[1];
}
