/* Routing report lists (earliest interface level only).
 *
 * A report list is an object of the work part with a name, a type, an
 * application and a related list; it has fields (a name, a type and an
 * offset, its position from 0) and records (one value per field, and the
 * objects assigned to the record).  A smart field takes its value from the
 * routed model: a characteristic of the record's object, or a measure
 * (length, diameter, part name, the from and to component and terminal);
 * ZY_RLIST_list_sync_smart_flds recomputes them.  Formats say which fields
 * a list's texts show, filters keep the records that a clause accepts,
 * file formats and their field maps say how a list is written to and read
 * from a delimited text file, and a configuration holds the file formats
 * and the multiplier and offset that scale length fields in files.  Every
 * object is saved with the part and covered by undo.
 *
 * Every function returns 0 or a code, except where it says it returns 0
 * whatever the service did (its outputs then tell).  Before the interface
 * is initialised every function returns 1105000 and writes nothing.  On a
 * failure, the outputs named "zeroed on failure" hold 0 (or NULL);
 * others hold what they held.  A NULL where the library itself writes a
 * result gives that argument's position code (1105004 and on).
 *
 * Texts are UTF-8.  Texts and arrays handed back are the caller's: a
 * text or an array of tags or integers is released with ZY_free, an array
 * of texts with ZY_free_string_array.
 *
 * Codes: 1525009 a name, value or index out of range; 1525026 a missing
 * out-pointer or array; 1525200 a malformed filter clause; 1525201 a field
 * name or offset the list does not have; 1525202 a file that is not of the
 * file format's form (line, field count, number, UTF-8); 1525203 a file
 * or document beyond its limits; 1525204 a file that cannot be read (or
 * is no regular file); 1525205 a document that is not of its schema;
 * 1525206 a multiplier or offset text that does not evaluate (or a zero
 * multiplier); 1525207 a named object that does not exist; 1525208 a value
 * of another type than its field's; the file layer's codes for files that
 * cannot be written; the object model's 3525001 (deleted tag) and 3525002
 * (object of another class). */
#ifndef ZY_RLIST_H
#define ZY_RLIST_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* List types (any: -1 where a search takes a type). */
#define ZY_RLIST_TYPE_GENERAL   0
#define ZY_RLIST_TYPE_WIRE      1
#define ZY_RLIST_TYPE_COMPONENT 2
#define ZY_RLIST_TYPE_STOCK     3

/* Field types. */
#define ZY_RLIST_FIELD_INT  1
#define ZY_RLIST_FIELD_REAL 2
#define ZY_RLIST_FIELD_TEXT 3
#define ZY_RLIST_FIELD_TAG  4

/* Sources of smart fields (0: a plain field).  CHARX reads the record
 * object's characteristic of the field's title; LENGTH is a stock's length
 * (its segments' lengths added), a wire's (its stocks' lengths added, or
 * its segments' where it has no stock); DIAMETER a stock's outer diameter;
 * PART_NAME the "PART_NAME" characteristic of a stock's data or of a
 * component; the ends are told at ZY_RLIST_get_record_to_from_info. */
#define ZY_RLIST_SMART_NONE           0
#define ZY_RLIST_SMART_CHARX          1
#define ZY_RLIST_SMART_LENGTH         2
#define ZY_RLIST_SMART_DIAMETER       3
#define ZY_RLIST_SMART_PART_NAME      4
#define ZY_RLIST_SMART_FROM_COMPONENT 5
#define ZY_RLIST_SMART_FROM_TERMINAL  6
#define ZY_RLIST_SMART_TO_COMPONENT   7
#define ZY_RLIST_SMART_TO_TERMINAL    8

/* Kinds of routing object ZY_RLIST_load_objects makes records of (ORed). */
#define ZY_RLIST_LOAD_STOCK      1
#define ZY_RLIST_LOAD_WIRES      2
#define ZY_RLIST_LOAD_COMPONENTS 4

/* File format types: the delimiter between values. */
#define ZY_RLIST_FILE_COMMA     1
#define ZY_RLIST_FILE_TAB       2
#define ZY_RLIST_FILE_SEMICOLON 3
#define ZY_RLIST_FILE_BAR       4

/* A field to add: its name (1 to 64 bytes, unique in the list without
 * regard to ASCII case), type, smart source and, for a characteristic
 * source, the characteristic's title. */
typedef struct ZY_RLIST_field_def_s {
    const char *name;
    int type;
    int source;
    const char *title;
} ZY_RLIST_field_def_t;

/* --- Lists ----------------------------------------------------------------- */

