// The routing layer's built-in design-rule checks: bends below the minimum
// radius, straight legs shorter than the minimum length, with limits from
// the characteristics of the segments' stock data.  Registered in the rule
// layer's registry of check functions at load.
#pragma once
#include "host/route/route.h"

struct ZY_ROUTE_design_rule_data_s;

// Names of the two checks in the registry (and of the rules made for them).
constexpr const char* ROUTE_check_bend_radius_name = "ROUTE_check_min_bend_radius";
constexpr const char* ROUTE_check_str_length_name = "ROUTE_check_min_str_length";
// Characteristics of stock data holding the limits.
constexpr const char* ROUTE_charx_min_bend_radius = "MIN_BEND_RADIUS";
constexpr const char* ROUTE_charx_min_str_length = "MIN_STRAIGHT_LENGTH";

int ROUTE_check_min_bend_radius(tag_t object, const char* name, const ZY_ROUTE_design_rule_data_s* data);
int ROUTE_check_min_str_length(tag_t object, const char* name, const ZY_ROUTE_design_rule_data_s* data);
int ROUTE_check_design_rules(int first_option, int second_option, int count, const tag_t* objects,
                             int* num_violations, tag_t** violations);
// The violation of the rule being checked that lists the object.
int ROUTE_create_design_rule_vio(tag_t object, const char* short_description, const char* long_description,
                                 int count, const tag_t* objects, tag_t* violation);
