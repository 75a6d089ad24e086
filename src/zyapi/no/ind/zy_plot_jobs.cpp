// Plot jobs, banners, printing, printers, printer groups and the plot
// layout, over the host's plotting service (host/plot/plot_jobs.h).  The
// common frame; ZY_PLOT_print_file, ZY_PLOT_ask_printer_groups and
// ZY_PLOT_set_printer_group have no trace hooks.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/cgm/cgm.h"
#include "host/cgm/cgm_service.h"
#include "host/display/display.h"
#include "host/fs/replace_file.h"
#include "host/plot/plot_jobs.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_plot.h"

namespace {

constexpr int kJobsNotDisplayed = 1105042;
constexpr int kJobsBadFilename = 1105049;

bool plot_displayed_or_none(zy_tag_t sheet) { return sheet == NULL_TAG || PART_is_displayed(PART_ask_part_of_object(sheet)); }

// A job's banner: the session's for the sheet, and when the caller gives
// one, its message and mode for this job alone.  The session's banner mode
// (option 6) and every string are restored and released on every way out.
class PlotJobBanner {
public:
    explicit PlotJobBanner(const ZY_PLOT_banner_options_s* override) {
        PLOT_ask_current_banner_options(&banner_);
        if (override) {
            SM_free(banner_.message);
            banner_.message = SM_string_copy(override->message ? override->message : "");
            kept_ = PLOT_OPT_ask_int_current_value(6);
            restore_ = true;
            PLOT_set_current_banner_mode(override->show_banner);
            banner_.show = override->show_banner;
        }
    }
    ~PlotJobBanner() {
        if (restore_) PLOT_OPT_set_int_current_value(6, kept_);
        SM_free(banner_.message);
    }
    PlotJobBanner(const PlotJobBanner&) = delete;
    PlotJobBanner& operator=(const PlotJobBanner&) = delete;
    const PLOT_banner_options_s* get() const { return &banner_; }

private:
    PLOT_banner_options_s banner_{false, nullptr};
    int kept_ = 0;
    bool restore_ = false;
};

// The default printer and profile, asked for every time.
struct PlotDefaults {
    std::string printer, profile;
    PlotDefaults() { SDI_default_printer_and_profile(&printer, &profile); }
};

ZY_PLOT_job_options_t plot_options_or_session(const ZY_PLOT_job_options_t* options) {
    ZY_PLOT_job_options_t o;
    if (options) o = *options;
    else PLOT_ask_current_job_options(&o);
    return o;
}

char** plot_string_array(const std::vector<std::string>& names) {
    if (names.empty()) return nullptr;
    auto** out = static_cast<char**>(SM_alloc(sizeof(char*) * names.size()));
    for (size_t i = 0; i < names.size(); ++i) out[i] = SM_string_copy(names[i].c_str());
    return out;
}

void plot_write_plot(const std::string& file, const PLOT_display_list_s& page, const char* job_name) {
    const int rc = FS_replace_file(file, PLOT_render({page}, PLOT_format_cgm, job_name ? job_name : page.name));
    if (rc != 0) ERROR_raise("zy_plot_jobs", __LINE__, rc, "%s cannot be written", file.c_str());
}

}  // namespace

// --- Jobs ---------------------------------------------------------------------------

