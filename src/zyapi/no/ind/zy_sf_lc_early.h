// The earliest level's bodies of the case exports that the previous level
// has under the same signature (zy_sf_lc.cpp branches to them by level).
#pragma once
#include "host/om/om.h"

namespace zy::sf::early {
int locate_all_lbc_cases(int* count, tag_t** cases);
// kind 1 loads, 2 constraints.
int locate_all_groups(int kind, int* count, tag_t** groups);
int locate_lbc_members(tag_t lbc_case, int* count, tag_t** members);
int ask_lbc_name(tag_t lbc_case, char* name);
int suppress_lbc_group(tag_t group, int suppress);
int remove_from_lbc_case(int count, tag_t* members, tag_t lbc_case);
int ask_lbc_case(tag_t object, tag_t* lbc_case);
int locate_named_lbc_case(const char* name, tag_t* lbc_case);
int create_load_case(const char* name, tag_t* lbc_case);
int locate_anl_lang(const char* name, tag_t* language);
}  // namespace zy::sf::early
