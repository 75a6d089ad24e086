// Routing utilities: part types, the control points and segments of a
// part, duplicates found by spatial hashing, merging, transforming, the
// length tolerance and levels (the object extra "route.level" and a
// process-wide current level).
#pragma once
#include "host/route/route.h"

struct ZY_ROUTE_tag_list_s;

// Part types (ZY_ROUTE_ask_part_part_type).
constexpr int ROUTE_part_type_other = 0;    // no routing objects, not from the library
constexpr int ROUTE_part_type_routing = 1;  // holds control points or segments
constexpr int ROUTE_part_type_library = 2;  // a route part of the part library
// The characteristic that makes a part a fabrication.
constexpr const char* ROUTE_charx_fabrication = "FABRICATION";
// The longest level name (the buffer of 132 characters less its terminator).
constexpr size_t ROUTE_level_max = 131;

void ROUTE_ask_part_part_type(tag_t part, int* type);
bool ROUTE_is_part_fabrication(tag_t part);
int ROUTE_ask_part_num_rcps(tag_t part);
void ROUTE_ask_part_rcps(tag_t part, int* count, tag_t** rcps);
int ROUTE_ask_part_num_segs(tag_t part);
void ROUTE_ask_part_segs(tag_t part, int* count, tag_t** segments);
// Groups of control points within `tolerance` of one another (linked
// pairs), found by hashing positions into cells of the tolerance; true
// when any.  Groups in order of their first member; members ascending.
bool ROUTE_ask_part_duplicate_rcps(tag_t part, double tolerance, int* count, ZY_ROUTE_tag_list_s*** lists);
// Segments whose two ends and mid points lie within `tolerance` (ends in
// either order).
bool ROUTE_ask_part_duplicate_segs(tag_t part, double tolerance, int* count, ZY_ROUTE_tag_list_s*** lists);
void ROUTE_free_array_of_tag_lists(int count, ZY_ROUTE_tag_list_s** lists);
bool ROUTE_merge_rcps(int count, const tag_t* rcps, tag_t object, int* result_count, tag_t** results);
int ROUTE__transform_objects(const tag_t* objects, int count, const double matrix[][4], bool copy, tag_t** results);
double ROUTE_ask_length_tolerance();
void ROUTE_set_current_tile(const char* name);
void ROUTE_ask_current_tile(char buffer[ROUTE_level_max + 1]);
void ROUTE_set_object_tile(tag_t object, const char* name);
void ROUTE_ask_object_tile(tag_t object, char buffer[ROUTE_level_max + 1]);
