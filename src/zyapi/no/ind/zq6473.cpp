// The next view of a layout, position by position.
#include <algorithm>
#include <string>
#include <vector>

#include "host/reset.h"
#include "zw6460.h"
#include "zy_legacy_frame.h"

using namespace zy::layouts;

namespace {
// The name returned last and its position (the list entry of the layout on
// the screen, the layout position otherwise): process-wide, reset with the
// host.
struct Cycle {
    std::string name;
    int position = 0;
};
Cycle cycle;
const HOST_reset_registration cycle_registration{
    {"layout view cycle", HOST_RESET_interface, nullptr, [] { cycle = Cycle{}; }}};

int next_view(const char* layout, char* view) {
    Name l, v;
    if (int st = layout_name(layout, &l)) return st;
    if (int st = view_name(view, &v)) return st;
    Resolved lr;
    if (int st = zy::viewname::resolve_name(l.cmsg(), kLayout, &lr)) return st;
    const bool again = v.count > 0 && cycle.name == v.view();
    const std::vector<tag_t> list = on_screen(lr) ? DSS_VIEW_ask_active_views() : LAYOUT_ask_views(lr.object);
    // The position of the named view from 1 (0: before the first).
    int position = 0;
    if (again) {
        position = cycle.position;
    } else if (v.count > 0) {
        Resolved vr;
        if (int st = zy::viewname::find_view(v.cmsg(), kModelView, &vr)) return st;
        auto at = std::find(list.begin(), list.end(), vr.object);
        if (at == list.end()) return ZY_LAYOUT_NOT_IN_LAYOUT;
        position = static_cast<int>(at - list.begin()) + 1;
    }
    const int next = position + 1;
    const tag_t found = next <= static_cast<int>(list.size()) ? list[static_cast<size_t>(next - 1)] : 0;
    name_out(found, view);
    cycle.name = view;
    cycle.position = next;
    return 0;
}
}  // namespace

ZY_API(cpe) int zq6473(const char* layout, char view[ZY_LEGACY_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq6473, traced, init_test, handler, not_retiring) {
        if (!view) return zy::arg_code(2);
        return next_view(layout, view);
    } ZY_LEGACY_END;
}
