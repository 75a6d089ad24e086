/* User-defined objects.  A program creates a class of objects by name and
 * registers functions (methods) that the host calls for the objects of the
 * class at its own events; objects of the class (type 191) live in parts
 * like any object and keep the program's data (integers, doubles of four
 * measures, strings), typed links to other objects with a status, and
 * owned objects, across save and reopen and under undo.  A user-defined-
 * object feature (type 205) stands for one object in the feature list.
 *
 * Methods are called by the host directly, with nothing of the interface
 * around them: the run-time environment is the caller's, and the host
 * catches and logs what a method throws.  The host forgets the methods
 * whose code lies in a user library when it releases that library.
 *
 * Arguments of the methods the host calls:
 *   delete             (udo, link): link null when the object itself is
 *                      deleted; else the link to an object being deleted
 *                      (the link is dropped after the call).  The result
 *                      is noted in the log when not 0.
 *   update             (udo, link): by the model update, for an object (or
 *                      its feature) logged for update; link: the first link
 *                      whose status is set, or null.
 *   is_occurrenceable  (udo): false keeps the object out of the entity
 *                      occurrences of the assemblies that use its part.
 *   info_obj           (udo): when the host lists information on the
 *                      object, after its own lines.
 *   display            (udo, display context): when a view that shows the
 *                      object is regenerated; it draws with the immediate
 *                      graphics of zy_disp.h.
 * The select, fit, attention-point, edit, suppress and screen-size fit
 * methods are kept for the editing services. */
#ifndef ZY_UDOBJ_H
#define ZY_UDOBJ_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

typedef unsigned int ZY_UDOBJ_class_t;

/* One link: type 1 to 4 (1 update link: a change to the object sets the
 * status and logs the udo for update; 2 status link: sets the status; 3
 * generic link, as 1; 4 plain link: sets the status), the object linked to,
 * and the link's status (0 cleared; new links are made with 0). */
typedef struct ZY_UDOBJ_link_s {
    int link_type;
    zy_tag_t linked_object;
    int status;
} ZY_UDOBJ_link_t, *ZY_UDOBJ_link_p_t;

/* All data of one object, filled by ZY_UDOBJ_ask_udo_data; its arrays are
 * the host's and are released with ZY_UDOBJ_free_udo_data (not ZY_free). */
typedef struct ZY_UDOBJ_all_data_s {
    zy_tag_t udo;
    ZY_UDOBJ_class_t class_id;
    int num_ints;
    int *ints;
    int num_doubles;
    double *doubles;
    int num_strings;
    char **strings;
    int num_lengths;
    double *lengths;
    int num_areas;
    double *areas;
    int num_volumes;
    double *volumes;
    int num_links;
    ZY_UDOBJ_link_t *links;
    unsigned int version;
    int status;
} ZY_UDOBJ_all_data_t, *ZY_UDOBJ_all_data_p_t;

typedef enum ZY_UDOBJ_owned_object_selection_e {
    ZY_UDOBJ_ALLOW_SELECTION_OF_OWNED_OBJECTS = 0,
    ZY_UDOBJ_DONT_ALLOW_SELECTION_OF_OWNED_OBJECTS = 1
} ZY_UDOBJ_owned_object_selection_t;

typedef enum ZY_UDOBJ_query_class_id_e {
    ZY_UDOBJ_ALLOW_QUERY_CLASS_FROM_NAME = 0,
    ZY_UDOBJ_DONT_ALLOW_QUERY_CLASS_FROM_NAME = 1
} ZY_UDOBJ_query_class_id_t;

/* Methods. */
typedef int (*ZY_UDOBJ_display_f_t)(zy_tag_t udo, void *display_context);
typedef int (*ZY_UDOBJ_delete_f_t)(zy_tag_t udo, ZY_UDOBJ_link_p_t link);
typedef int (*ZY_UDOBJ_update_f_t)(zy_tag_t udo, ZY_UDOBJ_link_p_t link);
typedef int (*ZY_UDOBJ_select_f_t)(zy_tag_t udo, void *select_context);
typedef int (*ZY_UDOBJ_fit_f_t)(zy_tag_t udo, void *fit_context);
typedef int (*ZY_UDOBJ_attn_pt_f_t)(zy_tag_t udo, double point[3]);
typedef bool (*ZY_UDOBJ_is_occurrenceable_f_t)(zy_tag_t udo);
typedef void (*ZY_UDOBJ_info_obj_f_t)(zy_tag_t udo);
typedef int (*ZY_UDOBJ_edit_f_t)(zy_tag_t udo);
typedef int (*ZY_UDOBJ_suppress_f_t)(zy_tag_t udo, ZY_UDOBJ_link_p_t link);
typedef int (*ZY_UDOBJ_screen_size_fit_f_t)(zy_tag_t udo, void *fit_context);

