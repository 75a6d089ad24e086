// The report-list exports, one row each.  A file that includes this table
// defines ZY_ROW first (zy_rlist_early.cpp defines the exports; the tests
// drive every row).  No include guard: each includer expands the rows its
// own way.
//
//   ZY_ROW(levels, export, service, kind, (parameters), (names), zeroed...)
//
// levels   the levels whose library carries the export (the export lists
//          are generated from the rows: cmake/gen_exports.cmake);
// service  the routing layer's service the export calls;
// kind     Status  the export returns the service's status;
//          None    the export returns 0 after the service;
//          Logical the service's bool goes to the last parameter (a bool*);
//          Word    the service's tag or pointer goes to the last parameter;
//          ByHand  the export is written by hand (zy_rlist_early.cpp): the
//                  numeric multiplier and offset, which convert between a
//                  number and the stored expression text;
// zeroed   the positions (from 1) of the out-locations set to zero, whole
//          by their declared type, when the service fails.  For ByHand
//          rows: the locations the export sets to zero before anything
//          else (the offset member's double).
// Every out-location the export writes itself (the last parameter of
// Logical and Word rows, the zeroed ones) gives its position code when
// NULL, before the protected section opens.

// Lists, fields and records.
ZY_ROW(e, ZY_RLIST_create_list, RLIST_create_list, Status, (const char* name, int type, zy_tag_t* list), (name, type, list))
ZY_ROW(e, ZY_RLIST_ask_list_name, RLIST_ask_list_name, Status, (zy_tag_t list, char** name), (list, name))
ZY_ROW(e, ZY_RLIST_set_list_name, RLIST_set_list_name, Status, (zy_tag_t list, const char* name), (list, name))
ZY_ROW(e, ZY_RLIST_ask_list_type, RLIST_ask_list_type, Status, (zy_tag_t list, int* type), (list, type))
ZY_ROW(e, ZY_RLIST_set_list_type, RLIST_set_list_type, Status, (zy_tag_t list, int type), (list, type))
ZY_ROW(e, ZY_RLIST_find_list_tags, RLIST_find_list_tags, Status,
       (zy_tag_t part, const char* name, int type, int* count, zy_tag_t** lists), (part, name, type, count, lists))
ZY_ROW(e, ZY_RLIST_ask_list_count, RLIST_ask_list_count, None, (zy_tag_t list, int* count), (list, count), 2)
ZY_ROW(e, ZY_RLIST_load_objects, RLIST_load_objects, Status,
       (zy_tag_t list, zy_tag_t part, int kinds, int* count, zy_tag_t** records), (list, part, kinds, count, records))
ZY_ROW(e, ZY_RLIST_ask_list_records, RLIST_ask_list_records, None, (zy_tag_t list, int* count, zy_tag_t** records),
       (list, count, records))
ZY_ROW(e, ZY_RLIST_ask_record_list, RLIST_ask_record_list, Word, (zy_tag_t record, zy_tag_t* list), (record, list), 2)
ZY_ROW(e, ZY_RLIST_ask_list_related_list, RLIST_ask_list_related_list, Word,
       (zy_tag_t list, int application, zy_tag_t* related), (list, application, related), 3)
ZY_ROW(e, ZY_RLIST_create_app_list, RLIST_create_app_list, Word,
       (zy_tag_t related, const char* name, int application, zy_tag_t* list), (related, name, application, list))
ZY_ROW(e, ZY_RLIST_ask_app_list, RLIST_ask_app_list, Word, (zy_tag_t part, int application, zy_tag_t* list),
       (part, application, list))
ZY_ROW(e, ZY_RLIST_list_sync_smart_flds, RLIST_list_sync_smart_flds, Status, (zy_tag_t list), (list))
ZY_ROW(e, ZY_RLIST_add_list_fld, RLIST_add_list_fld, Status,
       (zy_tag_t list, const ZY_RLIST_field_def_t* field_def, zy_tag_t* field), (list, field_def, field))
ZY_ROW(e, ZY_RLIST_ask_list_fld_names, RLIST_ask_list_fld_names, Status, (zy_tag_t list, int* count, char*** names),
       (list, count, names))
