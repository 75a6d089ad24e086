// Checks and helpers shared by the zone and filter sources.
#pragma once
#include <string>

#include "host/om/om.h"

// Raise FLTR_ERR_no_part, FLTR_ERR_no_name (empty or over 30 characters),
// FLTR_ERR_no_object (not a part occurrence).
void fltr_check_part(tag_t part);
void fltr_check_name(const std::string& name);
void fltr_check_part_occ(tag_t occ);
// Names compare with case ignored.
bool fltr_same_name(const std::string& a, const std::string& b);
