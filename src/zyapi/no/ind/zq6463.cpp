// Changes the bounds of a view in a layout.
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

ZY_API(cpe) int zq6463(const char* layout, const char* view, int mode, const double bounds[4]) {
    ZY_LEGACY_RESULT(zq6463, traced, no_init_test, no_handler, not_retiring) {
        Name l, v;
        if (int st = layout_name(layout, &l)) return st;
        if (int st = view_name(view, &v)) return st;
        Resolved lr, vr;
        if (int st = zy::viewname::resolve_name(l.cmsg(), kLayout, &lr)) return st;
        if (int st = zy::viewname::find_view(v.cmsg(), kModelView, &vr)) return st;
        if (mode != 0) return ZY_LAYOUT_BAD_OPTION;
        if (!bounds) return zy::arg_code(4);
        double host[4];
        if (!to_host(bounds, host)) return ZY_LAYOUT_BAD_BOUNDS;
        if (on_screen(lr) ? vr.view_sequence == 0 : !LAYOUT_is_view_in_layout(lr.object, vr.object))
            return ZY_LAYOUT_NOT_IN_LAYOUT;
        LAYOUT_set_view_bounds(lr.object, vr.object, host);
        if (on_screen(lr) && DSS_ask_suppress_display() != kSuppressed) DSS_REGEN_regen_object(vr.object);
        return 0;
    } ZY_LEGACY_END;
}
