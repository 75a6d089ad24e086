// Section view queries (whether a view is a section view, its line, a
// section edge's curve) and the section display settings of a view.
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
