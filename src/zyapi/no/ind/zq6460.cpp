// Creates a layout from a canned layout and opens it.
#include <cstring>
#include <vector>

#include "host/part/part.h"
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

ZY_API(cpe) int zq6460(const char* layout, int canned, const char view_names[][ZY_LEGACY_VIEW_NAME_FIELD], int option,
                       double scale) {
    ZY_LEGACY_RESULT(zq6460, traced, no_init_test, no_handler, not_retiring) {
        const int n = LAYOUT_canned_n_views(canned);
        if (n == 0) return ZY_LAYOUT_BAD_CANNED;
        if (!view_names) return zy::arg_code(3);
        // Each name within its field: one without a terminator there is invalid.
        for (int i = 0; i < n; ++i)
            if (strnlen(view_names[i], ZY_LEGACY_VIEW_NAME_FIELD) == ZY_LEGACY_VIEW_NAME_FIELD)
                return zy::viewname::invalid_name_status(ZY_LEGACY_VIEW_MODEL);
        Name name;
        if (int st = layout_name(layout, &name)) return st;
        Resolved found;
        int st = zy::viewname::resolve_name(name.cmsg(), kLayout, &found);
        if (st == 0) return ZY_LAYOUT_EXISTS;
        if (st != 11) return st;
        if (int s = scale_status(option, scale)) return s;
        if (dc_ftn_in_drafting_app()) return ZY_LAYOUT_DRAFTING;
        std::vector<LAYOUT_entry_s> entries;
        for (int i = 0; i < n; ++i) {
            Name slot;
            slot.assign(view_names[i][0] ? view_names[i] : LAYOUT_canned_view_name(canned, i));
            Resolved view;
            if (int s = zy::viewname::find_view(slot.cmsg(), kModelView, &view)) return s;
            LAYOUT_entry_s e{view.object, {}};
            LAYOUT_canned_rect(canned, i, e.bounds);
            entries.push_back(e);
        }
        for (size_t i = 0; i < entries.size(); ++i)
            for (size_t k = i + 1; k < entries.size(); ++k)
                if (entries[i].view == entries[k].view && estt32(entries[i].view) != 0) return ZY_LAYOUT_VIEW_TWICE;
        open_on_screen(LAYOUT_create(CONTEXT_ask_root_part(), layout, entries), option, scale);
        return 0;
    } ZY_LEGACY_END;
}