ZY_ROW(e, ZY_RLIST_ask_list_fld_types, RLIST_ask_list_fld_types, Status, (zy_tag_t list, int* count, int** types),
       (list, count, types))
ZY_ROW(e, ZY_RLIST_ask_list_fld_offset, RLIST_ask_list_fld_offset, None, (zy_tag_t list, const char* name, int* offset),
       (list, name, offset))
ZY_ROW(e, ZY_RLIST_ask_list_fld_offsets, RLIST_ask_list_fld_offsets, None,
       (zy_tag_t list, int count, const char* const* names, int* offsets), (list, count, names, offsets))
ZY_ROW(e, ZY_RLIST_set_list_field_name, RLIST_set_list_field_name, Status, (zy_tag_t field, const char* name),
       (field, name))
ZY_ROW(e, ZY_RLIST_ask_list_field_name, RLIST_ask_list_field_name, Status, (zy_tag_t field, char** name), (field, name))
ZY_ROW(e, ZY_RLIST_set_list_field_type, RLIST_set_list_field_type, Status, (zy_tag_t field, int type), (field, type))
ZY_ROW(e, ZY_RLIST_ask_list_field_type, RLIST_ask_list_field_type, Status, (zy_tag_t field, int* type), (field, type))
ZY_ROW(e, ZY_RLIST_is_field_smart, RLIST_is_field_smart, Logical, (zy_tag_t field, bool* smart), (field, smart), 2)
ZY_ROW(e, ZY_RLIST_get_smart_field_info, RLIST_get_smart_field_info, None,
       (zy_tag_t list, int offset, zy_tag_t* field, bool* smart, int* source, char** title),
       (list, offset, field, smart, source, title))
ZY_ROW(e, ZY_RLIST_find_stock_flds, RLIST_find_stock_flds, None, (zy_tag_t list, int* count, zy_tag_t** fields),
       (list, count, fields), 2, 3)
ZY_ROW(e, ZY_RLIST_is_record_unique, RLIST_is_record_unique, Logical, (zy_tag_t list, zy_tag_t record, bool* unique),
       (list, record, unique))
ZY_ROW(e, ZY_RLIST_are_records_same, RLIST_are_records_same, Logical, (zy_tag_t record1, zy_tag_t record2, bool* same),
       (record1, record2, same))
ZY_ROW(e, ZY_RLIST_is_record_filtered, RLIST_is_record_filtered, Logical,
       (zy_tag_t list, zy_tag_t record, zy_tag_t filter, bool* kept), (list, record, filter, kept))
ZY_ROW(e, ZY_RLIST_delete_record, RLIST_delete_record, None, (zy_tag_t list, zy_tag_t record), (list, record))
ZY_ROW(e, ZY_RLIST_get_selected_record_at, RLIST_get_selected_record_at, None,
       (zy_tag_t list, zy_tag_t filter, int index, zy_tag_t* record), (list, filter, index, record))
ZY_ROW(e, ZY_RLIST_get_selected_records, RLIST_get_selected_records, None,
       (zy_tag_t list, zy_tag_t filter, int sort_offset, int* count, zy_tag_t** records),
       (list, filter, sort_offset, count, records))
ZY_ROW(e, ZY_RLIST_get_list_dsp_orders, RLIST_get_list_display_orders, None,
       (zy_tag_t list, zy_tag_t format, int* count, int** offsets, char*** names), (list, format, count, offsets, names))
ZY_ROW(e, ZY_RLIST_get_list_strings, RLIST_get_list_strings, None,
       (zy_tag_t list, zy_tag_t format, zy_tag_t filter, const char* delimiter, int header, int* count, char*** strings),
       (list, format, filter, delimiter, header, count, strings))
ZY_ROW(e, ZY_RLIST_get_record_string, RLIST_get_record_string, None,
       (zy_tag_t list, zy_tag_t record, zy_tag_t format, const char* delimiter, int* length, char** string),
       (list, record, format, delimiter, length, string))
