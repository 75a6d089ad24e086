// Sheet borders (their colour and whether they are drawn), the thread
// display settings of a member view, and drafting curve groups.
#include <vector>

#include "host/disp/color.h"
#include "host/drafting/curve_group.h"
#include "host/drafting/sheet_borders.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "zy_draw.h"
#include "zy_draw_internal.h"
#include "zy_frame.h"

namespace {

const char* border_file() { return zy::source_name(__FILE__); }

constexpr int kBorderNoPart = 1105012;

// A view of the thread settings: codes returned, not raised.
int border_thread_view(tag_t view) {
    if (view == 0) return 1405045;
    if (RM_ask_entity_type(view) != zy::draw::kViewType) return 1405026;
    return 0;
}

}  // namespace

ZY_API(cp) int ZY_DRAW_ask_border_color(int* color) {
    ZY_TRACE("ZY_DRAW_ask_border_color");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(color != nullptr, 1);
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return kBorderNoPart;
        *color = DRAWINGS_ask_border_color();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DRAW_set_border_color(int color) {
    ZY_TRACE("ZY_DRAW_set_border_color");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return kBorderNoPart;
        if (color < 0 || color >= UICO_ask_color_count()) return zy::arg_code(1);
        DRAWINGS_set_border_color(color);
        DSS_HILT_change_border_color();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DRAW_ask_border_display(bool* display) {
    ZY_TRACE("ZY_DRAW_ask_border_display");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(display != nullptr, 1);
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return kBorderNoPart;
        *display = DRAWINGS_ask_border_display();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DRAW_set_border_display(bool display) {
    ZY_TRACE("ZY_DRAW_set_border_display");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return kBorderNoPart;
        DRAWINGS_set_border_display(display);
        DSS_HILT_change_border_color();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_view_thd_meth(zy_tag_t view, int* method) {
    ZY_TRACE("ZY_DRAW_ask_view_thd_meth");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(method != nullptr, 2);
    ZY_TRY {
        if (int rc = border_thread_view(view)) return rc;
        *method = VIEW_ask_thread_method(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_view_thd_meth(zy_tag_t view, int method) {
    ZY_TRACE("ZY_DRAW_set_view_thd_meth");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = border_thread_view(view)) return rc;
        VIEW_set_thread_method(view, method);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_view_thd_app_pitch(zy_tag_t view, double* pitch) {
    ZY_TRACE("ZY_DRAW_ask_view_thd_app_pitch");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(pitch != nullptr, 2);
    ZY_TRY {
        if (int rc = border_thread_view(view)) return rc;
        *pitch = VIEW_ask_thread_min_pitch(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_view_thd_app_pitch(zy_tag_t view, double pitch) {
    ZY_TRACE("ZY_DRAW_set_view_thd_app_pitch");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = border_thread_view(view)) return rc;
        VIEW_set_thread_min_pitch(view, pitch);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_is_thread_curve(zy_tag_t curve, bool* is_thread) {
    ZY_TRACE("ZY_DRAW_is_thread_curve");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_thread != nullptr, 2);
    ZY_TRY {
        *is_thread = ANN_THD_is_thread_curve(curve);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_group_of_curve(zy_tag_t curve, zy_tag_t* group, int* type, int* subtype) {
    ZY_TRACE("ZY_DRAW_ask_group_of_curve");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(group != nullptr, 2);
    ZY_CHECK_ARG(type != nullptr, 3);
    ZY_CHECK_ARG(subtype != nullptr, 4);
    *group = 0;
    *type = 0;
    *subtype = 0;
    ZY_TRY {
        if (curve == 0) ERROR_raise(border_file(), __LINE__, 1405045, "Input curve tag is a null tag.");
        *group = CRVGRP_ask_group_of_curve(curve);
        if (*group) RM_ask_entity_type_and_subtype(*group, type, subtype);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_curve_group_members(zy_tag_t group, int* count, zy_tag_t** members) {
    ZY_TRACE("ZY_DRAW_ask_curve_group_members");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(members != nullptr, 3);
    *count = 0;
    *members = nullptr;
    ZY_TRY {
        *count = DEDGE_group_ask_members(group, members);
        return 0;
    }
    ZY_CATCH;
}
