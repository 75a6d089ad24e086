// The characteristic environment of the routing application.
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_ask_charx_env(int* num_charx, ZY_EPLIB_charx_t** charx) {
    ZY_TRACE("ZY_ROUTE_ask_charx_env");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_charx != NULL, 1);
    ZY_CHECK_ARG(charx != NULL, 2);
    ZY_TRY { return ROUTE_ask_charx_env(0, num_charx, charx); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_charx_env(int num_charx, ZY_EPLIB_charx_t* charx) {
    ZY_TRACE("ZY_ROUTE_set_charx_env");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::Routing::CharxMap map;
        TRX::Routing::Routing_CopyLegacyCharxToCharxMap(num_charx, charx, map);
        return ROUTE_SetAppViewUserCharx(ROUTE_ask_current_app_view(), map);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_update_charx_env(int num_charx, ZY_EPLIB_charx_t* charx) {
    ZY_TRACE("ZY_ROUTE_update_charx_env");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::Routing::CharxMap map;
        TRX::Routing::Routing_CopyLegacyCharxToCharxMap(num_charx, charx, map);
        return ROUTE_UpdateCharxEnvironment(0, map);
    }
    ZY_CATCH;
}