ZY_ROW(e, ZY_RLIST_get_field_strings, RLIST_get_field_strings, None,
       (zy_tag_t list, int offset, zy_tag_t filter, int unique, const char* unset, int* count, char*** strings),
       (list, offset, filter, unique, unset, count, strings))
ZY_ROW(e, ZY_RLIST_get_record_to_from_info, RLIST_get_record_to_from_info, None,
       (zy_tag_t list, zy_tag_t record, zy_tag_t* from_component, zy_tag_t* to_component, char** from_terminal,
        char** to_terminal),
       (list, record, from_component, to_component, from_terminal, to_terminal), 5, 6)
ZY_ROW(e, ZY_RLIST_set_field_str, RLIST_set_field_str, Status, (zy_tag_t list, zy_tag_t record, int offset, const char* value),
       (list, record, offset, value))
ZY_ROW(e, ZY_RLIST_ask_field_str, RLIST_ask_field_str, Status, (zy_tag_t list, zy_tag_t record, int offset, char** value),
       (list, record, offset, value))
ZY_ROW(e, ZY_RLIST_set_field_int, RLIST_set_field_int, Status, (zy_tag_t list, zy_tag_t record, int offset, int value),
       (list, record, offset, value))
ZY_ROW(e, ZY_RLIST_ask_field_int, RLIST_ask_field_int, Status, (zy_tag_t list, zy_tag_t record, int offset, int* value),
       (list, record, offset, value))
ZY_ROW(e, ZY_RLIST_set_field_dbl, RLIST_set_field_dbl, Status, (zy_tag_t list, zy_tag_t record, int offset, double value),
       (list, record, offset, value))
ZY_ROW(e, ZY_RLIST_ask_field_dbl, RLIST_ask_field_dbl, Status, (zy_tag_t list, zy_tag_t record, int offset, double* value),
       (list, record, offset, value))
ZY_ROW(e, ZY_RLIST_set_field_tag, RLIST_set_field_tag, Status, (zy_tag_t list, zy_tag_t record, int offset, zy_tag_t value),
       (list, record, offset, value))
ZY_ROW(e, ZY_RLIST_ask_field_tag, RLIST_ask_field_tag, Status,
       (zy_tag_t list, zy_tag_t record, int offset, zy_tag_t* value), (list, record, offset, value))

// Formats, filters, file formats and configuration.
ZY_ROW(e, ZY_RLIST_create_format, RLIST_create_format, Status, (zy_tag_t list, const char* name, zy_tag_t* format),
       (list, name, format))
ZY_ROW(e, ZY_RLIST_ask_format_name, RLIST_ask_format_name, Status, (zy_tag_t format, char** name), (format, name))
ZY_ROW(e, ZY_RLIST_set_format_name, RLIST_set_format_name, Status, (zy_tag_t format, const char* name), (format, name))
ZY_ROW(e, ZY_RLIST_ask_format_type, RLIST_ask_format_type, Status, (zy_tag_t format, int* type), (format, type))
ZY_ROW(e, ZY_RLIST_set_format_type, RLIST_set_format_type, Status, (zy_tag_t format, int type), (format, type))
ZY_ROW(e, ZY_RLIST_del_format_flds, RLIST_del_format_flds, Status, (zy_tag_t format), (format))
ZY_ROW(e, ZY_RLIST_find_format_tags, RLIST_find_format_tags, Status,
       (zy_tag_t part, const char* name, int type, int* count, zy_tag_t** formats), (part, name, type, count, formats))
ZY_ROW(e, ZY_RLIST_create_filter, RLIST_create_filter, Status, (const char* name, const char* clause, zy_tag_t* filter),
       (name, clause, filter))
ZY_ROW(e, ZY_RLIST_ask_filter_name, RLIST_ask_filter_name, Status, (zy_tag_t filter, char** name), (filter, name))
ZY_ROW(e, ZY_RLIST_set_filter_name, RLIST_set_filter_name, Status, (zy_tag_t filter, const char* name), (filter, name))
ZY_ROW(e, ZY_RLIST_ask_filter_clause, RLIST_ask_filter_clause, Status, (zy_tag_t filter, char** clause), (filter, clause))
ZY_ROW(e, ZY_RLIST_set_filter_clause, RLIST_set_filter_clause, Status, (zy_tag_t filter, const char* clause),
       (filter, clause))