/* --- Classes ---------------------------------------------------------------
 * Class names: 1 to 132 bytes, unique (a host code otherwise); the friendly
 * name may be null.  A class made for objects read from a part file before
 * the program created it is adopted by the program's create_class. */
int ZY_UDOBJ_create_class(const char *class_name, const char *friendly_name, ZY_UDOBJ_class_t *class_id);
/* Both names in new blocks the caller releases with ZY_free; a class
 * without a friendly name gives null. */
int ZY_UDOBJ_ask_class_data(ZY_UDOBJ_class_t class_id, char **class_name, char **friendly_name);
/* 0 when there is no such class; 1105040 when the class does not allow it. */
int ZY_UDOBJ_ask_class_id_of_name(const char *class_name, ZY_UDOBJ_class_t *class_id);
int ZY_UDOBJ_register_display_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_display_f_t fn);
int ZY_UDOBJ_register_delete_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_delete_f_t fn);
int ZY_UDOBJ_register_update_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_update_f_t fn);
int ZY_UDOBJ_register_select_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_select_f_t fn);
int ZY_UDOBJ_register_fit_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_fit_f_t fn);
int ZY_UDOBJ_register_attn_pt_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_attn_pt_f_t fn);
int ZY_UDOBJ_register_is_occurrenceable_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_is_occurrenceable_f_t fn);
int ZY_UDOBJ_register_info_obj_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_info_obj_f_t fn);
int ZY_UDOBJ_register_edit_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_edit_f_t fn);
int ZY_UDOBJ_register_suppress_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_suppress_f_t fn);
int ZY_UDOBJ_register_screen_size_fit_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_screen_size_fit_f_t fn);
int ZY_UDOBJ_set_owned_object_selection(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_owned_object_selection_t setting);
int ZY_UDOBJ_set_query_class_id(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_query_class_id_t setting);
int ZY_UDOBJ_set_user_warn_flag(ZY_UDOBJ_class_t class_id, int flag);

/* --- Objects and features ---------------------------------------------------
 * New objects go into the work part. */
int ZY_UDOBJ_create_udo(ZY_UDOBJ_class_t class_id, zy_tag_t *udo);
/* The name in a new block the caller releases with ZY_free. */
int ZY_UDOBJ_ask_udo_class_name(zy_tag_t udo, char **class_name);
/* The next object of the class in the part after *udo (NULL_TAG starts);
 * NULL_TAG at the end. */
int ZY_UDOBJ_cycle_udos_by_class(zy_tag_t part, ZY_UDOBJ_class_t class_id, zy_tag_t *udo);
int ZY_UDOBJ_version_udo(zy_tag_t udo, unsigned int version);
int ZY_UDOBJ_clear_udo_status(zy_tag_t udo);
int ZY_UDOBJ_create_udo_feature(ZY_UDOBJ_class_t class_id, zy_tag_t *udo, zy_tag_t *feature);
int ZY_UDOBJ_create_udo_feature_from_udo(zy_tag_t udo, zy_tag_t *feature);
int ZY_UDOBJ_edit_udo_of_udo_feature(zy_tag_t feature, zy_tag_t udo);
int ZY_UDOBJ_is_udo_feature(zy_tag_t object, bool *is_feature);
int ZY_UDOBJ_ask_udo_feature_of_udo(zy_tag_t udo, zy_tag_t *feature);
int ZY_UDOBJ_ask_udo_of_udo_feature(zy_tag_t feature, zy_tag_t *udo);
int ZY_UDOBJ_log_udo_feature_for_update(zy_tag_t feature);

/* --- Data ------------------------------------------------------------------
 * Adds append; edits replace as many values as the list holds; deletes
 * remove `count` entries from index `first` (0-based). */
