// Cross sections of the routing layer: profiles of closed planar loops and
// round sections, their curves, style, cached offsets and stock data.
#include "host/route/anchor.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_create_cross_section(zy_tag_t object, int num_first, zy_tag_t* first, int num_second,
                                              zy_tag_t* second, zy_tag_t* cross_section) {
    ZY_TRACE("ZY_ROUTE_create_cross_section");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cross_section != nullptr, 6);
    ZY_TRY { return ROUTE_create_cross_section(object, num_first, first, num_second, second, cross_section); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_round_cross_section(zy_tag_t object, int option, double size, char** names,
                                                    zy_tag_t* cross_section) {
    ZY_TRACE("ZY_ROUTE_create_round_cross_section");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cross_section != nullptr, 5);
    ZY_TRY { return ROUTE_create_round_cross_sect(object, option, size, names, cross_section); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_cross_curves(zy_tag_t cross_section, int* num_curves, zy_tag_t** curves) {
    ZY_TRACE("ZY_ROUTE_ask_cross_curves");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_curves != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 3);
    ZY_TRY { return ES_ROUTE_ask_cross_curves(cross_section, num_curves, curves); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_cross_style(zy_tag_t cross_section, int* style) {
    ZY_TRACE("ZY_ROUTE_ask_cross_style");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(style != nullptr, 2);
    ZY_TRY { return ES_ROUTE_ask_cross_style(cross_section, style); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_cross_offsets(zy_tag_t cross_section, double* offsets) {
    ZY_TRACE("ZY_ROUTE_ask_cross_offsets");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(offsets != nullptr, 2);
    static_assert(ZY_ROUTE_CROSS_OFFSETS == ROUTE_cross_offsets, "the header's count is the layer's");
    ZY_TRY { return ES_ROUTE_ask_cross_off_cache(cross_section, offsets); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_cross_stock_data(zy_tag_t cross_section, int* num_stock_data, zy_tag_t** stock_data) {
    ZY_TRACE("ZY_ROUTE_ask_cross_stock_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_stock_data != nullptr, 2);
    ZY_CHECK_ARG(stock_data != nullptr, 3);
    ZY_TRY { return ES_ROUTE_ask_cross_stock_data(cross_section, num_stock_data, stock_data); }
    ZY_CATCH;
}
