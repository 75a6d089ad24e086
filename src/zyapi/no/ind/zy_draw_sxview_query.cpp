// Section view queries (whether a view is a section view, its line, its
// section solids and their edges, crosshatch and model solid, a section
// edge's curve) and the section display settings of a view.
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/drafting/section.h"
#include "host/drafting/section_display.h"
#include "host/rm/rm.h"
#include "zy_draw_internal.h"
#include "zy_draw_sx.h"
#include "zy_frame.h"

namespace {

const char* sxq_file() { return zy::source_name(__FILE__); }

[[noreturn]] void sxq_raise(int line, int code, const char* message) { ERROR_raise(sxq_file(), line, code, "%s", message); }

bool sxq_is_view(tag_t t) { return RM_ask_entity_type(t) == zy::draw::kViewType; }

// The view checks of the display settings.
void sxq_display_view(tag_t view) {
    if (view == 0) sxq_raise(__LINE__, 1405045, "Input view tag is a null tag.");
    if (!sxq_is_view(view)) sxq_raise(__LINE__, 1405026, "View tag is not a view.");
}

bool sxq_bit(int v) { return v == 0 || v == 1; }

// The checks of the queries on a section solid.
void sxq_solid(tag_t solid) {
    if (solid == 0) sxq_raise(__LINE__, 1405045, "Input section solid tag is a null tag.");
    if (RM_ask_entity_type(solid) != SX_solid_type) sxq_raise(__LINE__, 1405049, "Input is not a section solid.");
}

}  // namespace

