// Deletes a layout that is neither canned nor on the screen.
#include "host/update/update.h"
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

ZY_API(cpe) int zq6469(const char* layout) {
    ZY_LEGACY_RESULT(zq6469, traced, no_init_test, no_handler, not_retiring) {
        Name name;
        if (int st = layout_name(layout, &name)) return st;
        if (name.count == 0) return ZY_LAYOUT_INVALID_NAME;
        Resolved r;
        if (int st = zy::viewname::resolve_name(name.cmsg(), kLayout, &r)) return st;
        if (LAYOUT_is_canned(r.object)) return ZY_LAYOUT_NO_PLACE;
        if (r.object == DISPLAY_ask_current_layout()) return ZY_LAYOUT_EXISTS;
        UPDATE_log_entity_to_delete(r.object);
        UPDATE_do_delete_no_update();
        return 0;
    } ZY_LEGACY_END;
}
