// Simplified curves: a drafting edge or an edge of a solid, as a view draws
// it, replaced by lines and arcs; and the simplification read back.
#include "host/drafting/break_region.h"
#include "host/drafting/curve_group.h"
#include "host/drafting/drafting.h"
#include "host/rm/rm.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"
#include "zy_draw_break.h"
#include "zy_draw_internal.h"
#include "zy_frame.h"

namespace {

const char* simp_file() { return zy::source_name(__FILE__); }

[[noreturn]] void simp_raise(int line, int code, const char* message) { ERROR_raise(simp_file(), line, code, "%s", message); }

bool simp_is_edge(tag_t curve) {
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(curve, &type, &subtype);
    return type == 70 && subtype == TOPO_edge_subtype;
}

void simp_check_view(tag_t view) {
    if (RM_ask_entity_type(view) != zy::draw::kViewType)
        simp_raise(__LINE__, 1405026, "View tag parameter is not a view type.");
    if (!VIEW_is_drafting_member(view))
        ERROR_raise(simp_file(), __LINE__, 1405057, "View tag #%u is not a drawing member view.", view);
}

}  // namespace

// No initialisation check.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_create_simplified_curve(zy_tag_t curve, zy_tag_t view, bool lines_only,
                                                                  int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_DRAW_create_simplified_curve");
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_CHECK_ARG(curves != nullptr, 5);
    *count = 0;
    *curves = nullptr;
    ZY_TRY {
        if (curve == 0) simp_raise(__LINE__, 1405045, "Input master curve tag is a null_tag.");
        if (view == 0) simp_raise(__LINE__, 1405045, "Input view tag is a null_tag.");
        if (simp_is_edge(curve)) {
            simp_check_view(view);
        } else {
            if (!DEDGE_is_curve_a_dedge(curve))
                simp_raise(__LINE__, 1405067, "Input curve tag is not either a silhouette, section edge or edge.");
            view = ES_VDG_ask_first_view(curve);
        }
        int n = 0;
        tag_t* made = nullptr;
        // Whole or not at all.
        const int rc = UNDO_run_all_or_nothing(
            [&] { return CRVGRP_simplify_curves(view, lines_only, 1, &curve, &n, &made); });
        if (rc != 0) simp_raise(__LINE__, 1405068, "Unable to perform simplification.");
        *count = n;
        *curves = made;
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_simplified_curve(zy_tag_t curve, zy_tag_t* view, bool* lines_only,
                                                               double* tolerance, int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_DRAW_ask_simplified_curve");
    ZY_CHECK_ARG(view != nullptr, 2);
    ZY_CHECK_ARG(lines_only != nullptr, 3);
    ZY_CHECK_ARG(tolerance != nullptr, 4);
    ZY_CHECK_ARG(count != nullptr, 5);
    ZY_CHECK_ARG(curves != nullptr, 6);
    *count = 0;
    *curves = nullptr;
    ZY_TRY {
        if (curve == 0) simp_raise(__LINE__, 1405045, "Input master curve tag is a null_tag.");
        const bool edge = simp_is_edge(curve);
        if (!edge && !DEDGE_is_curve_a_dedge(curve))
            simp_raise(__LINE__, 1405067, "Input curve tag is not either a silhouette, section edge or edge.");
        if (edge && *view != 0) simp_check_view(*view);
        tag_t v = *view;
        bool option = false;
        double tol = 0;
        int n = 0;
        tag_t* list = nullptr;
        CRVGRP_simplified_ask_info(curve, &v, &option, &tol, &n, &list);
        *view = v;
        *lines_only = option;
        *tolerance = tol;
        *count = n;
        *curves = list;
        return 0;
    }
    ZY_CATCH;
}
