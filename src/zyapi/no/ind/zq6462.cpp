// The bounds of a view in a layout, as fractions of the layout.
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

ZY_API(cpe) int zq6462(const char* layout, const char* view, double bounds[4]) {
    ZY_LEGACY_RESULT(zq6462, traced, no_init_test, no_handler, not_retiring) {
        if (!bounds) return zy::arg_code(3);
        Name l, v;
        if (int st = layout_name(layout, &l)) return st;
        if (int st = view_name(view, &v)) return st;
        Resolved lr, vr;
        if (int st = zy::viewname::resolve_name(l.cmsg(), kLayout, &lr)) return st;
        if (int st = zy::viewname::find_view(v.cmsg(), kModelView, &vr)) return st;
        double host[4];
        if (on_screen(lr)) {
            if (vr.view_sequence == 0) return ZY_LAYOUT_NOT_IN_LAYOUT;
            DSS_VIEW_ask_displayed_bounds(vr.object, host);
        } else {
            if (!LAYOUT_is_view_in_layout(lr.object, vr.object)) return ZY_LAYOUT_NOT_IN_LAYOUT;
            LAYOUT_ask_view_bounds(lr.object, vr.object, host);
        }
        to_caller(host, bounds);
        return 0;
    } ZY_LEGACY_END;
}
