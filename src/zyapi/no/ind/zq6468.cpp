// Opens a layout on the screen with a scale option.
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

ZY_API(cpe) int zq6468(const char* layout, int option, double scale) {
    ZY_LEGACY_RESULT(zq6468, traced, no_init_test, handler, not_retiring) {
        Name name;
        if (int st = layout_name(layout, &name)) return st;
        Resolved r;
        if (int st = zy::viewname::resolve_name(name.cmsg(), kLayout, &r)) return st;
        if (int st = scale_status(option, scale)) return st;
        if (LAYOUT_ask_n_views(r.object) == 0) return ZY_LAYOUT_NO_PLACE;
        if (dc_ftn_in_drafting_app()) return ZY_LAYOUT_DRAFTING;
        open_on_screen(r.object, option, scale);
        return 0;
    } ZY_LEGACY_END;
}
