// Display settings: the grid of each grid context, the work plane, the
// display of names, and the system display parameters.
#include <cmath>
#include <cstring>

#include "host/csys/csys.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/settings.h"
#include "host/part/part.h"
#include "host/session/session.h"
#include "zy_disp.h"
#include "zy_frame.h"

namespace {

constexpr int set_display_on = 2;
constexpr int set_legacy_bits_index = 1219;
constexpr int set_length_index[3] = {143, 144, 145};
constexpr int set_no_view_edge_color = 173;

bool set_color_ok(int c) { return c >= 1 && c <= 216; }
// A one-byte flag read as its byte (a caller may have stored any value).
bool set_bool_ok(const bool* b) {
    unsigned char byte = 0;
    std::memcpy(&byte, b, 1);
    return byte <= 1;
}

void set_grid_to_public(const SKEL_grid_s& h, ZY_DISP_grid_parameters_t* g) {
    g->show_grid = h.show_grid;
    g->snap_to_grid = h.snap_to_grid;
    g->show_major_lines = h.show_major_lines;
    g->grid_type = h.grid_type;
    g->non_square = h.non_square == 1 ? 1 : 0;
    g->show_labels = h.show_labels;
    g->auto_size = h.auto_size;
    g->isometric = h.isometric;
    g->major_spacing = h.major_spacing;
    g->minor_spacing = h.minor_spacing;
    g->color = h.color;
    g->major_color = h.major_color;
    g->line_font = h.line_font;
    g->major_line_font = h.major_line_font;
    g->lock_to_wcs = h.lock_to_wcs;
    g->radial_spacing = h.spacing[0];
    g->radial_divisions = h.divisions[0];
    g->radial_color = h.group_color[0];
    g->angular_spacing = h.spacing[1];
    g->angular_divisions = h.divisions[1];
    g->angular_color = h.group_color[1];
}

SKEL_grid_s set_grid_to_host(const ZY_DISP_grid_parameters_t* g) {
    SKEL_grid_s h{};
    h.show_grid = g->show_grid;
    h.snap_to_grid = g->snap_to_grid;
    h.show_major_lines = g->show_major_lines;
    h.grid_type = g->grid_type;
    h.non_square = g->non_square == 1 ? 1 : 0;
    h.show_labels = g->show_labels;
    h.auto_size = g->auto_size;
    h.isometric = g->isometric;
    h.major_spacing = g->major_spacing;
    h.minor_spacing = g->minor_spacing;
    h.color = g->color;
    h.major_color = g->major_color;
    h.line_font = g->line_font;
    h.major_line_font = g->major_line_font;
    h.lock_to_wcs = g->lock_to_wcs;
    h.spacing[0] = g->radial_spacing;
    h.divisions[0] = g->radial_divisions;
    h.group_color[0] = g->radial_color;
    h.spacing[1] = g->angular_spacing;
    h.divisions[1] = g->angular_divisions;
    h.group_color[1] = g->angular_color;
    return h;
}

bool set_valid_grid_context(int c) { return c >= 0 && c <= 3; }

}  // namespace