int ZY_UDOBJ_add_integers(zy_tag_t udo, int count, const int *values);
int ZY_UDOBJ_add_doubles(zy_tag_t udo, int count, const double *values);
int ZY_UDOBJ_add_lengths(zy_tag_t udo, int count, const double *values);
int ZY_UDOBJ_add_areas(zy_tag_t udo, int count, const double *values);
int ZY_UDOBJ_add_volumes(zy_tag_t udo, int count, const double *values);
int ZY_UDOBJ_add_strings(zy_tag_t udo, int count, char *const *strings);
int ZY_UDOBJ_edit_integers(zy_tag_t udo, const int *values);
int ZY_UDOBJ_edit_doubles(zy_tag_t udo, const double *values);
int ZY_UDOBJ_edit_lengths(zy_tag_t udo, const double *values);
int ZY_UDOBJ_edit_areas(zy_tag_t udo, const double *values);
int ZY_UDOBJ_edit_volumes(zy_tag_t udo, const double *values);
int ZY_UDOBJ_edit_strings(zy_tag_t udo, char *const *strings);
int ZY_UDOBJ_delete_integers(zy_tag_t udo, int first, int count);
int ZY_UDOBJ_delete_doubles(zy_tag_t udo, int first, int count);
int ZY_UDOBJ_delete_strings(zy_tag_t udo, int first, int count);
int ZY_UDOBJ_delete_lengths(zy_tag_t udo, int first, int count);
int ZY_UDOBJ_delete_areas(zy_tag_t udo, int first, int count);
int ZY_UDOBJ_delete_volumes(zy_tag_t udo, int first, int count);
/* Fills the record with host blocks; release them with
 * ZY_UDOBJ_free_udo_data, which empties the record. */
int ZY_UDOBJ_ask_udo_data(zy_tag_t udo, ZY_UDOBJ_all_data_p_t data);
int ZY_UDOBJ_free_udo_data(ZY_UDOBJ_all_data_p_t data);

/* --- Links and owned objects --------------------------------------------------
 * A link or an owned object goes when its object is deleted (the delete
 * method hears of a link first). */
int ZY_UDOBJ_add_links(zy_tag_t udo, int count, const ZY_UDOBJ_link_t *links);
/* The link of the same type and object now links to `object`. */
int ZY_UDOBJ_edit_link(zy_tag_t udo, const ZY_UDOBJ_link_t *link, zy_tag_t object);
/* Links first .. first + count - 1 (0-based) become the `count` links given. */
int ZY_UDOBJ_edit_links(zy_tag_t udo, const ZY_UDOBJ_link_t *links, int first, int count);
int ZY_UDOBJ_delete_link(zy_tag_t udo, const ZY_UDOBJ_link_t *link);
int ZY_UDOBJ_clear_link_status(zy_tag_t udo, const ZY_UDOBJ_link_t *link);
/* The links to the object, each with the linking udo in `linked_object`,
 * in a new array the caller releases with ZY_free (null for none). */
int ZY_UDOBJ_ask_udo_links_to_obj(zy_tag_t object, int *count, ZY_UDOBJ_link_t **links);
int ZY_UDOBJ_is_obj_linked_to_udo(zy_tag_t object, bool *is_linked);
int ZY_UDOBJ_add_owning_links(zy_tag_t udo, int count, const zy_tag_t *objects);
int ZY_UDOBJ_delete_owning_link(zy_tag_t udo, zy_tag_t object);
/* The owned objects in a new array the caller releases with ZY_free (null
 * for none). */
int ZY_UDOBJ_ask_owned_objects(zy_tag_t udo, int *count, zy_tag_t **objects);
int ZY_UDOBJ_ask_owning_udo(zy_tag_t object, zy_tag_t *udo);
int ZY_UDOBJ_is_owned(zy_tag_t object, bool *is_owned);

/* --- Numbered routines of the generic entity ------------------------------------
 * A generic entity is a user-defined object of the class "Generic Entity --
 * Subtype <n>".  Rows are strings of 133 characters (132 and a terminator),
 * one after another. */
typedef char zy_udobj_row_t[133];
/* Creates one with its data and links of type 3 at `origin`; 1105005 for an
 * origin coordinate above 1e19 in size or not a number.  The object is
 * deleted again when a data step fails. */
int zq6570(int subtype, const double origin[3], int num_ints, const int *ints, int num_doubles,
           const double *doubles, int num_strings, const zy_udobj_row_t *strings, int num_links,
           const zy_tag_t *linked, zy_tag_t *udo);
/* Adds strings: 0, or 1 on failure. */
int zq6573(zy_tag_t udo, int num_strings, const zy_udobj_row_t *strings);
/* Strings first .. first + count - 1 (counted from 1) into rows, each cut
 * to 132 characters: 0; 1 when the data cannot be read; 2 when the range
 * passes the last string, starts below 1 or the count is negative. */
int zq6578(zy_tag_t udo, int first, int count, zy_udobj_row_t *strings);
/* Replaces those strings: 0; 1 when the data cannot be read or the edit
 * fails; 2 as zq6578. */
int zq6582(zy_tag_t udo, int first, int count, const zy_udobj_row_t *strings);
/* Sets the status (0 to 7) of a generic entity: *result 0 done, 1 refused
 * by the host, 2 a status outside 0 to 7, 1105000 or a host code.  Exported
 * as zy6586_ at the earliest level. */
void zy6586(const zy_tag_t *udo, const int *status, int *result);

ZY_END_C

#endif
