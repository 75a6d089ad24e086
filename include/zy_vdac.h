/* The model-quality checker's results.  The host's checker tests a part
 * against check items in five classes (0 general, 1 curves, 2 bodies, 3
 * display, 4 part) and writes a result file; these exports load the results
 * of the work part (one set at a time), read the items of each class, the
 * errors of one item (each names up to two objects), the objects involved,
 * the errors and neighbour data of one object and the checker's log, and
 * free the data again.
 *
 * Memory: every array these exports hand out belongs to the loaded data and
 * stays valid until ZY_VDAC_free_ceo; the item array of
 * ZY_VDAC_ask_class_info and the error array of
 * ZY_VDAC_ask_cckey_comply_errors are shared and overwritten by the next
 * call of the same export.  Nothing here is released with ZY_free. */
#ifndef ZY_VDAC_H
#define ZY_VDAC_H

#include "zy_types.h"

ZY_BEGIN_C

/* The handle of the loaded data (null: none). */
typedef struct ZY_VDAC_ceo_s *ZY_VDAC_handle_t;

/* A node of the checker's lists: the next node, and the object (object
 * lists) or the text (the log). */
typedef struct ZY_VDAC_node_s {
    struct ZY_VDAC_node_s *next;
    zy_tag_t object;
    const char *text;
    const void *reserved;
} ZY_VDAC_node_t;

typedef struct ZY_VDAC_item_s {
    int value_a;          /* the item's number in its class, from 1 */
    int value_b;          /* its severity: 1 warning, 2 error */
    int item_class;       /* 0 to 4 */
    const char *key;      /* short key ("C01") */
    const char *line;     /* "%-5s%s" of key and text, at most 256 characters */
    int capacity;         /* the errors the item recorded */
    unsigned int flags;   /* bit 0 errors found, 1 warning, 2 error; bit 8 ran, 9 geometry, 10 not run */
    int reserved;
} ZY_VDAC_item_t;

typedef struct ZY_VDAC_class_info_s {
    int item_class;
    int count;
    ZY_VDAC_item_t *items;
} ZY_VDAC_class_info_t;

typedef struct ZY_VDAC_error_s {
    int values[6];        /* the two objects (0 for none), then the measured value in thousandths and three spare values */
    unsigned int flags;   /* bit 0 an error, bit 1 a warning, bit 8 a second object */
    int reserved;
    int data[36];         /* the measured value as a double in the first two */
} ZY_VDAC_error_t;

typedef struct ZY_VDAC_item_errors_s {
    ZY_VDAC_item_t item;
    int count;
    ZY_VDAC_error_t *errors;
} ZY_VDAC_item_errors_t;

typedef struct ZY_VDAC_obj_list_s {
    void *list;           /* the loaded data's object list (opaque) */
    ZY_VDAC_node_t *first;
    int count;
} ZY_VDAC_obj_list_t;

typedef struct ZY_VDAC_item_objects_s {
    ZY_VDAC_item_t item;
    ZY_VDAC_obj_list_t objects;
    int reserved;
} ZY_VDAC_item_objects_t;

typedef struct ZY_VDAC_fo_error_s {
    int value_a;
    int value_b;
    int value_e;          /* the errors the item found */
    const char *key;
    const char *line;     /* points to `text` below */
    int capacity;
    unsigned int flags;
    int reserved;
    int item_values[6];
    unsigned int item_flags;
    int reserved2;
    int item_data[36];
    char text[31];        /* "%-5s%s" of key and text, cut to 30 characters */
} ZY_VDAC_fo_error_t;

typedef struct ZY_VDAC_fo_errors_s {
    zy_tag_t object;
    int count;
    ZY_VDAC_fo_error_t *errors;
} ZY_VDAC_fo_errors_t;

/* values: the objects it shares errors with, its errors, the mask of the
 * classes it has errors in, its first neighbour; 0, 4, 0, 0 without data. */
typedef struct ZY_VDAC_fo_neighbors_s {
    zy_tag_t object;
    int values[4];
} ZY_VDAC_fo_neighbors_t;

/* Loads the result file `file` (null: the configuration's or the default
 * one) for the work part; mode must be 1.  A second load while loaded is
 * refused (3035039) and leaves the loaded data and its handle as they are. */
int ZY_VDAC_load_ceo(const char *file, const char *config, int mode, ZY_VDAC_handle_t *handle);
/* Releases the data; the caller's handle becomes null. */
int ZY_VDAC_free_ceo(ZY_VDAC_handle_t *handle);
int ZY_VDAC_ask_class_info(ZY_VDAC_handle_t handle, int item_class, ZY_VDAC_class_info_t *info);
int ZY_VDAC_ask_cckey_comply_errors(ZY_VDAC_handle_t handle, const ZY_VDAC_class_info_t *info, int index,
                                    ZY_VDAC_item_errors_t *errors);
int ZY_VDAC_ask_cckey_fo_list(ZY_VDAC_handle_t handle, const ZY_VDAC_class_info_t *info, int index,
                              ZY_VDAC_item_objects_t *objects);
int ZY_VDAC_delete_list_members(ZY_VDAC_handle_t handle, ZY_VDAC_obj_list_t *list);
/* The checked objects; count may be null. */
int ZY_VDAC_ask_fo_list(ZY_VDAC_handle_t handle, ZY_VDAC_node_t **first, int *count);
/* The checker's log, one line per node; count may be null. */
int ZY_VDAC_ask_log_text_list(ZY_VDAC_handle_t handle, ZY_VDAC_node_t **first, int *count);
int ZY_VDAC_ask_fo_comply_errors(ZY_VDAC_handle_t handle, zy_tag_t object, ZY_VDAC_fo_errors_t *errors);
int ZY_VDAC_ask_fo_neighbors(ZY_VDAC_handle_t handle, zy_tag_t object, ZY_VDAC_fo_neighbors_t *neighbors);

ZY_END_C

#endif
