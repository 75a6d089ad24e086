// Member views' update and display settings: auto update, the part's delay
// of view updates, out-of-date state, updating one view or the out-of-date
// ones, extracting edges, refiling every drawing, and the record of how a
// view draws its edges.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/disp/color.h"
#include "host/display/vde.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/undo/under_mark.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_draw_internal.h"
#include "zy_frame.h"

namespace {

const char* dmv_file() { return zy::source_name(__FILE__); }

[[noreturn]] void dmv_raise(int line, int code, const char* message) {
    ERROR_raise(dmv_file(), line, code, "%s", message);
}

// Codes of the host's range that the out-of-date inquiry returns.
constexpr int kDmvNullObject = 733020;
constexpr int kDmvNotViewOrDrawing = 733024;

// The byte a one-byte boolean holds (a C caller may store any byte).
unsigned char dmv_byte(const bool* b) {
    unsigned char c = 0;
    std::memcpy(&c, b, 1);
    return c;
}

void dmv_check_view_tag(tag_t view) {
    if (view == 0) dmv_raise(__LINE__, 1405045, "Input view tag is a null tag.");
    if (RM_ask_entity_type(view) != zy::draw::kViewType) dmv_raise(__LINE__, 1405026, "View tag is not a view.");
}

}  // namespace

namespace zy {
namespace draw {

// When a view's drawing is not the current one: refused while a member view
// is expanded or in design in context, else made current.
void make_drawing_of_view_current(const char* file, tag_t view) {
    tag_t drawing = DMV_ask_drawing_of_view(view);
    if (drawing == 0) ERROR_raise(file, __LINE__, 1405045, "Drawing tag of view is null.");
    if (drawing == DWG_ask_current_drawing()) return;
    if (DMV_is_view_expanded())
        ERROR_raise(file, __LINE__, 1405058, "Cannot open another drawing while a view is expanded.");
    if (CONTEXT_ask_work_part() != CONTEXT_ask_root_part())
        ERROR_raise(file, __LINE__, 1405066, "The context part is not the work part.");
    ZY_DRAW__retrieve_drawing(drawing, DWG_ask_current_drawing(), true);
}

// The checks of a view update of `drawing` and `view`, the view's drawing
// made current.
void check_view_update(const char* file, tag_t drawing, tag_t view) {
    if (drawing == 0) ERROR_raise(file, __LINE__, 1405045, "Input drawing tag is a null tag.");
    if (view == 0) ERROR_raise(file, __LINE__, 1405045, "Input view tag is a null tag.");
    if (RM_ask_entity_type(drawing) != kDrawingType) ERROR_raise(file, __LINE__, 1405022, "Input tag is not a drawing.");
    if (RM_ask_entity_type(view) != kViewType) ERROR_raise(file, __LINE__, 1405026, "View tag is not a view.");
    if (!VIEW_is_drafting_member(view)) ERROR_raise(file, __LINE__, 1405045, "Drawing tag of view is null.");
    make_drawing_of_view_current(file, view);
}

}  // namespace draw
}  // namespace zy

// Every out-of-date member view of the drawing, one at a time.
void ZY_DRAW__update_drawing_out_of_date_views(tag_t drawing) {
    for (tag_t view : DWG_ask_member_views(drawing))
        if (DMV_is_view_out_of_date(view)) DMV_update_views(drawing, 1, &view, 6, true);
}

// A view of a drawing drawn again (type 8: projected and keyed afresh); a
// failure is given back as its code.
int ZY_DRAW__refile_view(tag_t drawing, tag_t view, bool key_afresh) {
    try {
        zy::draw::check_view_update(dmv_file(), drawing, view);
        DMV_update_views(0, 1, &view, key_afresh ? 8 : 6, true);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, dmv_file(), __LINE__, 3);
    }
}

