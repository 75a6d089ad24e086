// Smart objects' visibility and temporary display.  This file reports
// caught host failures at level 0.
#include "zy_so_internal.h"

ZY_API(cpe) int ZY_SO_set_visibility_option(zy_tag_t so, ZY_SO_visibility_option_t option) {
    ZY_CLAIM("ZY_SO_set_visibility_option");
    return ::zy_so::with_object("ZY_SO_set_visibility_option", ::zy::source_name(__FILE__), __LINE__, 0, so, true,
                                [&] { return SO_set_visibility(so, option); });
}

namespace {
// Draws, or (color -1) takes away what was drawn for the object.
int so_display(const char* name, zy_tag_t so, int view, int color, int marker, bool parents) {
    return ::zy_so::with_object(name, ::zy::source_name(__FILE__), __LINE__, 0, so, true, [&] {
        if (color == -1) {
            if (parents)
                SO_temp_display_parents_delete(so, view);
            else
                SO_temp_display_delete(so, view);
        } else if (parents) {
            SO_temp_display_parents(so, view, color, marker);
        } else {
            SO_temp_display(so, view, color, marker);
        }
        return 0;
    });
}
}  // namespace

ZY_API(cpe) int ZY_SO_display(zy_tag_t so, int view, int color, int marker) {
    ZY_CLAIM("ZY_SO_display");
    return so_display("ZY_SO_display", so, view, color, marker, false);
}

ZY_API(cpe) int ZY_SO_display_parents(zy_tag_t so, int view, int color, int marker) {
    ZY_CLAIM("ZY_SO_display_parents");
    return so_display("ZY_SO_display_parents", so, view, color, marker, true);
}