/* A new list of the work part. */
int ZY_RLIST_create_list(const char *name, int type, zy_tag_t *list);
int ZY_RLIST_ask_list_name(zy_tag_t list, char **name);
int ZY_RLIST_set_list_name(zy_tag_t list, const char *name);
int ZY_RLIST_ask_list_type(zy_tag_t list, int *type);
int ZY_RLIST_set_list_type(zy_tag_t list, int type);
/* The lists of `part` (NULL_TAG: the work part) of that name (NULL or "":
 * any; without regard to ASCII case) and type (-1: any), in creation order. */
int ZY_RLIST_find_list_tags(zy_tag_t part, const char *name, int type, int *count, zy_tag_t **lists);
/* The number of records; 0 is returned whatever the service did (count
 * zeroed on failure). */
int ZY_RLIST_ask_list_count(zy_tag_t list, int *count);
/* A record per routing object of `part` (NULL_TAG: the work part) of the
 * kinds asked (ZY_RLIST_LOAD_*), not already a record of the list, with
 * its smart fields filled: the new records. */
int ZY_RLIST_load_objects(zy_tag_t list, zy_tag_t part, int kinds, int *count, zy_tag_t **records);
/* The records in order; 0 whatever the service did. */
int ZY_RLIST_ask_list_records(zy_tag_t list, int *count, zy_tag_t **records);
/* The list of a record (zeroed on failure); 0 whatever the service did. */
int ZY_RLIST_ask_record_list(zy_tag_t record, zy_tag_t *list);
/* Application 0: the list's related list; otherwise the first list of that
 * application whose related list is `list` (NULL_TAG: none).  Zeroed on
 * failure; 0 whatever the service did. */
int ZY_RLIST_ask_list_related_list(zy_tag_t list, int application, zy_tag_t *related);
/* A new list for an application (non-zero) related to `related` (NULL_TAG:
 * none), of the related list's type; 0 whatever the service did (the list
 * untouched on failure). */
int ZY_RLIST_create_app_list(zy_tag_t related, const char *name, int application, zy_tag_t *list);
/* The first list of `part` (NULL_TAG: the work part) for the application;
 * 0 whatever the service did (untouched on failure). */
int ZY_RLIST_ask_app_list(zy_tag_t part, int application, zy_tag_t *list);
/* Recomputes every smart field of every record from the model. */
int ZY_RLIST_list_sync_smart_flds(zy_tag_t list);

/* --- Fields ------------------------------------------------------------------ */

/* Adds a field at the end (its offset is the number of fields before it);
 * the records get no value for it until set or synchronised. */
int ZY_RLIST_add_list_fld(zy_tag_t list, const ZY_RLIST_field_def_t *field_def, zy_tag_t *field);
int ZY_RLIST_ask_list_fld_names(zy_tag_t list, int *count, char ***names);
int ZY_RLIST_ask_list_fld_types(zy_tag_t list, int *count, int **types);
/* The offset of the field of that name; 0 whatever the service did. */
int ZY_RLIST_ask_list_fld_offset(zy_tag_t list, const char *name, int *offset);
/* The offsets of `count` field names; 0 whatever the service did. */
int ZY_RLIST_ask_list_fld_offsets(zy_tag_t list, int count, const char *const *names, int *offsets);
int ZY_RLIST_set_list_field_name(zy_tag_t field, const char *name);
int ZY_RLIST_ask_list_field_name(zy_tag_t field, char **name);
/* Changing a type drops the records' values of the field. */
int ZY_RLIST_set_list_field_type(zy_tag_t field, int type);
int ZY_RLIST_ask_list_field_type(zy_tag_t field, int *type);
/* Whether the field is smart (false on failure); 0 whatever the service did. */
int ZY_RLIST_is_field_smart(zy_tag_t field, bool *smart);
/* The field at `offset`, its source and title (NULL for none); 0 whatever
 * the service did. */
int ZY_RLIST_get_smart_field_info(zy_tag_t list, int offset, zy_tag_t *field, bool *smart, int *source, char **title);
/* The smart fields measured on stock (length, diameter, part name); both
 * zeroed on failure; 0 whatever the service did. */
int ZY_RLIST_find_stock_flds(zy_tag_t list, int *count, zy_tag_t **fields);

/* --- Records ------------------------------------------------------------------- */

/* No other record of the list has the same values; 0 whatever the service
 * did (untouched on failure). */