// --- Update ------------------------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_auto_update(zy_tag_t view, bool* auto_update) {
    ZY_TRACE("ZY_DRAW_ask_auto_update");
    ZY_CHECK_ARG(auto_update != nullptr, 2);
    *auto_update = false;
    ZY_TRY {
        dmv_check_view_tag(view);
        *auto_update = VWDISP_read(view, 3) == 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_set_auto_update(zy_tag_t view, bool* auto_update) {
    ZY_TRACE("ZY_DRAW_set_auto_update");
    ZY_CHECK_ARG(auto_update != nullptr, 2);
    ZY_TRY {
        dmv_check_view_tag(view);
        const unsigned char b = dmv_byte(auto_update);
        if (b > 1) return 1405046;
        VWDISP_write(view, 3, b);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_suppress_view_updat(bool* suppress) {
    ZY_TRACE("ZY_DRAW_ask_suppress_view_updat");
    ZY_CHECK_ARG(suppress != nullptr, 1);
    *suppress = false;
    ZY_TRY {
        tag_t part = CONTEXT_ask_work_part();
        if (!part) dmv_raise(__LINE__, 1405066, "Must have a loaded part to ask suppress view update setting.");
        *suppress = DRAWINGS_ask_delay_view_update(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_set_suppress_view_updat(bool suppress) {
    ZY_TRACE("ZY_DRAW_set_suppress_view_updat");
    ZY_TRY {
        tag_t part = CONTEXT_ask_work_part();
        if (!part) dmv_raise(__LINE__, 1405066, "Must have a loaded part to set suppress view update setting.");
        DRAWINGS_set_delay_view_update(part, suppress);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_is_object_out_of_date(zy_tag_t object, bool* out_of_date) {
    ZY_TRACE("ZY_DRAW_is_object_out_of_date");
    ZY_CHECK_ARG(out_of_date != nullptr, 2);
    *out_of_date = false;
    ZY_TRY {
        if (object == 0) return kDmvNullObject;
        const int type = RM_ask_entity_type(object);
        if (type == zy::draw::kViewType && VIEW_is_drafting_member(object))
            *out_of_date = DMV_is_view_out_of_date(object);
        else if (type == zy::draw::kDrawingType)
            *out_of_date = DWG_is_drawing_out_of_date(object);
        else
            return kDmvNotViewOrDrawing;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_update_one_view(zy_tag_t drawing, zy_tag_t view) {
    ZY_TRACE("ZY_DRAW_update_one_view");
    ZY_TRY {
        zy::draw::check_view_update(dmv_file(), drawing, view);
        DMV_update_views(drawing, 1, &view, 6, true);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_upd_out_of_date_views(zy_tag_t drawing) {
    ZY_TRACE("ZY_DRAW_upd_out_of_date_views");
    ZY_TRY {
        if (drawing != 0) {
            if (RM_ask_entity_type(drawing) != zy::draw::kDrawingType)
                dmv_raise(__LINE__, 1405022, "Input tag is not a drawing.");
            ZY_DRAW__update_drawing_out_of_date_views(drawing);
            return 0;
        }
        tag_t root = CONTEXT_ask_root_part();
        if (!root) return 0;
        for (tag_t t : OM_ask_part_objects(root))
            if (TAG_ask_pointer_of_tag(t) && RM_ask_entity_type(t) == zy::draw::kDrawingType)
                ZY_DRAW__update_drawing_out_of_date_views(t);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_DRAW_extract_edges(zy_tag_t view_or_drawing) {
    ::zy::TraceScope zy_claim_("ZY_DRAW_extract_edges", false);
    ZY_TRY {
        const tag_t object = view_or_drawing;
        if (object == 0) dmv_raise(__LINE__, 1405045, "Input view tag is a null tag.");
        if (VIEW_is_drafting_member(object)) {
            if (VIEW_ask_facet_view(object)) dmv_raise(__LINE__, 1405106, "Cannot extracted edges in facet view.");
            zy::draw::make_drawing_of_view_current(dmv_file(), object);
            DMV_extract_edges(object);
            return 0;
        }
        if (RM_ask_entity_type(object) == zy::draw::kDrawingType) {
            for (tag_t view : DWG_ask_member_views(object)) DMV_extract_edges(view);
            return 0;
        }
        dmv_raise(__LINE__, 1405026, "View tag is not a drawing or drafting member view.");
    }
    ZY_CATCH;
}

namespace {
// Every view of every drawing of the work part drawn again, one at a time;
// a view that fails does not stop the walk.
int refile_every_view(bool key_afresh) {
    ZY_TRY {
        if (!CONTEXT_ask_work_part()) return 1105012;
        int num_drawings = 0;
        zy_tag_t* drawings = nullptr;
        ZY_DRAW_ask_drawings(&num_drawings, &drawings);
        for (int i = 0; i < num_drawings; ++i) {
            int num_views = 0;
            zy_tag_t* views = nullptr;
            ZY_DRAW_ask_views(drawings[i], &num_views, &views);
            for (int j = 0; j < num_views; ++j) ZY_DRAW__refile_view(drawings[i], views[j], key_afresh);
            ZY_free(views);
        }
        ZY_free(drawings);
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(c) ZY_NO_WRAPPER int ZY_DRAW_refile_drawings(bool key_afresh) {
    ZY_CLAIM("ZY_DRAW_refile_drawings");
    ZY_CHECK_INIT();
    return refile_every_view(key_afresh);
}

// The previous level's upgrade: every view projected and keyed afresh.
ZY_API(p) ZY_NO_WRAPPER int ZY_DRAW_upgrade_drawings(void) {
    ZY_CLAIM("ZY_DRAW_upgrade_drawings");
    ZY_CHECK_INIT();
    return refile_every_view(true);
}

// --- The annotation module's forwarders ----------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_suppress_view_update(bool* suppress) {
    ZY_TRACE("ZY_DRF_ask_suppress_view_update");
    return ZY_DRAW_ask_suppress_view_updat(suppress);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_suppress_view_update(bool suppress) {
    ZY_TRACE("ZY_DRF_set_suppress_view_update");
    return ZY_DRAW_set_suppress_view_updat(suppress);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_is_object_out_of_date(zy_tag_t object, bool* out_of_date) {
    ZY_TRACE("ZY_DRF_is_object_out_of_date");
    return ZY_DRAW_is_object_out_of_date(object, out_of_date);
}

// --- How a view draws its edges -----------------------------------------------------------

namespace {

// Public widths -1, 0, 1, 2 are the host's 0, 2, 3, 1.
int dmv_host_width(int w) { return w == 0 ? 2 : w == 1 ? 3 : w == 2 ? 1 : 0; }
int dmv_public_width(int w) { return w == 1 ? 2 : w == 2 ? 0 : w == 3 ? 1 : -1; }

bool dmv_flag(int v) { return v == 0 || v == 1; }
bool dmv_color(int v, int count) { return v >= -1 && v <= count; }
bool dmv_font(int v) { return v >= 0 && v <= 7; }
bool dmv_width(int v) { return v >= -1 && v <= 2; }
bool dmv_size(double v) { return std::isfinite(v) && v >= 0; }

// Whether every checked field of the record is in its range.
bool dmv_display_valid(const ZY_DRAW_view_display_t& d) {
    const int n = UICO_ask_color_count();
    return dmv_flag(d.hidden_line) && dmv_color(d.hidden_line_color, n) && dmv_font(d.hidden_line_font) &&
           dmv_width(d.hidden_line_width) && dmv_flag(d.edge_hiding_edge) && dmv_flag(d.display_setting_2) &&
           dmv_size(d.tolerance) && dmv_flag(d.silhouettes) && dmv_flag(d.uv_hatching) &&
           dmv_color(d.smooth_edge_color, n) && dmv_font(d.smooth_edge_font) && dmv_width(d.smooth_edge_width) &&
           dmv_flag(d.smooth_edge_gaps) && dmv_size(d.smooth_edge_gap_size) && dmv_flag(d.virtual_intersections) &&
           dmv_color(d.virtual_isect_color, n) && dmv_font(d.virtual_isect_font) &&
           dmv_width(d.virtual_isect_width) && dmv_flag(d.isect_gaps) && dmv_size(d.isect_gap_size) &&
           dmv_flag(d.dropped_edge_view) && dmv_color(d.visible_color, n) && dmv_font(d.visible_font) &&
           dmv_width(d.visible_width) && d.simplify_small_features >= 0 && d.simplify_small_features <= 2 &&
           d.small_feature_tolerance >= 0.1 && d.small_feature_tolerance <= 5.0 &&
           dmv_color(d.tline_vis_color, n) && dmv_font(d.tline_vis_font) && dmv_width(d.tline_vis_width) &&
           dmv_color(d.tline_hid_color, n) && dmv_font(d.tline_hid_font) && dmv_width(d.tline_hid_width) &&
           dmv_flag(d.tline_gaps) && dmv_size(d.tline_gap_size);
}

void dmv_to_host(const ZY_DRAW_view_display_t& d, TRX::DISPLAY::MemberDisplay* h) {
    h->tolerance = d.tolerance;
    h->silhouettes = d.silhouettes == 1;
    h->uv_hatching = d.uv_hatching;
    h->smooth[0] = d.smooth_edge_color;
    h->smooth[1] = d.smooth_edge_font;
    h->smooth[2] = dmv_host_width(d.smooth_edge_width);
    h->smooth_gaps = d.smooth_edge_gaps == 1;
    h->smooth_gap_size = d.smooth_edge_gap_size;
    h->virtual_isects = d.virtual_intersections == 1;
    h->isect[0] = d.virtual_isect_color;
    h->isect[1] = d.virtual_isect_font;
    h->isect[2] = dmv_host_width(d.virtual_isect_width);
    h->isect_gaps = d.isect_gaps == 1;
    h->isect_gap_size = d.isect_gap_size;
    h->visible[0] = d.visible_color;
    h->visible[1] = d.visible_font;
    h->visible[2] = dmv_host_width(d.visible_width);
    h->interfering_solids = static_cast<int16_t>(d.interfering_solids);
    h->simplify_small_features = d.simplify_small_features;
    h->small_feature_tolerance = d.small_feature_tolerance;
    h->tline_vis[0] = d.tline_vis_color;
    h->tline_vis[1] = d.tline_vis_font;
    h->tline_vis[2] = dmv_host_width(d.tline_vis_width);
    h->tline_hid[0] = d.tline_hid_color;
    h->tline_hid[1] = d.tline_hid_font;
    h->tline_hid[2] = dmv_host_width(d.tline_hid_width);
    h->tline_gaps = d.tline_gaps == 1;
    h->tline_gap_size = d.tline_gap_size;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_view_display(zy_tag_t view, ZY_DRAW_view_display_t* display) {
    ZY_TRACE("ZY_DRAW_ask_view_display");
    ZY_CHECK_ARG(display != nullptr, 2);
    ZY_TRY {
        dmv_check_view_tag(view);
        const TRX::DISPLAY::MemberDisplay h = VIEW_ask_member_display(view);
        ZY_DRAW_view_display_t d{};
        d.hidden_line = VWDISP_read(view, 1) == 1;
        d.hidden_line_color = VWDISP_read(view, 4);
        d.hidden_line_font = VWDISP_read(view, 5);
        d.hidden_line_width = VWDISP_read(view, 6);
        d.edge_hiding_edge = VWDISP_read(view, 7) == 1;
        d.display_setting_2 = VWDISP_read(view, 2) == 1;
        d.tolerance = h.tolerance;
        d.silhouettes = h.silhouettes;
        d.uv_hatching = h.uv_hatching == 1;
        d.smooth_edge_color = h.smooth[0];
        d.smooth_edge_font = h.smooth[1];
        d.smooth_edge_width = dmv_public_width(h.smooth[2]);
        d.smooth_edge_gaps = h.smooth_gaps;
        d.smooth_edge_gap_size = h.smooth_gap_size;
        d.virtual_intersections = h.virtual_isects;
        d.virtual_isect_color = h.isect[0];
        d.virtual_isect_font = h.isect[1];
        d.virtual_isect_width = dmv_public_width(h.isect[2]);
        d.isect_gaps = h.isect_gaps;
        d.isect_gap_size = h.isect_gap_size;
        d.dropped_edge_view = h.dropped_edge;
        d.visible_color = h.visible[0];
        d.visible_font = h.visible[1];
        d.visible_width = dmv_public_width(h.visible[2]);
        d.interfering_solids = h.interfering_solids;
        d.ref_hidden_lines_only = h.ref_hidden_lines_only != 0;
        d.edge_hidden_by_self = h.edge_hidden_by_self != 0;
        d.simplify_small_features = h.simplify_small_features;
        d.small_feature_tolerance = h.small_feature_tolerance;
        d.tline_vis_color = h.tline_vis[0];
        d.tline_vis_font = h.tline_vis[1];
        d.tline_vis_width = dmv_public_width(h.tline_vis[2]);
        d.tline_hid_color = h.tline_hid[0];
        d.tline_hid_font = h.tline_hid[1];
        d.tline_hid_width = dmv_public_width(h.tline_hid[2]);
        d.tline_gaps = h.tline_gaps;
        d.tline_gap_size = h.tline_gap_size;
        *display = d;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_set_view_display(zy_tag_t view, ZY_DRAW_view_display_t* display) {
    ZY_TRACE("ZY_DRAW_set_view_display");
    ZY_CHECK_ARG(display != nullptr, 2);
    ZY_TRY {
        dmv_check_view_tag(view);
        const ZY_DRAW_view_display_t d = *display;
        if (!dmv_display_valid(d)) dmv_raise(__LINE__, 1405046, "Invalid view display parameter.");
        unsigned char ref_hidden = 0, self_hidden = 0;
        std::memcpy(&ref_hidden, &display->ref_hidden_lines_only, 1);
        std::memcpy(&self_hidden, &display->edge_hidden_by_self, 1);
        // All or nothing: the writes run under an invisible mark that a
        // failure rolls back to.
        UNDO_run_under_invisible_mark([&] {
            VWDISP_write(view, 1, d.hidden_line);
            VWDISP_write(view, 4, d.hidden_line_color);
            VWDISP_write(view, 5, d.hidden_line_font);
            VWDISP_write(view, 6, d.hidden_line_width);
            VWDISP_write(view, 7, d.edge_hiding_edge);
            VWDISP_write(view, 2, d.display_setting_2);
            TRX::DISPLAY::MemberDisplay h = VIEW_ask_member_display(view);
            dmv_to_host(d, &h);
            h.ref_hidden_lines_only = ref_hidden;
            h.edge_hidden_by_self = self_hidden;
            h.dropped_edge = d.dropped_edge_view == 1 || (SX__has_multi_view_line(view) && VWDISP_read(view, 0) != 0);
            VIEW_set_member_display(view, h);
            DMV_update_views(0, 1, &view, 5, true);
        });
        return 0;
    }
    ZY_CATCH;
}
