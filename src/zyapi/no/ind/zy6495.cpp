// Deletes a drawing by its name.
#include "host/drafting/drafting.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"

namespace {
constexpr int kZy6495Refused = 22;  // added to the deletion's own code
}

ZY_API(cpe) void zy6495(const char* drawing, int* status, zy_hidden_len_t drawing_len) {
    ZY_LEGACY_STATUS(zy6495, untraced, no_init_test, no_handler, not_retiring, status) {
        zy::Counted<ZY_LEGACY_NAME_MAX> name;
        name.assign_fixed(drawing, drawing_len);
        zy::viewname::Resolved r;
        if (int st = zy::viewname::resolve_name(name.cmsg(), ZY_LEGACY_VIEW_DRAWING, &r)) return st;
        int rc = DWG_delete_drawing(r.object);
        return rc ? rc + kZy6495Refused : 0;
    } ZY_LEGACY_END;
}
