// The part-library exports, one row each (the row form is told in
// zy_rlist_table.h; the template is zy_row_frame.h's).  No include guard:
// each includer expands the rows its own way.  Every row hands all its
// arguments to its service unchanged and in order; none zeroes anything.
ZY_ROW(e, ZY_EPLIB_load_part_library, EPLIB_load_part_library, Status,
       (const char* name, int load_tables, int* library, int* type, int* num_views, char*** view_names,
        int* num_tables, char*** table_names),
       (name, load_tables, library, type, num_views, view_names, num_tables, table_names))
ZY_ROW(e, ZY_EPLIB_unload_part_library, EPLIB_unload_part_library, Status, (int library), (library))
ZY_ROW(e, ZY_EPLIB_ask_plib_type, EPLIB_ask_plib_type, Status, (int library, int* type), (library, type))
ZY_ROW(e, ZY_EPLIB_ask_plib_view, EPLIB_ask_plib_view, Status, (int library, char** view_name), (library, view_name))
ZY_ROW(e, ZY_EPLIB_ask_ext_plib, EPLIB_ask_ext_plib, Status, (int library, int* num_libraries, char*** names),
       (library, num_libraries, names))
ZY_ROW(e, ZY_EPLIB_ask_member_name, EPLIB_ask_member_name, Status, (int library, char** title), (library, title))
ZY_ROW(e, ZY_EPLIB_ask_part_name, EPLIB_ask_part_name, Status, (int library, char** title), (library, title))
ZY_ROW(e, ZY_EPLIB_ask_part_number, EPLIB_ask_part_number, Status, (int library, char** title), (library, title))
ZY_ROW(e, ZY_EPLIB_load_part_library_view, EPLIB_load_part_library_view, Status, (const char* name, int* view),
       (name, view))
ZY_ROW(e, ZY_EPLIB_unload_part_lib_view, EPLIB_unload_part_library_view, Status, (int view), (view))
ZY_ROW(e, ZY_EPLIB_set_plib_view_name, EPLIB_set_plib_view_name, Status, (int view, const char* name), (view, name))
ZY_ROW(e, ZY_EPLIB_ask_plib_view_name, EPLIB_ask_plib_view_name, Status, (int view, char** name), (view, name))
ZY_ROW(e, ZY_EPLIB_ask_plib_view_top, EPLIB_ask_plib_view_top, Status, (int view, int* node), (view, node))
ZY_ROW(e, ZY_EPLIB_ask_plv_node_ident, EPLIB_ask_plv_node_ident, Status, (int node, char** ident), (node, ident))
ZY_ROW(e, ZY_EPLIB_ask_plv_node_name, EPLIB_ask_plv_node_name, Status, (int node, char** name), (node, name))
ZY_ROW(e, ZY_EPLIB_ask_plv_node_bitmap, EPLIB_ask_plv_node_bitmap, Status, (int node, char** bitmap), (node, bitmap))
ZY_ROW(e, ZY_EPLIB_ask_plv_node_filter, EPLIB_ask_plv_node_filter, Status, (int node, ZY_EPLIB_part_lib_part_t** filter),
       (node, filter))
ZY_ROW(e, ZY_EPLIB_ask_plv_node_subnodes, EPLIB_ask_plv_node_subnodes, Status,
       (int node, int* num_subnodes, int** subnodes), (node, num_subnodes, subnodes))
ZY_ROW(e, ZY_EPLIB_ask_plv_node_table, EPLIB_ask_plv_node_table, Status, (int node, int* table), (node, table))
ZY_ROW(e, ZY_EPLIB_traverse_plv_nodes, EPLIB_traverse_plib_view_nodes, ByHand,
       (int view, ZY_EPLIB_node_routine_t routine, void* data), (view, routine, data))
ZY_ROW(e, ZY_EPLIB_init_part_table, EPLIB_init_part_table, Status, (const char* name, int* table), (name, table))
ZY_ROW(e, ZY_EPLIB_load_part_table, EPLIB_load_part_table, Status, (int table, int* num_rows), (table, num_rows))
ZY_ROW(e, ZY_EPLIB_load_part_table_header, EPLIB_load_part_table_header, Status, (int table, int* num_columns),
       (table, num_columns))
