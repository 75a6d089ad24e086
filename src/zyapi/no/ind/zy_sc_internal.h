// Smart containers made for the library's own modules.
#pragma once

#include "zy_modl_sc.h"

// A face container as ZY_MODL_create_smart_face_container makes it, except
// that its region rules (14, 15) hold the region's own faces as a list (the
// idealisation's regions) instead of the boundary the region grows to.
int ZY_MODL__create_listed_face_container(zy_tag_t owner, int num_rules, int* rule_types, ZY_SC_input_data_t* rules,
                                          zy_tag_t* container);
