// Helpers for drawings of routed systems: the absolute box of an object,
// the shadow of a view, whether a port is connected, and the isometric
// drawing entry, which does nothing.
#include "host/route/path.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_calc_abs_minmax_box(zy_tag_t object, double* box) {
    ZY_TRACE("ZY_ROUTE_calc_abs_minmax_box");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(box != nullptr, 2);
    static_assert(ZY_ROUTE_BOX_VALUES == ROUTE_box_values, "the header's count is the layer's");
    ZY_TRY {
        DMV_calc_abs_minmax_box(false, object, box);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_unset_shadow_for_view(zy_tag_t view) {
    ZY_TRACE("ZY_ROUTE_unset_shadow_for_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        ES_SHADOW_unset_shadow_for_view(view, false);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_is_port_connected(zy_tag_t port, bool* connected) {
    ZY_TRACE("ZY_ROUTE_is_port_connected");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(connected != nullptr, 2);
    ZY_TRY {
        *connected = ES_ROUTE_is_port_connected(port);
        return 0;
    }
    ZY_CATCH;
}

// Only the trace hooks: no initialisation check, nothing read or done.
ZY_API(cpe) int ZY_ROUTE_create_iso_drawing(void* data) ZY_NO_INIT_CHECK ZY_NO_HANDLER {
    ZY_TRACE("ZY_ROUTE_create_iso_drawing");
    (void)data;
    return 0;
}
