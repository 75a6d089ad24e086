// Renames a layout.
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

ZY_API(cpe) int zq6470(const char* old_name, const char* new_name) {
    ZY_LEGACY_RESULT(zq6470, traced, no_init_test, no_handler, not_retiring) {
        Name from, to;
        if (int st = layout_name(new_name, &to)) return st;
        if (to.count == 0) return ZY_LAYOUT_INVALID_NAME;
        Resolved taken;
        int st = zy::viewname::resolve_name(to.cmsg(), kLayout, &taken);
        if (st == ZY_LAYOUT_INVALID_NAME) return st;
        if (st == 0) return ZY_LAYOUT_EXISTS;
        if (int s = layout_name(old_name, &from)) return s;
        Resolved r;
        if (int s = zy::viewname::resolve_name(from.cmsg(), kLayout, &r)) return s;
        if (LAYOUT_is_canned(r.object)) return ZY_LAYOUT_NO_PLACE;
        LAYOUT_rename(r.object, new_name);
        return 0;
    } ZY_LEGACY_END;
}
