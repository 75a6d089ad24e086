// The layer's records as the interface converts them: the part's unit
// system, the keywords each kind of owner accepts.
#include "host/part/part.h"
#include "host/tol/tol.h"

int TOL_ask_part_units(tag_t part) {
    return part && PART_ask_units(part) == 1 ? TOL_units_inch : TOL_units_mm;
}

tag_t TOL_convert_expression(tag_t expression, int /*units*/) { return expression; }

bool TOL_FEAT_is_valid_fcf_keyword(tag_t /*owner*/, int host_keyword) {
    return host_keyword >= 0 && host_keyword <= 12;
}
bool TOL_FEAT_is_valid_tos_keyword(tag_t /*owner*/, int host_keyword) {
    return (host_keyword >= 0 && host_keyword <= 9) || (host_keyword >= 13 && host_keyword <= 15);
}
bool TOL_FEAT_is_valid_tf_keyword(tag_t /*owner*/, int host_keyword) {
    return host_keyword >= 0 && host_keyword <= 20 && host_keyword != 16;
}

int TOL_FEAT_map_face_indices_to_modl_param(int /*feature_type*/, int /*modelling_type*/, const TOL_FEAT_rule_s& rule) {
    return rule.parameter;
}
