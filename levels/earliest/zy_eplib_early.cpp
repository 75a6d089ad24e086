// The part-library exports of the earliest level: each a row of
// zy_eplib_table.h, expanded by the template of zy_row_frame.h, and the
// traversal, written by hand after it: the program's routine runs as user
// code (zy::UserCodeScope) for each node.
#include "host/route/eplib.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_route.h"
#include "zy_row_frame.h"

#define ZY_ROW(levels, name, service, kind, ...) ZY_ROW_DEFINE_##kind(levels, name, service, kind, __VA_ARGS__)
#include "zy_eplib_table.h"
#undef ZY_ROW

namespace {
struct EplibWalk {
    ZY_EPLIB_node_routine_t routine;
    void* data;
};
// The program's routine, as user code: its own calls into the interface
// are outermost again.
int eplib_visit(int node, void* walk) {
    auto* w = static_cast<EplibWalk*>(walk);
    zy::UserCodeScope user;
    return w->routine(node, w->data);
}
}  // namespace

ZY_API(e) int ZY_EPLIB_traverse_plv_nodes(int view, ZY_EPLIB_node_routine_t routine, void* data) {
    ZY_TRACE("ZY_EPLIB_traverse_plv_nodes");
    ZY_CHECK_INIT();
    ZY_TRY {
        EplibWalk walk{routine, data};
        return EPLIB_traverse_plib_view_nodes(view, routine ? eplib_visit : nullptr, &walk);
    }
    ZY_CATCH;
}