int ZY_RLIST_is_record_unique(zy_tag_t list, zy_tag_t record, bool *unique);
/* The two records have the same values (set or not) field by field. */
int ZY_RLIST_are_records_same(zy_tag_t record1, zy_tag_t record2, bool *same);
/* The filter keeps the record (NULL_TAG: every record is kept). */
int ZY_RLIST_is_record_filtered(zy_tag_t list, zy_tag_t record, zy_tag_t filter, bool *kept);
/* Deletes the record; 0 whatever the service did. */
int ZY_RLIST_delete_record(zy_tag_t list, zy_tag_t record);
/* The index-th record (from 0) that the filter keeps (NULL_TAG: all). */
int ZY_RLIST_get_selected_record_at(zy_tag_t list, zy_tag_t filter, int index, zy_tag_t *record);
/* The records the filter keeps, ordered by the values of the field at
 * `sort_offset` (-1: list order; unset values first). */
int ZY_RLIST_get_selected_records(zy_tag_t list, zy_tag_t filter, int sort_offset, int *count, zy_tag_t **records);
/* The offsets a format shows, in order, and their names (NULL_TAG: every
 * field of the list). */
int ZY_RLIST_get_list_dsp_orders(zy_tag_t list, zy_tag_t format, int *count, int **offsets, char ***names);
/* One text per record the filter keeps: the format's fields joined by the
 * delimiter (an unset value is empty); with `header` non-zero a first line
 * of the field names. */
int ZY_RLIST_get_list_strings(zy_tag_t list, zy_tag_t format, zy_tag_t filter, const char *delimiter, int header,
                              int *count, char ***strings);
/* One record's text; `length` its length in bytes. */
int ZY_RLIST_get_record_string(zy_tag_t list, zy_tag_t record, zy_tag_t format, const char *delimiter, int *length,
                               char **string);
/* The texts of one field of the records the filter keeps (`unset` for a
 * record without a value; NULL: ""); with `unique` non-zero each text once,
 * in order of first appearance. */
int ZY_RLIST_get_field_strings(zy_tag_t list, int offset, zy_tag_t filter, int unique, const char *unset, int *count,
                               char ***strings);
/* The ends of a record's object: a stock's ports (a wire's first and last
 * stock's), each followed across its connection to the port at the other
 * side; the component is that port's multiport when it is a terminal,
 * else that port; the terminal its "TERMINAL_NAME" ("" when none).  Both
 * texts zeroed on failure. */
int ZY_RLIST_get_record_to_from_info(zy_tag_t list, zy_tag_t record, zy_tag_t *from_component,
                                     zy_tag_t *to_component, char **from_terminal, char **to_terminal);

/* --- Values (by the field's offset) ------------------------------------------------ */

int ZY_RLIST_set_field_str(zy_tag_t list, zy_tag_t record, int offset, const char *value);
/* NULL when unset. */
int ZY_RLIST_ask_field_str(zy_tag_t list, zy_tag_t record, int offset, char **value);
int ZY_RLIST_set_field_int(zy_tag_t list, zy_tag_t record, int offset, int value);
int ZY_RLIST_ask_field_int(zy_tag_t list, zy_tag_t record, int offset, int *value);
int ZY_RLIST_set_field_dbl(zy_tag_t list, zy_tag_t record, int offset, double value);
int ZY_RLIST_ask_field_dbl(zy_tag_t list, zy_tag_t record, int offset, double *value);
int ZY_RLIST_set_field_tag(zy_tag_t list, zy_tag_t record, int offset, zy_tag_t value);
int ZY_RLIST_ask_field_tag(zy_tag_t list, zy_tag_t record, int offset, zy_tag_t *value);

/* --- Formats ---------------------------------------------------------------------- */

/* A format of a list showing all its fields in order. */
int ZY_RLIST_create_format(zy_tag_t list, const char *name, zy_tag_t *format);
int ZY_RLIST_ask_format_name(zy_tag_t format, char **name);
int ZY_RLIST_set_format_name(zy_tag_t format, const char *name);
int ZY_RLIST_ask_format_type(zy_tag_t format, int *type);
int ZY_RLIST_set_format_type(zy_tag_t format, int type);
/* The format then shows no field. */
int ZY_RLIST_del_format_flds(zy_tag_t format);
int ZY_RLIST_find_format_tags(zy_tag_t part, const char *name, int type, int *count, zy_tag_t **formats);

/* --- Filters ------------------------------------------------------------------------ */

/* A filter of the work part; the clause is checked (1525200). */
int ZY_RLIST_create_filter(const char *name, const char *clause, zy_tag_t *filter);
int ZY_RLIST_ask_filter_name(zy_tag_t filter, char **name);
int ZY_RLIST_set_filter_name(zy_tag_t filter, const char *name);
int ZY_RLIST_ask_filter_clause(zy_tag_t filter, char **clause);
int ZY_RLIST_set_filter_clause(zy_tag_t filter, const char *clause);
/* As ZY_RLIST_find_list_tags; filters have no type (any `type` matches). */
int ZY_RLIST_find_filter_tags(zy_tag_t part, const char *name, int type, int *count, zy_tag_t **filters);
/* Writes the work part's filters, one "name<TAB>clause" line each. */
int ZY_RLIST_export_filters(const char *file);
/* A filter map ties the identifier a file format names a filter by to a
 * filter of the work part. */
