// Removes a view from a layout (fixed-length names).
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"

ZY_API(cpe) void zy6465(const char* layout, const char* view, int* status, zy_hidden_len_t layout_len,
                        zy_hidden_len_t view_len) {
    ZY_LEGACY_STATUS(zy6465, untraced, no_init_test, no_handler, not_retiring, status) {
        zy::Counted<ZY_LEGACY_NAME_MAX> l, v;
        l.assign_fixed(layout, layout_len);
        v.assign_fixed(view, view_len);
        int st = 0;
        ZY_VIEW__remove_view_from_layout(l.cmsg(), v.cmsg(), &st);
        return st;
    } ZY_LEGACY_END;
}
