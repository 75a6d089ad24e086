// Route parts of the routing layer: parts loaded from the part library's
// part entries through the part search path, the compatibility of ports,
// the placements of a part's ports on a target port, built-in paths and
// the match of characteristics against the part entries.
#pragma once
#include <list>
#include <string>

#include "host/route/route.h"

struct ROUTE_place_solution_s;

// The characteristic that marks a part as used in stock.
constexpr const char* ROUTE_charx_in_stock = "IN_STOCK";

// Loads the part file of the first part entry whose PART_NAME is `name` and
// (unless `second` is null) whose MEMBER_NAME is `second`; 1525045 for a
// null name.  The part gets the entry's characteristics.
int ROUTE_load_part_by_name(const char* name, const char* second, tag_t* part);
int ROUTE_LoadPartByCharx(const TRX::Routing::CharxMap& map, tag_t* part);
int ROUTE_set_part_in_stock(tag_t part, bool in_stock);
bool ROUTE_is_part_occ_route_part(tag_t part_occurrence);

// Two ports can be joined: both have an alignment, and each characteristic
// both carry has the same value (titles without case).  Shared with the
// port connections.
bool ROUTE_are_ports_compatible(tag_t port1, tag_t port2);
int ROUTE_solve_places(tag_t object, tag_t target, int* count, ROUTE_place_solution_s*** solutions);
int ROUTE_free_places(int count, ROUTE_place_solution_s** solutions);
// Orientation (its 3 x 3 block, row by row) then translation.
void OCC_transform_from_4x4(const double transform[4][4], double out[12]);

int ROUTE_ask_built_in_paths(tag_t part, int* count, tag_t** paths, char*** names);
TRX::Routing::BuiltInPath& ROUTE__built_in_path(tag_t tag);

// The part search path (a DIRPATH list; 0: the routing folders).
void ROUTE_set_part_search_path(unsigned int search_path);
unsigned int ROUTE_ask_part_search_path();
// The real path of the part file of that leaf name; 1525175 when the
// search path has none.
std::string ROUTE_find_part_in_path(const char* name);

// One map per part entry of the library (NULL or "": the one in force)
// holding every characteristic of `want`.
int ROUTE_MatchCharxInPlib(const char* plib, const TRX::Routing::CharxMap& want, std::list<TRX::Routing::CharxMap>& list);
// Releases each part's characteristics and the array.
int ROUTE_free_charx_array(int count, ZY_EPLIB_part_lib_part_s* parts);