int ZY_RLIST_set_flt_map_filter_id(zy_tag_t filter_map, const char *id);
int ZY_RLIST_ask_flt_map_filter_id(zy_tag_t filter_map, char **id);
int ZY_RLIST_set_flt_map_filter_tag(zy_tag_t filter_map, zy_tag_t filter);
int ZY_RLIST_ask_flt_map_filter_tag(zy_tag_t filter_map, zy_tag_t *filter);

/* --- File formats and field maps ------------------------------------------------------- */

/* Loads the file formats and filter maps of a document
 * (<rlist_file_formats>, see the host's routing page) into the work part. */
int ZY_RLIST_load_file_formats(const char *file, int *count, zy_tag_t **file_formats, int *map_count,
                               zy_tag_t **filter_maps);
/* The names and tags of the file formats of `part` (NULL_TAG: the work
 * part) for a list type (-1: any); 0 whatever the service did. */
int ZY_RLIST_ask_file_fmt_names(zy_tag_t part, int list_type, int *count, char ***names, zy_tag_t **file_formats);
int ZY_RLIST_set_file_fmt_name(zy_tag_t file_format, const char *name);
int ZY_RLIST_ask_file_fmt_name(zy_tag_t file_format, char **name);
int ZY_RLIST_set_file_fmt_ltyp(zy_tag_t file_format, int list_type);
int ZY_RLIST_ask_file_fmt_ltyp(zy_tag_t file_format, int *list_type);
/* ZY_RLIST_FILE_*. */
int ZY_RLIST_set_file_fmt_type(zy_tag_t file_format, int type);
int ZY_RLIST_ask_file_fmt_type(zy_tag_t file_format, int *type);
/* The prefix that starts the file's heading line (lines that start with
 * it are skipped on import). */
int ZY_RLIST_set_file_fmt_pfix(zy_tag_t file_format, const char *prefix);
int ZY_RLIST_ask_file_fmt_pfix(zy_tag_t file_format, char **prefix);
/* The number of field maps: growing adds maps to new file columns, shrinking
 * deletes the last ones. */
int ZY_RLIST_set_file_fmt_numf(zy_tag_t file_format, int count);
int ZY_RLIST_ask_file_fmt_numf(zy_tag_t file_format, int *count);
/* The field maps: as many as the number of field maps, each a field map of
 * the work part. */
int ZY_RLIST_set_file_fmt_flds(zy_tag_t file_format, const zy_tag_t *field_maps);
int ZY_RLIST_ask_file_fmt_flds(zy_tag_t file_format, zy_tag_t **field_maps);
/* A field map: the file column (from 0), the list field (by offset, or by
 * tag, which sets the offset), and the text that stands for no value. */
int ZY_RLIST_set_fld_map_file_index(zy_tag_t field_map, int index);
int ZY_RLIST_ask_fld_map_file_index(zy_tag_t field_map, int *index);
int ZY_RLIST_set_fld_map_list_index(zy_tag_t field_map, int index);
int ZY_RLIST_ask_fld_map_list_index(zy_tag_t field_map, int *index);
int ZY_RLIST_set_fld_map_field(zy_tag_t field_map, zy_tag_t field);
int ZY_RLIST_ask_fld_map_field(zy_tag_t field_map, zy_tag_t *field);
int ZY_RLIST_set_fld_map_unknown(zy_tag_t field_map, const char *unknown);
int ZY_RLIST_ask_fld_map_unknown(zy_tag_t field_map, char **unknown);

/* --- Configuration ----------------------------------------------------------------------- */

/* Loads a configuration from a document (<rlist_settings>). */
int ZY_RLIST_load_cfg_settings(const char *file, zy_tag_t *configuration);
int ZY_RLIST_set_cfg_numf(zy_tag_t configuration, int count);
int ZY_RLIST_ask_cfg_numf(zy_tag_t configuration, int *count);
int ZY_RLIST_set_cfg_file_fmts(zy_tag_t configuration, const zy_tag_t *file_formats);
int ZY_RLIST_ask_cfg_file_fmts(zy_tag_t configuration, zy_tag_t **file_formats);
/* The multiplier and offset are expression texts, evaluated in the work
 * part when used.  The numeric forms: set writes the value with "%g" (six
 * significant digits); ask evaluates the stored text (the offset member
 * sets its double to 0.0 first, even before the initialisation check; the
 * multiplier member leaves its double as it was unless a value came). */
