// The names of the current layout and the work view.
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

ZY_API(cpe) int zq6466(char layout[ZY_LEGACY_NAME_SIZE], char view[ZY_LEGACY_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq6466, traced, init_test, handler, not_retiring) {
        if (!layout) return zy::arg_code(1);
        if (!view) return zy::arg_code(2);
        Name empty_layout, empty_view;
        Resolved lr, vr;
        zy::viewname::resolve_name(empty_layout.cmsg(), kLayout, &lr);
        zy::viewname::find_view(empty_view.cmsg(), kModelView, &vr);
        name_out(lr.object, layout);
        name_out(vr.object, view);
        return 0;
    } ZY_LEGACY_END;
}
