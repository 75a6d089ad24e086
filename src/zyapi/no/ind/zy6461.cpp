// Adds a view to a layout at bounds (fixed-length names).
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"

ZY_API(cpe) void zy6461(const char* layout, const char* view, const double bounds[4], int* status,
                        zy_hidden_len_t layout_len, zy_hidden_len_t view_len) {
    ZY_LEGACY_STATUS(zy6461, untraced, no_init_test, no_handler, not_retiring, status) {
        zy::Counted<ZY_LEGACY_NAME_MAX> l, v;
        l.assign_fixed(layout, layout_len);
        v.assign_fixed(view, view_len);
        int st = 0;
        ZY_VIEW__add_view_to_layout(l.cmsg(), v.cmsg(), bounds, &st);
        return st;
    } ZY_LEGACY_END;
}