ZY_API(cp) int ZY_PLOT_ask_default_job_options(ZY_PLOT_job_options_p_t options) {
    ZY_TRACE("ZY_PLOT_ask_default_job_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 1);
    ZY_TRY {
        PLOT_ask_default_job_options(options);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_ask_session_job_options(ZY_PLOT_job_options_p_t options) {
    ZY_TRACE("ZY_PLOT_ask_session_job_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 1);
    ZY_TRY {
        PLOT_ask_current_job_options(options);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_set_session_job_options(ZY_PLOT_job_options_p_t options) {
    ZY_TRACE("ZY_PLOT_set_session_job_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 1);
    ZY_TRY {
        PLOT_set_current_job_options(options);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_ask_default_job_name(zy_tag_t sheet, char** job_name) {
    ZY_TRACE("ZY_PLOT_ask_default_job_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(job_name != nullptr, 2);
    *job_name = nullptr;
    ZY_TRY {
        if (!plot_displayed_or_none(sheet)) return kJobsNotDisplayed;
        *job_name = PLOT_ask_default_job_name_with_sheet(sheet);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_ask_default_banner_options(ZY_PLOT_banner_options_p_t banner) {
    ZY_TRACE("ZY_PLOT_ask_default_banner_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(banner != nullptr, 1);
    ZY_TRY {
        banner->message = PLOT_ask_default_banner_message();
        banner->show_banner = PLOT_ask_default_banner_mode();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_ask_session_banner_options(ZY_PLOT_banner_options_p_t banner) {
    ZY_TRACE("ZY_PLOT_ask_session_banner_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(banner != nullptr, 1);
    ZY_TRY {
        banner->message = PLOT_ask_current_banner_message();
        banner->show_banner = PLOT_ask_current_banner_mode();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_set_session_banner_options(ZY_PLOT_banner_options_p_t banner) {
    ZY_TRACE("ZY_PLOT_set_session_banner_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(banner != nullptr, 1);
    ZY_TRY {
        PLOT_set_current_banner_message(banner->message);
        PLOT_set_current_banner_mode(banner->show_banner);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_print(zy_tag_t sheet, ZY_PLOT_job_options_p_t options, const char* job_name,
                             ZY_PLOT_banner_options_p_t banner, const char* printer, const char* profile, int copies) {
    ZY_TRACE("ZY_PLOT_print");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(job_name != nullptr, 3);
    ZY_TRY {
        if (!plot_displayed_or_none(sheet)) return kJobsNotDisplayed;
        const ZY_PLOT_job_options_t o = plot_options_or_session(options);
        PlotJobBanner b(banner);
        const PlotDefaults d;
        PLOT_print_pages({PLOT_job_display_list(sheet, &o, b.get())}, job_name,
                         printer ? printer : d.printer.c_str(), profile ? profile : d.profile.c_str(), copies);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_PLOT_print_file(const char* filename, const char* printer, const char* profile,
                                                int copies) {
    ZY_CLAIM("ZY_PLOT_print_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(filename != nullptr, 1);
    ZY_TRY {
        const PlotDefaults d;
        PLOT_print_file(filename, printer ? printer : d.printer.c_str(), profile ? profile : d.profile.c_str(), copies);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_save_cgm(zy_tag_t sheet, ZY_PLOT_job_options_p_t options, const char* job_name,
                                ZY_PLOT_banner_options_p_t banner, const char* cgm_name) {
    ZY_TRACE("ZY_PLOT_save_cgm");
    try {
        if (!CGME_is_filename_valid(cgm_name)) return kJobsBadFilename;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!plot_displayed_or_none(sheet)) return kJobsNotDisplayed;
        const ZY_PLOT_job_options_t o = plot_options_or_session(options);
        PlotJobBanner b(banner);
        plot_write_plot(cgm_name, PLOT_job_display_list(sheet, &o, b.get()), job_name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_convert_file(const char* input, ZY_PLOT_format_t format, const char* output) {
    ZY_TRACE("ZY_PLOT_convert_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(input != nullptr, 1);
    ZY_CHECK_ARG(output != nullptr, 3);
    ZY_TRY {
        return PLOT_convert_file(input, static_cast<int>(format), output).empty() ? 0 : CGM_WARN_not_read;
    }
    ZY_CATCH;
}

// --- Printers ------------------------------------------------------------------------

ZY_API(cp) int ZY_PLOT_ask_printer_names(int* count, char*** names) {
    ZY_TRACE("ZY_PLOT_ask_printer_names");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_CHECK_ARG(names != nullptr, 2);
    *count = 0;
    *names = nullptr;
    ZY_TRY {
        const std::vector<std::string> all = SDI_printer_names();
        *names = plot_string_array(all);
        *count = static_cast<int>(all.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_ask_profile_names(const char* printer, int* count, char*** names) {
    ZY_TRACE("ZY_PLOT_ask_profile_names");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(names != nullptr, 3);
    *count = 0;
    *names = nullptr;
    ZY_TRY {
        const std::vector<std::string> all = SDI_profile_names(printer);
        *names = plot_string_array(all);
        *count = static_cast<int>(all.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_ask_default_printer_and_profile(char** printer, char** profile) {
    ZY_TRACE("ZY_PLOT_ask_default_printer_and_profile");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(printer != nullptr, 1);
    ZY_CHECK_ARG(profile != nullptr, 2);
    *printer = *profile = nullptr;
    ZY_TRY {
        const PlotDefaults d;
        *printer = SM_string_copy(d.printer.c_str());
        *profile = SM_string_copy(d.profile.c_str());
        return 0;
    }
    ZY_CATCH;
}

// Each field is copied at most its size less one and terminated.
ZY_API(cp) ZY_NO_WRAPPER int ZY_PLOT_ask_printer_groups(int* count, ZY_PLOT_printer_group_p_t* groups) {
    ::zy::TraceScope zy_claim_("ZY_PLOT_ask_printer_groups", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 1);
    *count = 0;
    if (groups) *groups = nullptr;
    ZY_TRY {
        const std::vector<PLOT_printer_group_s> all = PLOT_ask_printer_groups();
        *count = static_cast<int>(all.size());
        if (all.empty() || !groups) return 0;
        auto* out = static_cast<ZY_PLOT_printer_group_t*>(SM_alloc_persistent(sizeof(ZY_PLOT_printer_group_t) * all.size()));
        std::memset(out, 0, sizeof(ZY_PLOT_printer_group_t) * all.size());
        auto copy = [](char* field, size_t size, const std::string& s) {
            const size_t n = std::min(s.size(), size - 1);
            std::memcpy(field, s.data(), n);
            field[n] = '\0';
        };
        for (size_t i = 0; i < all.size(); ++i) {
            copy(out[i].config_1, sizeof out[i].config_1, all[i].definitions);
            copy(out[i].config_2, sizeof out[i].config_2, all[i].profiles);
            copy(out[i].config_3, sizeof out[i].config_3, all[i].spool);
            copy(out[i].config_4, sizeof out[i].config_4, all[i].description);
        }
        *groups = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_PLOT_set_printer_group(const char* definitions, const char* profiles,
                                                       const char* spool) {
    ::zy::TraceScope zy_claim_("ZY_PLOT_set_printer_group", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(definitions != nullptr, 1);
    ZY_TRY {
        const char* p = profiles ? profiles : definitions;
        const char* s = spool ? spool : definitions;
        if (const int rc = SDI_validate_config_dirs(definitions, p, s)) return rc;
        return PLOT_set_printer_group(definitions, p, s);
    }
    ZY_CATCH;
}

// --- The layout -----------------------------------------------------------------------

ZY_API(cp) int ZY_PLOT_add_job_to_plot_layout(zy_tag_t sheet, ZY_PLOT_job_options_p_t options, const char* job_name,
                                              ZY_PLOT_units_t units, double position[2], ZY_PLOT_rotation_t rotation,
                                              double scale, ZY_PLOT_extents_p_t extents) {
    ZY_TRACE("ZY_PLOT_add_job_to_plot_layout");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(position != nullptr, 5);
    const double point[3] = {position[0], position[1], 1.0};
    ZY_TRY {
        const PLOT_vdc_box_s area = PLOT_ask_plot_area(sheet);
        const ZY_PLOT_job_options_t o = plot_options_or_session(options);
        PLOT_vdc_box_s placed{};
        const int host_units = units == ZY_PLOT_INCHES ? 2 : 1;
        const int rc = PLOT_add_to_plot_layout(sheet, &o, job_name, area, host_units, point, static_cast<int>(rotation),
                                               scale, &placed);
        if (extents) {
            extents->x_min = placed.corner1[0];
            extents->x_max = placed.corner2[0];
            extents->y_min = placed.corner1[1];
            extents->y_max = placed.corner2[1];
            if (static_cast<int>(units) != placed.units) {
                const double f = units == ZY_PLOT_MILLIMETERS ? 25.4 : 0.03937007874015748;
                extents->x_min *= f, extents->x_max *= f, extents->y_min *= f, extents->y_max *= f;
            }
        }
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_ask_plot_layout_extents(ZY_PLOT_units_t units, ZY_PLOT_extents_p_t extents) {
    ZY_TRACE("ZY_PLOT_ask_plot_layout_extents");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(extents != nullptr, 2);
    ZY_TRY { return PLOT_ask_plot_layout_extents(units == ZY_PLOT_INCHES ? 2 : 1, extents); }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_save_cgm_for_plot_layout(const char* job_name, ZY_PLOT_banner_options_p_t banner,
                                                const char* cgm_name) {
    ZY_TRACE("ZY_PLOT_save_cgm_for_plot_layout");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!CGME_is_filename_valid(cgm_name)) return kJobsBadFilename;
        PlotJobBanner b(banner);
        plot_write_plot(cgm_name, PLOT_layout_page(b.get()), job_name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_print_plot_layout(const char* job_name, ZY_PLOT_banner_options_p_t banner, const char* printer,
                                         const char* profile, int copies) {
    ZY_TRACE("ZY_PLOT_print_plot_layout");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(job_name != nullptr, 1);
    ZY_TRY {
        if (!PLOT_layout_ask_has_plots()) return PLOT_ERR_empty_layout;
        PlotJobBanner b(banner);
        const PlotDefaults d;
        PLOT_print_pages({PLOT_layout_page(b.get())}, job_name, printer ? printer : d.printer.c_str(),
                         profile ? profile : d.profile.c_str(), copies);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PLOT_clear_plot_layout(void) {
    ZY_TRACE("ZY_PLOT_clear_plot_layout");
    ZY_CHECK_INIT();
    ZY_TRY {
        PLOT_layout_clear();
        return 0;
    }
    ZY_CATCH;
}