int ZY_RLIST_set_cfg_multiplier_expr(zy_tag_t configuration, const char *text);
int ZY_RLIST_ask_cfg_multiplier_expr(zy_tag_t configuration, char **text);
int ZY_RLIST_set_cfg_offset_expr(zy_tag_t configuration, const char *text);
int ZY_RLIST_ask_cfg_offset_expr(zy_tag_t configuration, char **text);
int ZY_RLIST_set_cfg_multiplier(zy_tag_t configuration, double multiplier);
int ZY_RLIST_ask_cfg_multiplier(zy_tag_t configuration, double *multiplier);
int ZY_RLIST_set_cfg_offset(zy_tag_t configuration, double offset);
int ZY_RLIST_ask_cfg_offset(zy_tag_t configuration, double *offset);

/* --- Files ------------------------------------------------------------------------------- */

/* Reads a delimited file into new records of the list, all or nothing;
 * length fields are (file value - offset) / multiplier of the configuration
 * (NULL_TAG: as written).  Relative names are found in the directory path. */
int ZY_RLIST_import_file(zy_tag_t list, zy_tag_t file_format, const char *file, zy_tag_t configuration,
                         int *count);
/* Writes the records the filter keeps (NULL_TAG: all); length fields are
 * value * multiplier + offset.  An existing file is replaced only when
 * `overwrite` is non-zero. */
int ZY_RLIST_export_file(zy_tag_t list, zy_tag_t file_format, zy_tag_t filter, const char *file,
                         zy_tag_t configuration, int overwrite, int *count);
/* The folder relative file names are found in (NULL or "": the current
 * directory); process-wide. */
int ZY_RLIST_set_dirpath(const char *path);
/* The folder (NULL when none); 0 whatever the service did. */
int ZY_RLIST_ask_dirpath(char **path);

/* --- Components and terminals ---------------------------------------------------------------- */

/* Assigns objects to a record (each once). */
int ZY_RLIST_assign_component(zy_tag_t list, zy_tag_t record, int count, const zy_tag_t *objects);
/* Takes an object back (NULL_TAG: all of the record's). */
int ZY_RLIST_unassign_components(zy_tag_t list, zy_tag_t record, zy_tag_t object);
/* Assigned to a record of the list (false on failure). */
int ZY_RLIST_is_component_assigned(zy_tag_t list, zy_tag_t object, bool *assigned);
/* Assigned to the record (false on failure). */
int ZY_RLIST_is_tag_assigned(zy_tag_t record, zy_tag_t object, bool *assigned);
/* The record's assigned objects; 0 whatever the service did. */
int ZY_RLIST_get_assigned_tags(zy_tag_t list, zy_tag_t record, int *count, zy_tag_t **objects);
/* The first record of the list the object is assigned to (NULL_TAG: none),
 * its index (-1), and all such records. */
int ZY_RLIST_ask_assign_tag_record(zy_tag_t list, zy_tag_t object, zy_tag_t *record, int *index, int *count,
                                   zy_tag_t **records);
/* A component's unique identifier: its "UNIQUE_ID" characteristic. */
int ZY_RLIST_assign_component_uid(zy_tag_t component, const char *uid);
int ZY_RLIST_unassign_component_uid(zy_tag_t component);
/* Whether it has one (untouched on failure); the text NULL when none. */
int ZY_RLIST_ask_component_uid(zy_tag_t component, char **uid, bool *has_uid);
/* The first component of the work part with that identifier. */
int ZY_RLIST_get_component_by_uid(const char *uid, zy_tag_t *component);
/* The components of every loaded part with that identifier; all zeroed on
 * failure. */
int ZY_RLIST_get_components_by_uid(const char *uid, int *count, zy_tag_t **components, bool *found);
/* The first record of the list whose object or assigned objects hold a
 * component with that identifier: its index, the record and the component
 * (the last two zeroed on failure with the found flag). */
int ZY_RLIST_ask_list_component_by_uid(zy_tag_t list, const char *uid, int *index, zy_tag_t *record,
                                       zy_tag_t *component, bool *found);
/* The terminals of the components (multiports) of the list's records, or
 * of one of them: names, terminal ports (NULL_TAG for a virtual one) and
 * their multiports; all four zeroed on failure. */
int ZY_RLIST_ask_list_terminal_info(zy_tag_t list, zy_tag_t component, int *count, char ***names,
                                    zy_tag_t **terminals, zy_tag_t **components);

ZY_END_C

#endif