ZY_ROW(e, ZY_RLIST_find_filter_tags, RLIST_find_filter_tags, Status,
       (zy_tag_t part, const char* name, int type, int* count, zy_tag_t** filters), (part, name, type, count, filters))
ZY_ROW(e, ZY_RLIST_export_filters, RLIST_export_filters, Status, (const char* file), (file))
ZY_ROW(e, ZY_RLIST_set_flt_map_filter_id, RLIST_set_flt_map_filter_id, Status, (zy_tag_t filter_map, const char* id),
       (filter_map, id))
ZY_ROW(e, ZY_RLIST_ask_flt_map_filter_id, RLIST_ask_flt_map_filter_id, Status, (zy_tag_t filter_map, char** id),
       (filter_map, id))
ZY_ROW(e, ZY_RLIST_set_flt_map_filter_tag, RLIST_set_flt_map_filter_tag, Status, (zy_tag_t filter_map, zy_tag_t filter),
       (filter_map, filter))
ZY_ROW(e, ZY_RLIST_ask_flt_map_filter_tag, RLIST_ask_flt_map_filter_tag, Status, (zy_tag_t filter_map, zy_tag_t* filter),
       (filter_map, filter))
ZY_ROW(e, ZY_RLIST_load_file_formats, RLIST_load_file_formats, Status,
       (const char* file, int* count, zy_tag_t** file_formats, int* map_count, zy_tag_t** filter_maps),
       (file, count, file_formats, map_count, filter_maps))
ZY_ROW(e, ZY_RLIST_ask_file_fmt_names, RLIST_ask_file_fmt_names, None,
       (zy_tag_t part, int list_type, int* count, char*** names, zy_tag_t** file_formats),
       (part, list_type, count, names, file_formats))
ZY_ROW(e, ZY_RLIST_set_file_fmt_name, RLIST_set_file_fmt_name, Status, (zy_tag_t file_format, const char* name),
       (file_format, name))
ZY_ROW(e, ZY_RLIST_ask_file_fmt_name, RLIST_ask_file_fmt_name, Status, (zy_tag_t file_format, char** name),
       (file_format, name))
ZY_ROW(e, ZY_RLIST_set_file_fmt_ltyp, RLIST_set_file_fmt_ltyp, Status, (zy_tag_t file_format, int list_type),
       (file_format, list_type))
ZY_ROW(e, ZY_RLIST_ask_file_fmt_ltyp, RLIST_ask_file_fmt_ltyp, Status, (zy_tag_t file_format, int* list_type),
       (file_format, list_type))
ZY_ROW(e, ZY_RLIST_set_file_fmt_type, RLIST_set_file_fmt_type, Status, (zy_tag_t file_format, int type),
       (file_format, type))
ZY_ROW(e, ZY_RLIST_ask_file_fmt_type, RLIST_ask_file_fmt_type, Status, (zy_tag_t file_format, int* type),
       (file_format, type))
ZY_ROW(e, ZY_RLIST_set_file_fmt_pfix, RLIST_set_file_fmt_pfix, Status, (zy_tag_t file_format, const char* prefix),
       (file_format, prefix))
ZY_ROW(e, ZY_RLIST_ask_file_fmt_pfix, RLIST_ask_file_fmt_pfix, Status, (zy_tag_t file_format, char** prefix),
       (file_format, prefix))
ZY_ROW(e, ZY_RLIST_set_file_fmt_numf, RLIST_set_file_fmt_numf, Status, (zy_tag_t file_format, int count),
       (file_format, count))
ZY_ROW(e, ZY_RLIST_ask_file_fmt_numf, RLIST_ask_file_fmt_numf, Status, (zy_tag_t file_format, int* count),
       (file_format, count))
ZY_ROW(e, ZY_RLIST_set_file_fmt_flds, RLIST_set_file_fmt_flds, Status, (zy_tag_t file_format, const zy_tag_t* field_maps),
       (file_format, field_maps))
