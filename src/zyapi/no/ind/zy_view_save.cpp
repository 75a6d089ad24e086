// Saving the display's current camera of every active view into the view.
#include "host/display/display.h"
#include "host/display/view_ops.h"
#include "host/part/part.h"
#include "zy_frame.h"
#include "zy_view.h"

namespace {

bool view_save_visit(tag_t view, void* data) {
    DSS_VIEW_save(view, *static_cast<bool*>(data));
    return true;
}

}  // namespace

ZY_API(cpe) int ZY_VIEW_save_all_active_views(void) {
    ZY_TRACE("ZY_VIEW_save_all_active_views");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!CONTEXT_ask_root_part()) return 1105012;
        bool flag = DSS_ask_suppress_display() != 3;
        DSS_VIEW_for_all_views(1, view_save_visit, &flag);
        return 0;
    }
    ZY_CATCH;
}
