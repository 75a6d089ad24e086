// The routing layer's design-rule check and the violations a check records.
#include "host/route/route_checks.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_check_design_rules(int first_option, int second_option, int num_objects, zy_tag_t* objects,
                                            int* num_violations, zy_tag_t** violations) {
    ZY_TRACE("ZY_ROUTE_check_design_rules");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_violations != NULL, 5);
    ZY_CHECK_ARG(violations != NULL, 6);
    ZY_TRY { return ROUTE_check_design_rules(first_option, second_option, num_objects, objects, num_violations, violations); }
    ZY_ROUTE_CATCH_CLEARING(num_violations, violations)
}

ZY_API(cpe) int ZY_ROUTE_create_design_rule_vio(zy_tag_t object, char* short_description, char* long_description,
                                                int num_objects, zy_tag_t* objects, zy_tag_t* violation) {
    ZY_TRACE("ZY_ROUTE_create_design_rule_vio");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(violation != NULL, 6);
    ZY_TRY {
        return ROUTE_create_design_rule_vio(object, short_description, long_description, num_objects, objects,
                                            violation);
    }
    ZY_CATCH;
}
