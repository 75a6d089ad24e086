// Saves the current layout, under its own name or a new one.
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

ZY_API(cpe) int zq6467(const char* layout) {
    ZY_LEGACY_RESULT(zq6467, traced, no_init_test, no_handler, not_retiring) {
        Name name;
        if (int st = layout_name(layout, &name)) return st;
        const tag_t current = DISPLAY_ask_current_layout();
        std::string new_name;
        if (name.count > 0) {
            Resolved r;
            // The name of the layout on the screen saves it under its own.
            if (zy::viewname::resolve_name(name.cmsg(), kLayout, &r) != 0 || r.object != current)
                new_name.assign(name.view());
        }
        if (!new_name.empty() && dc_util_is_special_layout(current)) return ZY_LAYOUT_INVALID_NAME;
        switch (int r = LAYOUT_save_layout(current, new_name.c_str())) {
            case 1: return ZY_LAYOUT_INVALID_NAME;
            case 2: return ZY_LAYOUT_EXISTS;
            default: return r;
        }
    } ZY_LEGACY_END;
}
