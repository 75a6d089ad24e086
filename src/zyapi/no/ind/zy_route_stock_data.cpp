// Stock data: loading it from the routing part library by characteristics
// or by part and member name, and the cross sections, anchors and stocks
// of stock data.
#include <cstring>

#include "host/route/stock.h"
#include "host/sm/sm.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_load_stock_by_charx(ZY_EPLIB_part_lib_part_t* lookup, const char* name, int option, zy_tag_t* stock_data,
                                 zy_tag_t* cross_section, zy_tag_t* anchor) {
    ZY_TRACE("ZY_ROUTE_load_stock_by_charx");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_retrieve_stock_data(lookup, name ? name : "", option, stock_data, cross_section, anchor); }
    ZY_CATCH;
}

// A lookup record of the two names, released on every way out.
ZY_API(cpe) int ZY_ROUTE_load_stock_data(const char* part_name, const char* member_name, int option, zy_tag_t* stock_data,
                             zy_tag_t* cross_section, zy_tag_t* anchor) {
    ZY_TRACE("ZY_ROUTE_load_stock_data");
    ZY_CHECK_INIT();
    ZY_EPLIB_part_lib_part_t lookup = {0, nullptr};
    auto release = [&] {
        if (!lookup.charx) return;
        SM_free(lookup.charx[0].value.s_value);
        SM_free(lookup.charx[1].value.s_value);
        SM_free(lookup.charx);
        lookup.charx = nullptr;
    };
    ZY_TRY {
        lookup.charx = static_cast<ZY_EPLIB_charx_t*>(SM_alloc(2 * sizeof(ZY_EPLIB_charx_t)));
        std::memset(lookup.charx, 0, 2 * sizeof(ZY_EPLIB_charx_t));
        lookup.num_charx = 2;
        const char* titles[2] = {ROUTE_charx_part_name, ROUTE_charx_member_name};
        const char* values[2] = {part_name ? part_name : "", member_name ? member_name : ""};
        for (int i = 0; i < 2; ++i) {
            lookup.charx[i].type = ZY_EPLIB_CHARX_TYPE_STRING;
            std::strcpy(lookup.charx[i].title, titles[i]);
            lookup.charx[i].value.s_value = SM_string_copy(values[i]);
        }
        int status = ROUTE_retrieve_stock_data(&lookup, "", option, stock_data, cross_section, anchor);
        release();
        return status;
    }
    catch (const std::exception& zy_caught_) {
        release();
        return ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));
    }
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_data_cross(zy_tag_t stock_data, int* count, zy_tag_t** cross_sections) {     ZY_TRACE("ZY_ROUTE_ask_stock_data_cross");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(cross_sections != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_stock_data_cross(stock_data, count, cross_sections); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_data_anchors(zy_tag_t stock_data, int* count, zy_tag_t** anchors) {     ZY_TRACE("ZY_ROUTE_ask_stock_data_anchors");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(anchors != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_stock_data_anchors(stock_data, count, anchors); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_data_stock(zy_tag_t stock_data, int* count, zy_tag_t** stocks) {     ZY_TRACE("ZY_ROUTE_ask_stock_data_stock");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(stocks != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_stock_data_stocks(stock_data, count, stocks); }
    ZY_CATCH;
}
