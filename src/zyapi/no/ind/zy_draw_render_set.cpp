// Render sets: named hidden-line settings of the work part for chosen
// solids and component sets, used by member views.
#include <cstring>
#include <string>
#include <vector>

#include "host/disp/color.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/drafting/render_set.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "zy_draw_internal.h"
#include "zy_draw_render_set.h"
#include "zy_frame.h"

namespace {

const char* rset_file() { return zy::source_name(__FILE__); }

[[noreturn]] void rset_raise(int line, int code, const char* message) {
    ERROR_raise(rset_file(), line, code, "%s", message);
}

constexpr int kRsetNameMax = 30;
constexpr int kRsetComponentSetType = 204;
constexpr int kRsetSolidType = 70;

// The record's ranges, in the order they are checked.
void rset_check_parms(const ZY_DRAW_render_set_parms_t& p) {
    const int colors = UICO_ask_color_count();
    if (p.hidden_line != 0 && p.hidden_line != 1) rset_raise(__LINE__, 1405046, "Invalid hidden line setting.");
    if (p.edge_hiding_edge != 0 && p.edge_hiding_edge != 1) rset_raise(__LINE__, 1405046, "Invalid edge hiding edge setting.");
    if (p.hidden_line_color < 0 || p.hidden_line_color > colors) rset_raise(__LINE__, 1405046, "Invalid hidden line color setting.");
    if (p.visible_line_color < 0 || p.visible_line_color > colors)
        rset_raise(__LINE__, 1405046, "Invalid visible line color setting.");
    if (p.hidden_line_font < 0 || p.hidden_line_font > 7) rset_raise(__LINE__, 1405046, "Invalid hidden line font setting.");
    if (p.visible_line_font < 0 || p.visible_line_font > 7) rset_raise(__LINE__, 1405046, "Invalid visible line font setting.");
    if (p.hidden_line_width < -1 || p.hidden_line_width > 2) rset_raise(__LINE__, 1405046, "Invalid hidden line width setting.");
    if (p.visible_line_width < -1 || p.visible_line_width > 2)
        rset_raise(__LINE__, 1405046, "Invalid visible line width setting.");
}

void rset_check_set(tag_t set) {
    if (set == 0) rset_raise(__LINE__, 1405045, "Render set tag is null.");
    if (RM_ask_entity_type(set) != RENDER_SET_type) rset_raise(__LINE__, 1405001, "Render set tag parameter is not a render set.");
}

// The member-view check (the switch for the current drawing left off).
void rset_check_view(tag_t view) {
    if (view == 0) rset_raise(__LINE__, 1405045, "View tag is null.");
    if (RM_ask_entity_type(view) != zy::draw::kViewType) rset_raise(__LINE__, 1405026, "View tag parameter is not a view type.");
    if (!VIEW_is_drafting_member(view)) ERROR_raise(rset_file(), __LINE__, 1405057, "View tag #%u is not a member view.", view);
}

void rset_write(TRX::RENDER_SET* r, const ZY_DRAW_render_set_parms_t& p) {
    r->SetHiddenLine(p.hidden_line == 1);
    r->SetEdgeHidingEdge(p.edge_hiding_edge == 1);
    r->SetHiddenColor(p.hidden_line_color);
    r->SetHiddenFont(p.hidden_line_font);
    r->SetVisibleColor(p.visible_line_color);
    r->SetVisibleFont(p.visible_line_font);
    r->SetHiddenWidth(p.hidden_line_width);
    r->SetVisibleWidth(p.visible_line_width);
    r->SetRefHiddenLinesOnly(p.ref_hidden_lines_only);
    r->SetEdgeHiddenBySelf(p.edge_hidden_by_self);
}

}  // namespace

