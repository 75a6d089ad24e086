// Sets the rectangular boundary of a drawing member view by its name.
#include "zy_draw_boundary.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"

namespace {
// The drawing codes the routine reports by small statuses.
struct Zy6486Map {
    int code;
    int status;
};
constexpr Zy6486Map kZy6486Map[] = {
    {1405059, ZY_VIEW_BOUND_BAD_VIEW},
    {1405060, ZY_VIEW_BOUND_BAD_RECT},
    {1405048, ZY_VIEW_BOUND_NO_DRAWING},
    {1405058, ZY_VIEW_BOUND_EXPANDED},
};
int zy6486_status(int r) {
    for (const Zy6486Map& m : kZy6486Map)
        if (m.code == r) return m.status;
    return r > 2 ? ZY_VIEW_BOUND_FAILED : r;
}
}  // namespace

ZY_API(cpe) void zy6486(const char* view, const double boundary[4], int* status, zy_hidden_len_t view_len) {
    ZY_LEGACY_STATUS(zy6486, untraced, no_init_test, no_handler, not_retiring, status) {
        zy::Counted<ZY_LEGACY_NAME_MAX> name;
        name.assign_fixed(view, view_len);
        zy::viewname::Resolved r;
        if (int st = zy::viewname::find_view(name.cmsg(), ZY_LEGACY_VIEW_DRAWING, &r)) return st;
        return zy6486_status(ZY_DRAW_define_view_manual_rect(r.object, const_cast<double*>(boundary)));
    } ZY_LEGACY_END;
}
