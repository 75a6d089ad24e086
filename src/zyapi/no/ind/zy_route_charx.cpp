// Characteristics of routing objects: the public records converted to the
// routing layer's map and back.
#include "zy_route_internal.h"

using TRX::Routing::CharxMap;

ZY_API(cpe) int ZY_ROUTE_ask_characteristics(zy_tag_t object, int type, int* num_charx, ZY_EPLIB_charx_t** charx) {
    ZY_TRACE("ZY_ROUTE_ask_characteristics");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_charx != NULL, 3);
    ZY_CHECK_ARG(charx != NULL, 4);
    ZY_TRY {
        *num_charx = 0;
        *charx = nullptr;
        CharxMap map;
        int status = ROUTE_AskAllCharx(object, type, map);
        TRX::Routing::Routing_CopyUStringCharxMapToLegacy(map, num_charx, charx, false);
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_characteristics(zy_tag_t object, int num_charx, ZY_EPLIB_charx_t* charx) {
    ZY_TRACE("ZY_ROUTE_set_characteristics");
    ZY_CHECK_INIT();
    ZY_TRY {
        CharxMap map;
        TRX::Routing::Routing_CopyLegacyCharxToCharxMap(num_charx, charx, map);
        return ROUTE_SetAllCharx(object, map);
    }
    ZY_CATCH;
}

// All deleted: 0; fewer: 1525144; anything else the routing layer answers
// is passed on as it is.
ZY_API(cpe) int ZY_ROUTE_delete_characteristics(zy_tag_t object, int num_charx, ZY_EPLIB_charx_t* charx) {
    ZY_TRACE("ZY_ROUTE_delete_characteristics");
    ZY_CHECK_INIT();
    ZY_TRY {
        CharxMap map;
        TRX::Routing::Routing_CopyLegacyCharxToCharxMap(num_charx, charx, map);
        int deleted = ROUTE_DeleteCharx(object, map);
        if (deleted == num_charx) return 0;
        if (deleted >= 0 && deleted < num_charx) return ROUTE_ERR_charx_not_deleted;
        return deleted;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_free_charx_array(int num_charx, ZY_EPLIB_charx_t* charx) {
    ZY_TRACE("ZY_ROUTE_free_charx_array");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_free_charx_array(num_charx, charx); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_find_title_in_charx(int num_charx, ZY_EPLIB_charx_t* charx, const char* title, int* index) {
    ZY_TRACE("ZY_ROUTE_find_title_in_charx");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(index != NULL, 4);
    ZY_TRY { return ROUTE_find_title_in_charx(num_charx, charx, title, index); }
    ZY_CATCH;
}

// The record is filled whatever the routing layer answers.
ZY_API(cpe) int ZY_ROUTE_find_terminal_charx(const char* title, int type, zy_tag_t object, ZY_EPLIB_charx_t* charx) {
    ZY_TRACE("ZY_ROUTE_find_terminal_charx");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(charx != NULL, 4);
    ZY_TRY {
        if (!title) ERROR_raise("zy_route_charx", __LINE__, ROUTE_ERR_bad_value, "no title given");
        TRX::UString wide = TRX::UString::FromUtf8(title);
        TRX::Routing::RouteCharacteristicValue value;
        int status = ROUTE_FindTerminalCharx(wide, type, object, value);
        Routing_CopySingleCharacteristicToLegacy(wide, value, charx);
        return status;
    }
    ZY_CATCH;
}
