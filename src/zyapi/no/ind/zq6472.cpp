// The number of views of a layout.
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

ZY_API(cpe) int zq6472(const char* layout, int* count) {
    ZY_LEGACY_RESULT(zq6472, traced, no_init_test, no_handler, not_retiring) {
        if (!count) return zy::arg_code(2);
        *count = 0;
        Name name;
        if (int st = layout_name(layout, &name)) return st;
        Resolved r;
        if (int st = zy::viewname::resolve_name(name.cmsg(), kLayout, &r)) return st;
        *count = on_screen(r) ? static_cast<int>(DSS_VIEW_ask_active_views().size()) : LAYOUT_ask_n_views(r.object);
        return 0;
    } ZY_LEGACY_END;
}
