// The surface analysis display: the session's record read into the public
// record and written back, with only the refreshes the changed fields call for.
#include <cmath>
#include <cstring>

#include "host/display/settings.h"
#include "host/display/view_vis.h"
#include "host/part/part.h"
#include "host/rtenv/rtenv.h"
#include "zy_disp.h"
#include "zy_frame.h"

namespace {

constexpr int srfanl_code_reflection = 1390005;  // the device cannot show reflection lines
constexpr int srfanl_code_contour = 1390006;     // the device cannot show the texture display
constexpr double srfanl_zero = 1e-10;
constexpr int srfanl_reflection_form = 2;  // third int of the tenth group
constexpr int srfanl_texture_display = 3;
constexpr int srfanl_own_tolerances = 5;

bool srfanl_zero_values(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(v[i]) <= srfanl_zero)) return false;
    return true;
}
bool srfanl_differ(double a, double b) { return !(std::fabs(a - b) <= srfanl_zero); }
bool srfanl_differ(const double* a, const double* b, int n) {
    for (int i = 0; i < n; ++i)
        if (srfanl_differ(a[i], b[i])) return true;
    return false;
}
bool srfanl_in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The device can show what needs texture mapping (always in an external program).
bool srfanl_device_can_map() { return RTENV_ask_env() == RTENV_external || DSS_DVC_is_texture_mapping(); }

// Checks of the caller's record against the session's; 0 or the code.
int srfanl_check(const ZY_DISP_srfanl_params_t& p, const SRFANL_data_s& h) {
    const bool reflection = p.display_settings.groups[8].flags[2] == srfanl_reflection_form;
    if (reflection) {
        if (p.display_type != h.display_type && !srfanl_device_can_map()) return srfanl_code_reflection;
    } else {
        if (p.display_type == srfanl_texture_display && h.display_type != srfanl_texture_display &&
            !srfanl_device_can_map())
            return srfanl_code_contour;
        if (srfanl_zero_values(p.plane + 3, 3) || srfanl_zero_values(p.vector, 3)) return ZY_ERR_ARG_1;
    }
    const bool ok = p.base_value >= 0 && srfanl_in(p.analysis_type, 0, 11) &&
                    srfanl_in(p.tolerance_setting, 0, 5) && srfanl_in(p.option_4, 0, 2) &&
                    srfanl_in(p.option_3, 0, 2) && srfanl_in(p.option_9, 0, 32) && srfanl_in(p.option_2, 1, 256) &&
                    srfanl_in(p.display_type, 0, 3) && srfanl_in(p.option_1, 0, 15) &&
                    srfanl_in(p.option_5, 0, 100) && srfanl_in(p.option_6, 0, 2) &&
                    (p.option_6 == 2 ? srfanl_in(p.option_7, -90, 90) : srfanl_in(p.option_7, -128, 128)) &&
                    srfanl_in(p.option_8, 0, 1);
    if (!ok) return ZY_ERR_ARG_1;
    // A text that does not end within its bytes would be read past them.
    if (!std::memchr(p.text_setting, '\0', sizeof p.text_setting)) return ZY_ERR_ARG_1;
    if (p.tolerance_setting == srfanl_own_tolerances) {
        const double* t = p.tolerances;
        if (!(t[0] >= 0 && t[1] >= 0 && t[2] >= 0 && t[2] <= 360 && t[3] >= 0)) return ZY_ERR_ARG_1;
    }
    const ZY_DISP_srfanl_display_settings_t& d = p.display_settings;
    for (int g = 0; g < 9; ++g) {
        const int* f = g == 0 ? d.group_1.flags : d.groups[g - 1].flags;
        if (!srfanl_in(f[2], 0, 3)) return ZY_ERR_ARG_1;
    }
    for (int g = 0; g < 10; ++g) {
        const int* f = g == 0 ? d.group_1.flags : d.groups[g - 1].flags;
        if (!srfanl_in(f[0], 0, 1)) return ZY_ERR_ARG_1;
    }
    for (int g = 0; g < 10; ++g) {
        const int* f = g == 0 ? d.group_1.flags : d.groups[g - 1].flags;
        if (!srfanl_in(f[1], 0, 2)) return ZY_ERR_ARG_1;
    }
    return 0;
}