ZY_ROW(e, ZY_EPLIB_ask_part_table_loaded, EPLIB_ask_part_table_loaded, Status, (int table, int* state), (table, state))
ZY_ROW(e, ZY_EPLIB_is_part_table_loaded, EPLIB_is_part_table_loaded, Value, (int table), (table))
ZY_ROW(e, ZY_EPLIB_unload_part_table, EPLIB_unload_part_table, Status, (int table), (table))
ZY_ROW(e, ZY_EPLIB_unload_part_table_data, EPLIB_unload_part_table_data, Status, (int table), (table))
ZY_ROW(e, ZY_EPLIB_ask_part_table_name, EPLIB_ask_part_table_name, Status, (int table, char** name), (table, name))
ZY_ROW(e, ZY_EPLIB_ask_part_table_desc, EPLIB_ask_part_table_desc, Status, (int table, char** description),
       (table, description))
ZY_ROW(e, ZY_EPLIB_ask_part_table_n_rows, EPLIB_ask_part_table_num_rows, Status, (int table, int* num_rows),
       (table, num_rows))
ZY_ROW(e, ZY_EPLIB_ask_part_table_n_cols, EPLIB_ask_part_table_num_cols, Status, (int table, int* num_columns),
       (table, num_columns))
ZY_ROW(e, ZY_EPLIB_ask_part_table_size, EPLIB_ask_part_table_size, Status, (int table, int* num_rows, int* num_columns),
       (table, num_rows, num_columns))
ZY_ROW(e, ZY_EPLIB_ask_part_table_columns, EPLIB_ask_part_table_columns, Status,
       (int table, int* num_columns, ZY_EPLIB_charx_t** columns), (table, num_columns, columns))
ZY_ROW(e, ZY_EPLIB_ask_part_table_data, EPLIB_ask_part_table_data, Status, (int table, ZY_EPLIB_part_lib_part_t** rows),
       (table, rows))
ZY_ROW(e, ZY_EPLIB_ask_part_table_row_dat, EPLIB_ask_part_table_row_data, Status, (int table, int row, char*** values),
       (table, row, values))
ZY_ROW(e, ZY_EPLIB_ask_part_table_row_chx, EPLIB_ask_part_table_row_charx, Status,
       (int table, int row, int* num_charx, ZY_EPLIB_charx_t** charx), (table, row, num_charx, charx))
ZY_ROW(e, ZY_EPLIB_ask_part_table_col_dat, EPLIB_ask_part_table_col_data, Status, (int table, int column, char*** values),
       (table, column, values))
ZY_ROW(e, ZY_EPLIB_ask_part_table_col_chx, EPLIB_ask_part_table_col_charx, Status,
       (int table, int column, int* num_charx, ZY_EPLIB_charx_t** charx), (table, column, num_charx, charx))
ZY_ROW(e, ZY_EPLIB_ask_part_table_datum, EPLIB_ask_part_table_datum, Status, (int table, int row, int column, char** value),
       (table, row, column, value))
ZY_ROW(e, ZY_EPLIB_match_charx_in_plib, EPLIB_match_charx_in_plib, Status,
       (int library, int num_charx, const ZY_EPLIB_charx_t* charx, int kinds, int* num_matches,
        ZY_EPLIB_part_lib_part_t** matches),
       (library, num_charx, charx, kinds, num_matches, matches))
ZY_ROW(e, ZY_EPLIB_match_charx_in_table, EPLIB_match_charx_in_table, Status,
       (int table, int num_charx, const ZY_EPLIB_charx_t* charx, int* num_matches, ZY_EPLIB_part_lib_part_t** matches),
       (table, num_charx, charx, num_matches, matches))
ZY_ROW(e, ZY_EPLIB_free_match_results, EPLIB_free_match_results, Status,
       (int num_matches, ZY_EPLIB_part_lib_part_t* matches), (num_matches, matches))