ZY_ROW(e, ZY_RLIST_ask_file_fmt_flds, RLIST_ask_file_fmt_flds, Status, (zy_tag_t file_format, zy_tag_t** field_maps),
       (file_format, field_maps))
ZY_ROW(e, ZY_RLIST_set_fld_map_file_index, RLIST_set_fld_map_file_index, Status, (zy_tag_t field_map, int index),
       (field_map, index))
ZY_ROW(e, ZY_RLIST_ask_fld_map_file_index, RLIST_ask_fld_map_file_index, Status, (zy_tag_t field_map, int* index),
       (field_map, index))
ZY_ROW(e, ZY_RLIST_set_fld_map_list_index, RLIST_set_fld_map_list_index, Status, (zy_tag_t field_map, int index),
       (field_map, index))
ZY_ROW(e, ZY_RLIST_ask_fld_map_list_index, RLIST_ask_fld_map_list_index, Status, (zy_tag_t field_map, int* index),
       (field_map, index))
ZY_ROW(e, ZY_RLIST_set_fld_map_field, RLIST_set_fld_map_field, Status, (zy_tag_t field_map, zy_tag_t field),
       (field_map, field))
ZY_ROW(e, ZY_RLIST_ask_fld_map_field, RLIST_ask_fld_map_field, Status, (zy_tag_t field_map, zy_tag_t* field),
       (field_map, field))
ZY_ROW(e, ZY_RLIST_set_fld_map_unknown, RLIST_set_fld_map_unknown, Status, (zy_tag_t field_map, const char* unknown),
       (field_map, unknown))
ZY_ROW(e, ZY_RLIST_ask_fld_map_unknown, RLIST_ask_fld_map_unknown, Status, (zy_tag_t field_map, char** unknown),
       (field_map, unknown))
ZY_ROW(e, ZY_RLIST_load_cfg_settings, RLIST_load_cfg_settings, Status, (const char* file, zy_tag_t* configuration),
       (file, configuration))
ZY_ROW(e, ZY_RLIST_set_cfg_numf, RLIST_set_cfg_numf, Status, (zy_tag_t configuration, int count), (configuration, count))
ZY_ROW(e, ZY_RLIST_ask_cfg_numf, RLIST_ask_cfg_numf, Status, (zy_tag_t configuration, int* count), (configuration, count))
ZY_ROW(e, ZY_RLIST_set_cfg_file_fmts, RLIST_set_cfg_file_fmts, Status,
       (zy_tag_t configuration, const zy_tag_t* file_formats), (configuration, file_formats))
ZY_ROW(e, ZY_RLIST_ask_cfg_file_fmts, RLIST_ask_cfg_file_fmts, Status, (zy_tag_t configuration, zy_tag_t** file_formats),
       (configuration, file_formats))
ZY_ROW(e, ZY_RLIST_set_cfg_multiplier_expr, RLIST_set_cfg_multiplier, Status, (zy_tag_t configuration, const char* text),
       (configuration, text))
ZY_ROW(e, ZY_RLIST_ask_cfg_multiplier_expr, RLIST_ask_cfg_multiplier, Status, (zy_tag_t configuration, char** text),
       (configuration, text))
ZY_ROW(e, ZY_RLIST_set_cfg_offset_expr, RLIST_set_cfg_offset, Status, (zy_tag_t configuration, const char* text),
       (configuration, text))
ZY_ROW(e, ZY_RLIST_ask_cfg_offset_expr, RLIST_ask_cfg_offset, Status, (zy_tag_t configuration, char** text),
       (configuration, text))
ZY_ROW(e, ZY_RLIST_set_cfg_multiplier, RLIST_set_cfg_multiplier, ByHand, (zy_tag_t configuration, double multiplier),
       (configuration, multiplier))
ZY_ROW(e, ZY_RLIST_ask_cfg_multiplier, RLIST_ask_cfg_multiplier, ByHand, (zy_tag_t configuration, double* multiplier),
       (configuration, multiplier))