void srfanl_to_public(const SRFANL_data_s& h, ZY_DISP_srfanl_params_t* p) {
    p->base_value = h.base_value;
    SRFANL_get_plane_by_type(&h, p->plane);
    SRFANL_get_vector_by_type(&h, p->vector);
    if (srfanl_zero_values(p->plane, 6)) p->plane[5] = 1;
    if (srfanl_zero_values(p->vector, 3)) p->vector[2] = 1;
    p->mapping_value_1 = h.mapping_value_1;
    p->mapping_value_2 = h.mapping_value_2;
    std::memcpy(p->tolerances, h.tolerances, sizeof p->tolerances);
    p->analysis_type = h.analysis_type;
    p->tolerance_setting = h.tolerance_setting;
    int* opts[9] = {&p->option_1, &p->option_2, &p->option_3, &p->option_4, &p->option_5,
                    &p->option_6, &p->option_7, &p->option_8, &p->option_9};
    for (int i = 0; i < 9; ++i) *opts[i] = h.options[i];
    std::memcpy(p->text_setting, h.text_setting, sizeof p->text_setting);
    p->display_type = h.display_type;
    std::memcpy(p->display_settings.group_1.flags, h.groups[0].flags, sizeof h.groups[0].flags);
    for (int g = 1; g < SRFANL_groups; ++g) {
        std::memcpy(p->display_settings.groups[g - 1].values, h.groups[g].values, sizeof h.groups[g].values);
        std::memcpy(p->display_settings.groups[g - 1].flags, h.groups[g].flags, sizeof h.groups[g].flags);
    }
}

}  // namespace

ZY_API(cpe) int ZY_DISP_ask_srfanl_params(ZY_DISP_srfanl_params_p_t params) {
    ZY_TRACE("ZY_DISP_ask_srfanl_params");
    ZY_CHECK_INIT();
    if (CONTEXT_ask_root_part() == NULL_TAG) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        SRFANL_data_s h;
        SRFANL_read_rec(&h);
        srfanl_to_public(h, params);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_set_srfanl_params(ZY_DISP_srfanl_params_p_t params) {
    ZY_TRACE("ZY_DISP_set_srfanl_params");
    ZY_CHECK_INIT();
    if (CONTEXT_ask_root_part() == NULL_TAG) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        ZY_DISP_srfanl_params_t& p = *params;
        SRFANL_data_s h;
        SRFANL_read_rec(&h);
        if (int code = srfanl_check(p, h)) return code;
        if (p.tolerance_setting != srfanl_own_tolerances) DISPLAY_get_analysis_tol(p.tolerance_setting, p.tolerances);

        // What changed, against the slots the record is written into.
        const double* h_plane = p.analysis_type == 7 ? h.plane7 : h.plane;
        const double* h_vector = p.analysis_type == 6 ? h.vector6 : h.vector;
        const bool regenerate = p.display_type != h.display_type || p.analysis_type != h.analysis_type ||
                                p.tolerance_setting != h.tolerance_setting ||
                                srfanl_differ(p.vector, h_vector, 3) || srfanl_differ(p.plane, h_plane, 6);
        const int p_opts[9] = {p.option_1, p.option_2, p.option_3, p.option_4, p.option_5,
                               p.option_6, p.option_7, p.option_8, p.option_9};
        bool attributes = p.display_type != h.display_type || srfanl_differ(p.base_value, h.base_value) ||
                          std::strcmp(p.text_setting, h.text_setting) != 0;
        for (int i = 0; i < 9; ++i) attributes = attributes || p_opts[i] != h.options[i];
        const bool mappings =
            srfanl_differ(p.mapping_value_1, h.mapping_value_1) || srfanl_differ(p.mapping_value_2, h.mapping_value_2);

        h.base_value = p.base_value;
        std::memcpy(p.analysis_type == 7 ? h.plane7 : h.plane, p.plane, sizeof p.plane);
        std::memcpy(p.analysis_type == 6 ? h.vector6 : h.vector, p.vector, sizeof p.vector);
        h.mapping_value_1 = p.mapping_value_1;
        h.mapping_value_2 = p.mapping_value_2;
        std::memcpy(h.tolerances, p.tolerances, sizeof h.tolerances);
        h.analysis_type = p.analysis_type;
        h.tolerance_setting = p.tolerance_setting;
        for (int i = 0; i < 9; ++i) h.options[i] = p_opts[i];
        std::strcpy(h.text_setting, p.text_setting);
        h.display_type = p.display_type;
        std::memcpy(h.groups[0].flags, p.display_settings.group_1.flags, sizeof h.groups[0].flags);
        for (int g = 1; g < SRFANL_groups; ++g) {
            std::memcpy(h.groups[g].values, p.display_settings.groups[g - 1].values, sizeof h.groups[g].values);
            std::memcpy(h.groups[g].flags, p.display_settings.groups[g - 1].flags, sizeof h.groups[g].flags);
        }
        SRFANL_write_rec(&h);

        if (regenerate) DSS_SRF_regen_all_anal_faces();
        if (attributes) DSS_SRF_update_display_atts();
        if (mappings && !regenerate) DSS_SRF_update_mappings();
        return 0;
    }
    ZY_CATCH;
}
