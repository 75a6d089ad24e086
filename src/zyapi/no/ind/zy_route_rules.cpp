// The two built-in geometric checks of the routing layer.
#include "host/route/route_checks.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_check_min_bend_radius(zy_tag_t object, const char* name,
                                               const ZY_ROUTE_design_rule_data_t* rule_data) {
    ZY_TRACE("ZY_ROUTE_check_min_bend_radius");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_check_min_bend_radius(object, name, rule_data); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_check_min_str_length(zy_tag_t object, const char* name,
                                              const ZY_ROUTE_design_rule_data_t* rule_data) {
    ZY_TRACE("ZY_ROUTE_check_min_str_length");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_check_min_str_length(object, name, rule_data); }
    ZY_CATCH;
}