ZY_ROW(e, ZY_RLIST_set_cfg_offset, RLIST_set_cfg_offset, ByHand, (zy_tag_t configuration, double offset),
       (configuration, offset))
ZY_ROW(e, ZY_RLIST_ask_cfg_offset, RLIST_ask_cfg_offset, ByHand, (zy_tag_t configuration, double* offset),
       (configuration, offset), 2)
ZY_ROW(e, ZY_RLIST_import_file, RLIST_import_file, Status,
       (zy_tag_t list, zy_tag_t file_format, const char* file, zy_tag_t configuration, int* count),
       (list, file_format, file, configuration, count))
ZY_ROW(e, ZY_RLIST_export_file, RLIST_export_file, Status,
       (zy_tag_t list, zy_tag_t file_format, zy_tag_t filter, const char* file, zy_tag_t configuration, int overwrite,
        int* count),
       (list, file_format, filter, file, configuration, overwrite, count))
ZY_ROW(e, ZY_RLIST_set_dirpath, RLIST_set_dirpath, Status, (const char* path), (path))
ZY_ROW(e, ZY_RLIST_ask_dirpath, RLIST_ask_dirpath, Word, (char** path), (path))

// Component assignment and terminals.
ZY_ROW(e, ZY_RLIST_assign_component, RLIST_assign_component, Status,
       (zy_tag_t list, zy_tag_t record, int count, const zy_tag_t* objects), (list, record, count, objects))
ZY_ROW(e, ZY_RLIST_unassign_components, RLIST_unassign_components, Status,
       (zy_tag_t list, zy_tag_t record, zy_tag_t object), (list, record, object))
ZY_ROW(e, ZY_RLIST_is_component_assigned, RLIST_is_component_assigned, Logical,
       (zy_tag_t list, zy_tag_t object, bool* assigned), (list, object, assigned), 3)
ZY_ROW(e, ZY_RLIST_is_tag_assigned, RLIST_is_tag_assigned, Logical, (zy_tag_t record, zy_tag_t object, bool* assigned),
       (record, object, assigned), 3)
ZY_ROW(e, ZY_RLIST_get_assigned_tags, RLIST_get_assigned_tags, None,
       (zy_tag_t list, zy_tag_t record, int* count, zy_tag_t** objects), (list, record, count, objects))
ZY_ROW(e, ZY_RLIST_ask_assign_tag_record, RLIST_ask_assigned_tag_record, Status,
       (zy_tag_t list, zy_tag_t object, zy_tag_t* record, int* index, int* count, zy_tag_t** records),
       (list, object, record, index, count, records))
ZY_ROW(e, ZY_RLIST_assign_component_uid, RLIST_assign_component_uid, Status, (zy_tag_t component, const char* uid),
       (component, uid))
ZY_ROW(e, ZY_RLIST_unassign_component_uid, RLIST_unassign_component_uid, Status, (zy_tag_t component), (component))
ZY_ROW(e, ZY_RLIST_ask_component_uid, RLIST_ask_component_uid, Logical, (zy_tag_t component, char** uid, bool* has_uid),
       (component, uid, has_uid))
ZY_ROW(e, ZY_RLIST_get_component_by_uid, RLIST_get_component_by_uid, Status, (const char* uid, zy_tag_t* component),
       (uid, component))
ZY_ROW(e, ZY_RLIST_get_components_by_uid, RLIST_get_components_by_uid, Logical,
       (const char* uid, int* count, zy_tag_t** components, bool* found), (uid, count, components, found), 2, 3, 4)
ZY_ROW(e, ZY_RLIST_ask_list_component_by_uid, RLIST_ask_list_component_by_uid, Logical,
       (zy_tag_t list, const char* uid, int* index, zy_tag_t* record, zy_tag_t* component, bool* found),
       (list, uid, index, record, component, found), 5, 6)
ZY_ROW(e, ZY_RLIST_ask_list_terminal_info, RLIST_ask_list_terminal_info, None,
       (zy_tag_t list, zy_tag_t component, int* count, char*** names, zy_tag_t** terminals, zy_tag_t** components),
       (list, component, count, names, terminals, components), 3, 4, 5, 6)