// --- Grid ------------------------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_DISP_activate_grid(int context) {
    ZY_TRACE("ZY_DISP_activate_grid");
    if (set_valid_grid_context(context)) SKELETON_GRID_activate_grid(context);
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_DISP_deactivate_grid(int context, bool flag) {
    ZY_TRACE("ZY_DISP_deactivate_grid");
    if (set_valid_grid_context(context)) SKELETON_GRID_deactivate_grid(context, flag);
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_DISP_ask_current_grid_context(void) {
    ZY_CLAIM("ZY_DISP_ask_current_grid_context");
    int c = SKELETON_GRID_ask_grid_current_product_context();
    return set_valid_grid_context(c) ? c : 4;
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_DISP_ask_grid_parameters(int context, ZY_DISP_grid_parameters_p_t grid) {
    ZY_TRACE("ZY_DISP_ask_grid_parameters");
    if (!grid) return;  // no record to fill
    SKEL_grid_s h{};
    SKELETON_GRID_ask_grid_parameters(set_valid_grid_context(context) ? context : 2, &h);
    set_grid_to_public(h, grid);
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_DISP_set_grid_parameters(int context, const ZY_DISP_grid_parameters_t* grid) {
    ZY_TRACE("ZY_DISP_set_grid_parameters");
    if (!grid || !set_valid_grid_context(context)) return;
    SKEL_grid_s h = set_grid_to_host(grid);
    SKELETON_GRID_set_grid_parameters(context, &h);
}

// --- Work plane ----------------------------------------------------------------------------

ZY_API(cpe) int ZY_DISP_ask_work_plane_emphasis(int* on) {
    ZY_TRACE("ZY_DISP_ask_work_plane_emphasis");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(on != nullptr, 1);
    *on = DISPLAY_ask_work_plane_emphasis() ? 1 : 0;
    return 0;
}

ZY_API(cpe) int ZY_DISP_set_work_plane_emphasis(int on) {
    ZY_TRACE("ZY_DISP_set_work_plane_emphasis");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(on == 0 || on == 1, 1);
    ZY_TRY {
        if (DISPLAY_ask_work_plane_emphasis() == (on == 1)) return 0;
        DISPLAY_set_work_plane_emphasis(on == 1);
        if (CONTEXT_ask_active_part_exists() && DSS_ask_suppress_display() == set_display_on)
            DSS_update_work_plane_emphasis(0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_ask_work_plane_sel(int* on) {
    ZY_TRACE("ZY_DISP_ask_work_plane_sel");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(on != nullptr, 1);
    *on = DISPLAY_ask_work_plane_sel() ? 1 : 0;
    return 0;
}

ZY_API(cpe) int ZY_DISP_set_work_plane_sel(int on) {
    ZY_TRACE("ZY_DISP_set_work_plane_sel");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(on == 0 || on == 1, 1);
    DISPLAY_set_work_plane_sel(on == 1);
    return 0;
}

ZY_API(cpe) int ZY_DISP_ask_work_plane_dim_clr(int* color) {
    ZY_TRACE("ZY_DISP_ask_work_plane_dim_clr");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(color != nullptr, 1);
    int attr[2] = {0, 0};
    DISPLAY_ask_de_emphasis_attr(attr);
    *color = attr[0] < 1 ? 1 : attr[0] > 216 ? 216 : attr[0];
    return 0;
}

ZY_API(cpe) int ZY_DISP_set_work_plane_dim_clr(int color) {
    ZY_TRACE("ZY_DISP_set_work_plane_dim_clr");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(set_color_ok(color), 1);
    ZY_TRY {
        int attr[2] = {0, 0};
        DISPLAY_ask_de_emphasis_attr(attr);
        attr[0] = color;
        DSS_ATTR_set_de_emphasis_attr(attr);
        return 0;
    }
    ZY_CATCH;
}

// --- Names -------------------------------------------------------------------------------------

ZY_API(cpe) int ZY_DISP_ask_name_display_status(int* status) {
    ZY_TRACE("ZY_DISP_ask_name_display_status");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(status != nullptr, 1);
    *status = DSS_NAME_is_display_enabled() ? 1 : 0;
    return 0;
}

ZY_API(cpe) int ZY_DISP_set_name_display_status(int status) {
    ZY_TRACE("ZY_DISP_set_name_display_status");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(status == 0 || status == 1, 1);
    ZY_TRY {
        if (DSS_NAME_is_display_enabled() == (status == 1)) return 0;
        if (status == 1)
            DSS_NAME_enable_display();
        else
            DSS_NAME_disable_display();
        DSS_NAME_mod_s mod{true, false, false, false, false};
        DSS_NAME_update_name_display(&mod);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_ask_name_view_status(int* status) {
    ZY_TRACE("ZY_DISP_ask_name_view_status");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(status != nullptr, 1);
    *status = DSS_NAME_is_display_in_work_view() ? 0 : 1;
    return 0;
}

ZY_API(cpe) int ZY_DISP_set_name_view_status(int status) {
    ZY_TRACE("ZY_DISP_set_name_view_status");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(status == 0 || status == 1, 1);
    ZY_TRY {
        if (DSS_NAME_is_display_in_work_view() == (status == 0)) return 0;
        if (status == 0)
            DSS_NAME_display_in_work_view();
        else
            DSS_NAME_display_in_view_of_def();
        DSS_NAME_mod_s mod{false, true, false, false, false};
        DSS_NAME_update_name_display(&mod);
        return 0;
    }
    ZY_CATCH;
}

// --- System parameters ---------------------------------------------------------------------

ZY_API(cpe) int ZY_DISP_ask_system_parameters(ZY_DISP_system_parameters_p_t p) {
    ZY_TRACE("ZY_DISP_ask_system_parameters");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_root_part()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(p != nullptr, 1);
    ZY_TRY {
        p->curve_tolerance = DISPLAY_ask_curve_tol();
        p->legacy_length_1 = ACOM_ask_real(set_length_index[0]);
        p->legacy_length_2 = ACOM_ask_real(set_length_index[1]);
        p->legacy_length_3 = ACOM_ask_real(set_length_index[2]);
        double tol[3];
        DISPLAY_ask_shaded_tol(tol);
        p->shaded_tolerance_1 = tol[0];
        p->shaded_tolerance_2 = tol[1];
        p->shaded_angle_tolerance = tol[2];
        p->system_color = DISPLAY_ask_system_color();
        p->preselection_color = DISPLAY_ask_pre_sel_color();
        p->handle_color = DISP_OBJ_ask_handle_color();
        p->font_mode = DISPLAY_ask_font_mode() + 1;
        p->legacy_switch = (acom[set_legacy_bits_index] & 1) ? 1 : 2;
        p->width_display = DISPLAY_is_width_display() ? 1 : 2;
        int style = 0, color = set_no_view_edge_color, hidden = -2;
        tag_t work = DSS_VIEW_ask_work_view();
        auto* v = work ? OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(work)) : nullptr;
        if (v && v->IsModelView()) {
            style = v->display.shaded_edge_style;
            color = v->display.shaded_edge_color;
            int h = v->display.hidden_edge_style;
            hidden = h == 1 ? DISPLAY_ask_hidden_color() : h == 2 ? -1 : -2;
        }
        p->show_face_edges = style != 2;
        p->use_face_edges_color = style == 0;
        p->face_edges_color = color;
        p->hidden_face_edges = hidden;
        p->hidden_color = DISPLAY_ask_hidden_color();
        p->random_color = DISPLAY_random_color_is_on();
        p->random_color_object_type = DISPLAY_ask_random_color_object_type();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_set_system_parameters(const ZY_DISP_system_parameters_t* p) {
    ZY_TRACE("ZY_DISP_set_system_parameters");
    ZY_CHECK_INIT();
    tag_t root = CONTEXT_ask_root_part();
    if (!root) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(p != nullptr, 1);
    ZY_CHECK_ARG(set_color_ok(p->system_color), 1);
    ZY_CHECK_ARG(set_color_ok(p->preselection_color), 1);
    ZY_CHECK_ARG(set_color_ok(p->handle_color), 1);
    ZY_CHECK_ARG(p->font_mode >= 0 && p->font_mode <= 2, 1);
    ZY_CHECK_ARG(p->legacy_switch >= 0 && p->legacy_switch <= 2, 1);
    ZY_CHECK_ARG(p->width_display >= 0 && p->width_display <= 2, 1);
    // Values that are not finite numbers fail every bound.
    ZY_CHECK_ARG(p->curve_tolerance >= 0 && std::isfinite(p->curve_tolerance), 1);
    if (p->font_mode == 1) {
        ZY_CHECK_ARG(p->legacy_length_1 >= 0 && std::isfinite(p->legacy_length_1), 1);
        ZY_CHECK_ARG(p->legacy_length_2 >= 0 && std::isfinite(p->legacy_length_2), 1);
    }
    ZY_CHECK_ARG(p->legacy_length_3 > 0 && std::isfinite(p->legacy_length_3), 1);
    ZY_CHECK_ARG(set_bool_ok(&p->show_face_edges) && set_bool_ok(&p->use_face_edges_color), 1);
    ZY_CHECK_ARG(set_color_ok(p->face_edges_color), 1);
    ZY_CHECK_ARG(p->hidden_face_edges == -2 || p->hidden_face_edges == -1 || set_color_ok(p->hidden_face_edges), 1);
    ZY_CHECK_ARG(set_color_ok(p->hidden_color), 1);
    ZY_CHECK_ARG(p->shaded_tolerance_1 >= 0 && std::isfinite(p->shaded_tolerance_1), 1);
    ZY_CHECK_ARG(p->shaded_tolerance_2 >= 0 && std::isfinite(p->shaded_tolerance_2), 1);
    ZY_CHECK_ARG(p->shaded_angle_tolerance >= 0 && p->shaded_angle_tolerance <= 360, 1);
    ZY_CHECK_ARG(set_bool_ok(&p->random_color), 1);
    ZY_CHECK_ARG(p->random_color_object_type == 0 || p->random_color_object_type == 1, 1);
    ZY_TRY {
        const double tol[3] = {p->shaded_tolerance_1, p->shaded_tolerance_2, p->shaded_angle_tolerance};
        int setting = DISPLAY_unmap_shaded_tol(tol);
        DISPLAY_set_system_color(p->system_color);
        gt363(p->system_color);
        clr033();
        DSS_HILT_set_pre_sel_color(p->preselection_color);
        DISP_OBJ_set_handle_color(p->handle_color);
        if (p->font_mode == 1 || p->font_mode == 2) DISPLAY_set_font_mode(p->font_mode - 1);
        if (p->legacy_switch == 1) acom[set_legacy_bits_index] |= 3;
        if (p->legacy_switch == 2) acom[set_legacy_bits_index] &= ~3;
        if (p->legacy_switch != 0) {
            gt630(2);
            gt630(1);
        }
        DISPLAY_set_width_display(p->width_display == 1);
        if (p->curve_tolerance > 0) DISPLAY_set_curve_tol(p->curve_tolerance);
        if (p->font_mode == 1) {
            if (p->legacy_length_1 > 0) ACOM_set_real(set_length_index[0], p->legacy_length_1);
            if (p->legacy_length_2 > 0) ACOM_set_real(set_length_index[1], p->legacy_length_2);
        }
        ACOM_set_real(set_length_index[2], p->legacy_length_3);
        int style = !p->show_face_edges ? 2 : p->use_face_edges_color ? 0 : 1;
        int hidden = p->hidden_face_edges == -2 ? 0 : p->hidden_face_edges == -1 ? 2 : 1;
        for (tag_t v : VIEW_ask_modeling_views_in_part(root)) {
            VIEW_set_shaded_edge_style(v, style);
            VIEW_set_shaded_edge_color(v, p->face_edges_color);
            VIEW_set_hidden_edge_style(v, hidden);
        }
        DISPLAY_set_hidden_color(p->hidden_color);
        DISPLAY_set_shaded_tol_old(setting, tol);
        DISPLAY_set_random_color_switch(p->random_color);
        DISPLAY_set_random_color_object_type(p->random_color_object_type);
        return 0;
    }
    ZY_CATCH;
}