ZY_API(cpe) int ZY_DRAW_create_render_set(char* name, ZY_DRAW_render_set_parms_t* parms, zy_tag_t* render_set) {
    ZY_TRACE("ZY_DRAW_create_render_set");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_CHECK_ARG(render_set != nullptr, 3);
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return 1105012;
        rset_check_parms(*parms);
        const size_t length = strnlen(name, kRsetNameMax + 1);
        if (length < 1 || length > static_cast<size_t>(kRsetNameMax))
            rset_raise(__LINE__, 1405046, "Render set name is blank or too long, render set was not created.");
        if (uu332(name, 0) != 0)
            rset_raise(__LINE__, 1405046, "Render set name has invalid characters, render set was not created.");
        const tag_t part = CONTEXT_ask_work_part();
        if (RENDER_SET_find_by_name(part, name))
            rset_raise(__LINE__, 1405046, "A render set already has the given name, render set was not created.");
        TRX::RENDER_SET* made = TRX::RENDER_SETFactory::object(part, name);
        *render_set = made->Tag();
        if (*render_set) rset_write(made, *parms);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_render_set_parms(zy_tag_t render_set, ZY_DRAW_render_set_parms_t* parms) {
    ZY_TRACE("ZY_DRAW_set_render_set_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_TRY {
        rset_check_set(render_set);
        rset_check_parms(*parms);
        rset_write(RENDER_SET__of_tag(render_set), *parms);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_render_set_parms(zy_tag_t render_set, ZY_DRAW_render_set_parms_t* parms) {
    ZY_TRACE("ZY_DRAW_ask_render_set_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_TRY {
        if (render_set == 0) {
            parms->hidden_line = VWDISP_ask_pref(1);
            parms->edge_hiding_edge = VWDISP_ask_pref(7);
            parms->hidden_line_color = VWDISP_ask_pref(4);
            parms->hidden_line_font = VWDISP_ask_pref(5);
            parms->hidden_line_width = VWDISP_ask_pref(6);
            parms->visible_line_color = 0;
            parms->visible_line_font = 0;
            parms->visible_line_width = -1;
            parms->ref_hidden_lines_only = VIEW_ask_ref_hidden_lines_only(0);
            parms->edge_hidden_by_self = VIEW_ask_edge_hidden_by_self(0);
            return 0;
        }
        rset_check_set(render_set);
        const TRX::RENDER_SET* r = RENDER_SET__of_tag(render_set);
        parms->hidden_line = r->hidden_line ? 1 : 0;
        parms->edge_hiding_edge = r->edge_hiding_edge ? 1 : 0;
        parms->hidden_line_color = r->hidden_color;
        parms->hidden_line_font = r->hidden_font;
        parms->hidden_line_width = r->hidden_width;
        parms->visible_line_color = r->visible_color;
        parms->visible_line_font = r->visible_font;
        parms->visible_line_width = r->visible_width;
        parms->ref_hidden_lines_only = r->ref_hidden_lines_only;
        parms->edge_hidden_by_self = r->edge_hidden_by_self;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_render_set_objects(zy_tag_t render_set, int count, zy_tag_t* objects) {
    ZY_TRACE("ZY_DRAW_set_render_set_objects");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 2);
    ZY_CHECK_ARG(count == 0 || objects != nullptr, 3);
    ZY_TRY {
        rset_check_set(render_set);
        for (int i = 0; i < count; ++i) {
            if (objects[i] == 0) rset_raise(__LINE__, 1405045, "Object tag is null.");
            const int type = RM_ask_entity_type(objects[i]);
            if (type != kRsetComponentSetType && type != kRsetSolidType)
                rset_raise(__LINE__, 1405001, "Object is not a solid or a component set.");
        }
        RENDER_SET__of_tag(render_set)->SetObjects(count, objects);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_render_set_objects(zy_tag_t render_set, int* count, zy_tag_t** objects) {
    ZY_TRACE("ZY_DRAW_ask_render_set_objects");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    *count = 0;
    *objects = nullptr;
    ZY_TRY {
        rset_check_set(render_set);
        *count = RENDER_SET__of_tag(render_set)->AskObjects(objects);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_render_sets(int* count, zy_tag_t** render_sets) {
    ZY_TRACE("ZY_DRAW_ask_render_sets");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_CHECK_ARG(render_sets != nullptr, 2);
    *count = 0;
    *render_sets = nullptr;
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) rset_raise(__LINE__, 1405066, "No part is loaded.");
        *count = RENDER_SET_ask_sets_of_part(part, render_sets);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_render_sets_for_view(zy_tag_t view, int count, zy_tag_t* render_sets) {
    ZY_TRACE("ZY_DRAW_set_render_sets_for_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 2);
    ZY_CHECK_ARG(count == 0 || render_sets != nullptr, 3);
    ZY_TRY {
        rset_check_view(view);
        for (int i = 0; i < count; ++i) rset_check_set(render_sets[i]);
        VIEW_set_render_sets(view, count, render_sets);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_render_sets_of_view(zy_tag_t view, int* count, zy_tag_t** render_sets) {
    ZY_TRACE("ZY_DRAW_ask_render_sets_of_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(render_sets != nullptr, 3);
    *count = 0;
    *render_sets = nullptr;
    ZY_TRY {
        rset_check_view(view);
        *count = VIEW_ask_render_sets(view, render_sets);
        return 0;
    }
    ZY_CATCH;
}