ZY_API(cpe) int ZY_DRAW_is_sxview(zy_tag_t view, bool* is_sxview) {
    ZY_TRACE("ZY_DRAW_is_sxview");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_sxview != nullptr, 2);
    ZY_TRY {
        if (view == 0) sxq_raise(__LINE__, 1405045, "Input view tag is a null tag.");
        if (!sxq_is_view(view)) sxq_raise(__LINE__, 1405001, "Input tag is not a view.");
        *is_sxview = SX_ask_sxline_of_sxview(view) != 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_sxline_of_sxview(zy_tag_t sxview, zy_tag_t* sxline) {
    ZY_TRACE("ZY_DRAW_ask_sxline_of_sxview");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sxline != nullptr, 2);
    *sxline = 0;
    ZY_TRY {
        if (sxview == 0) sxq_raise(__LINE__, 1405045, "Input section view tag is a null tag.");
        if (!sxq_is_view(sxview)) sxq_raise(__LINE__, 1405019, "Input tag is not a view.");
        if (!VIEW_is_drafting_member(sxview) || VIEW_ask_type(sxview) != VIEW_type_section)
            sxq_raise(__LINE__, 1405019, "Input tag is not a section view.");
        const tag_t line = SX_ask_sxline_of_sxview(sxview);
        if (!line) sxq_raise(__LINE__, 1405019, "Input section view did not have an associated section line.");
        *sxline = line;
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_sxsolids_of_sxview(zy_tag_t sxview, int leg, int* num_sxsolids,
                                                                 zy_tag_t** sxsolids) {
    ZY_TRACE("ZY_DRAW_ask_sxsolids_of_sxview");
    ZY_CHECK_ARG(num_sxsolids != nullptr, 3);
    ZY_CHECK_ARG(sxsolids != nullptr, 4);
    *num_sxsolids = 0;
    *sxsolids = nullptr;
    ZY_TRY {
        if (sxview == 0) sxq_raise(__LINE__, 1405045, "Input section view tag is a null tag.");
        if (!sxq_is_view(sxview)) sxq_raise(__LINE__, 1405026, "Section view tag is not a view.");
        const tag_t line = SX_ask_sxline_of_sxview(sxview);
        if (!line) sxq_raise(__LINE__, 1405019, "Input section view did not have an associated section line.");
        if (SX_ask_kind(line) == SX_revolved && leg != 1 && leg != 2)
            sxq_raise(__LINE__, 1405004, "Section line leg has invalid value.");
        const std::vector<tag_t> solids = SX_ask_sxsolids_of_sxview(sxview, leg);
        if (!solids.empty()) *sxsolids = zy::draw::tag_array(solids);
        *num_sxsolids = static_cast<int>(solids.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_sxedges_of_sxsolid(zy_tag_t sxsolid, int* num_sxedges, zy_tag_t** sxedges) {
    ZY_TRACE("ZY_DRAW_ask_sxedges_of_sxsolid");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_sxedges != nullptr, 2);
    ZY_CHECK_ARG(sxedges != nullptr, 3);
    *num_sxedges = 0;
    *sxedges = nullptr;
    ZY_TRY {
        sxq_solid(sxsolid);
        // The edges' numbers the host gives beside them are not handed on.
        std::vector<tag_t> edges;
        std::vector<int> numbers;
        SX_ask_bound_of_section(sxsolid, &edges, &numbers);
        if (!edges.empty()) *sxedges = zy::draw::tag_array(edges);
        *num_sxedges = static_cast<int>(edges.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_xhatch_of_sxsolid(zy_tag_t sxsolid, zy_tag_t* xhatch) {
    ZY_TRACE("ZY_DRAW_ask_xhatch_of_sxsolid");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(xhatch != nullptr, 2);
    *xhatch = 0;
    ZY_TRY {
        sxq_solid(sxsolid);
        *xhatch = SXE_ask_xhatch_of_section(sxsolid);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_solid_of_section(zy_tag_t sxsolid, zy_tag_t* solid) {
    ZY_TRACE("ZY_DRAW_ask_solid_of_section");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(solid != nullptr, 2);
    *solid = 0;
    ZY_TRY {
        sxq_solid(sxsolid);
        *solid = SX_ask_solid_of_section(sxsolid);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_curve_of_sxedge(zy_tag_t sxedge, zy_tag_t* curve) {
    ZY_TRACE("ZY_DRAW_ask_curve_of_sxedge");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(curve != nullptr, 2);
    *curve = 0;
    ZY_TRY {
        if (sxedge == 0) sxq_raise(__LINE__, 1405045, "Input section line segment tag is a null tag.");
        *curve = sxedge;
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_sxview_display(zy_tag_t view, ZY_DRAW_sxview_display_t* settings) {
    ZY_TRACE("ZY_DRAW_ask_sxview_display");
    ZY_CHECK_ARG(settings != nullptr, 2);
    ZY_TRY {
        sxq_display_view(view);
        settings->sheet_body = VIEW_is_section_sheet_body(view) ? 1 : 0;
        settings->display_setting_0 = VWDISP_read(view, 0) ? 1 : 0;
        settings->display_setting_8 = VWDISP_read(view, 8) ? 1 : 0;
        settings->clocking = VIEW_ask_clocking(view) ? 1 : 0;
        settings->clocking_tolerance = VIEW_ask_clocking_tolerance(view);
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check; a record out of range is reported, not raised,
// and the view is updated in either case.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_set_sxview_display(zy_tag_t view, ZY_DRAW_sxview_display_t* settings) {
    ZY_TRACE("ZY_DRAW_set_sxview_display");
    ZY_CHECK_ARG(settings != nullptr, 2);
    ZY_TRY {
        sxq_display_view(view);
        const ZY_DRAW_sxview_display_t& s = *settings;
        bool ok = sxq_bit(s.sheet_body) && sxq_bit(s.display_setting_0) && sxq_bit(s.display_setting_8);
        if (s.display_setting_8 == 1) ok = ok && sxq_bit(s.clocking) && s.clocking_tolerance >= 0.0;
        if (ok) {
            VIEW_set_section_sheet_body(view, s.sheet_body == 1);
            VWDISP_write(view, 0, s.display_setting_0);
            VWDISP_write(view, 8, s.display_setting_8);
            VIEW_set_clocking(view, s.clocking == 1);
            VIEW_set_clocking_tolerance(view, s.clocking_tolerance);
        }
        const tag_t views[1] = {view};
        DMV_update_views(0, 1, views, 5, true);
        return ok ? 0 : 1405046;
    }
    ZY_CATCH;
}
