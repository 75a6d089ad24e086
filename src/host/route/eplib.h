// Part-library tables and views of the routing layer (the earliest
// interface level's ZY_EPLIB family calls them): the part library that
// routing reads (route/stock.h, ROUTE_plib_named), loaded as a whole with
// its views, nodes and part tables.  Process-wide state, reset with the
// host: the loaded library, the loaded view, and each table's state (not
// loaded, header only, whole).  Handles are numbers that name a library,
// view, node or table of what is loaded now (a handle of an earlier load is
// refused, never read as another).  Every service starts with its fault
// point (its own name).  See docs/host/route.md, "Part-library tables and
// views".
#pragma once
#include "host/route/stock.h"
#include "zy_route.h"

constexpr int EPLIB_ERR_not_loaded = 1525209;  // no library, view or table data loaded for the handle

// The table states EPLIB_ask_part_table_loaded gives.
constexpr int EPLIB_table_not_loaded = 0;
constexpr int EPLIB_table_header = 1;
constexpr int EPLIB_table_whole = 2;

int EPLIB_load_part_library(const char* name, int load_tables, int* library, int* type, int* view_count,
                            char*** view_names, int* table_count, char*** table_names);
int EPLIB_unload_part_library(int library);
int EPLIB_ask_plib_type(int library, int* type);
int EPLIB_ask_plib_view(int library, char** view_name);
int EPLIB_ask_ext_plib(int library, int* count, char*** names);
int EPLIB_ask_member_name(int library, char** title);
int EPLIB_ask_part_name(int library, char** title);
int EPLIB_ask_part_number(int library, char** title);
int EPLIB_load_part_library_view(const char* name, int* view);
int EPLIB_unload_part_library_view(int view);
int EPLIB_set_plib_view_name(int view, const char* name);
int EPLIB_ask_plib_view_name(int view, char** name);
int EPLIB_ask_plib_view_top(int view, int* node);
int EPLIB_ask_plv_node_ident(int node, char** ident);
int EPLIB_ask_plv_node_name(int node, char** name);
int EPLIB_ask_plv_node_bitmap(int node, char** bitmap);
int EPLIB_ask_plv_node_filter(int node, ZY_EPLIB_part_lib_part_t** filter);
int EPLIB_ask_plv_node_subnodes(int node, int* count, int** subnodes);
int EPLIB_ask_plv_node_table(int node, int* table);
// Calls `routine` for each node of the view, depth first (a node before its
// subnodes, subnodes in order), until it answers non-zero; that answer is
// the result (0 when every node was visited).  The walk holds its own
// reference to the view: a routine that unloads the library or the view
// ends the walk after it returns.
int EPLIB_traverse_plib_view_nodes(int view, ZY_EPLIB_node_routine_t routine, void* data);
int EPLIB_init_part_table(const char* name, int* table);
int EPLIB_load_part_table(int table, int* row_count);
int EPLIB_load_part_table_header(int table, int* column_count);
int EPLIB_ask_part_table_loaded(int table, int* state);
bool EPLIB_is_part_table_loaded(int table);
int EPLIB_unload_part_table(int table);
int EPLIB_unload_part_table_data(int table);
int EPLIB_ask_part_table_name(int table, char** name);
int EPLIB_ask_part_table_desc(int table, char** description);
int EPLIB_ask_part_table_num_rows(int table, int* count);
int EPLIB_ask_part_table_num_cols(int table, int* count);
int EPLIB_ask_part_table_size(int table, int* rows, int* columns);
int EPLIB_ask_part_table_columns(int table, int* count, ZY_EPLIB_charx_t** columns);
int EPLIB_ask_part_table_data(int table, ZY_EPLIB_part_lib_part_t** rows);
int EPLIB_ask_part_table_row_data(int table, int row, char*** values);
int EPLIB_ask_part_table_row_charx(int table, int row, int* count, ZY_EPLIB_charx_t** charx);
int EPLIB_ask_part_table_col_data(int table, int column, char*** values);
int EPLIB_ask_part_table_col_charx(int table, int column, int* count, ZY_EPLIB_charx_t** charx);
int EPLIB_ask_part_table_datum(int table, int row, int column, char** value);
int EPLIB_match_charx_in_plib(int library, int count, const ZY_EPLIB_charx_t* charx, int kinds, int* match_count,
                              ZY_EPLIB_part_lib_part_t** matches);
int EPLIB_match_charx_in_table(int table, int count, const ZY_EPLIB_charx_t* charx, int* match_count,
                               ZY_EPLIB_part_lib_part_t** matches);
int EPLIB_free_match_results(int count, ZY_EPLIB_part_lib_part_t* matches);
