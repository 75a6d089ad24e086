// The next member view of a drawing.
#include <algorithm>
#include <vector>

#include "host/part/part.h"
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

ZY_API(cpe) int zq6499(const char* drawing, char view[ZY_LEGACY_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq6499, traced, init_test, handler, not_retiring) {
        if (!drawing) return zy::arg_code(1);
        if (!view) return zy::arg_code(2);
        Name v;
        if (int st = view_name(view, &v)) return st;
        tag_t d = 0;
        if (*drawing) {
            d = ES_find_named_object(CONTEXT_ask_root_part(), DRAWING_entity_type, drawing);
            if (!d) return 1;
        } else {
            dsp800(&d);
            if (!d) return 9;
        }
        const std::vector<tag_t> list = DWG_ask_member_views(d);
        size_t position = 0;  // the entry after the named view
        int kept = 0;
        if (v.count > 0) {
            Resolved vr;
            kept = zy::viewname::find_view(v.cmsg(), kDrawingView, &vr);
            position = kept ? list.size() : static_cast<size_t>(std::find(list.begin(), list.end(), vr.object) - list.begin()) + 1;
        }
        name_out(position < list.size() ? list[position] : 0, view);
        return kept;
    } ZY_LEGACY_END;
}
