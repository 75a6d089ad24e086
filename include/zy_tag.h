/* Tag handles and tag events.
 *
 * A handle is a text that names an object across sessions: a tag names it
 * only while its part is loaded.  A handle made now finds the same object
 * after its part was saved, closed and opened again (NULL_TAG while the part
 * is not loaded).  Handles are built from file data (a two-character data
 * manager name, then the data manager's own file data: for the file system,
 * "FS", the part file's full name), a sub-file id (the object's persistent
 * id in its part) and a version. */
#ifndef ZY_TAG_H
#define ZY_TAG_H

#include "zy_types.h"

ZY_BEGIN_C

/* Tag events. */
typedef enum ZY_TAG_event_e {
    ZY_TAG_created = 0,  /* a new object */
    ZY_TAG_deleted = 1,  /* deleted, or its creation undone */
    ZY_TAG_modified = 2, /* about to change */
    ZY_TAG_restored = 3  /* undo gave it back its earlier state, or brought it back */
} ZY_TAG_event_t;

typedef void (*ZY_TAG_event_fn_t)(ZY_TAG_event_t event, zy_tag_t tag, void *user_data);

/* The handle of an object: a new string, the caller's (ZY_free); null for
 * NULL_TAG and for a tag that names no object of a part file.  Works
 * without ZY_initialize. */
char *ZY_TAG_ask_handle_of_tag(zy_tag_t tag);
/* The object a handle names, NULL_TAG when its part is not loaded, the
 * object is gone or the handle is not one. */
zy_tag_t ZY_TAG_ask_tag_of_handle(const char *handle);
/* The tag of a legacy entity number, NULL_TAG when it names no object. */
zy_tag_t ZY_TAG_ask_new_tag_of_entity(unsigned int entity);
/* Builds a handle (a new string, the caller's: ZY_free).  1105004 for null
 * file data or file data shorter than the two-character data-manager name,
 * 1105007 for a null handle pointer; a data manager the host does not know
 * gives the host's code. */
int ZY_TAG_compose_handle(const char *file_data, unsigned int sub_file_id, unsigned int version, char **handle);
/* Takes a handle apart; the file data is a new string, the caller's
 * (ZY_free).  A malformed handle gives the host's code. */
int ZY_TAG_decompose_handle(const char *handle, char **file_data, unsigned int *sub_file_id,
                            unsigned int *version);
/* Registers a routine for every tag event; writes its id (1 and up) to
 * `id`.  1105004 for a null routine, 1105006 for a null id pointer.  The
 * shared object holding the routine is never unloaded. */
int ZY_TAG_register_event_cb(ZY_TAG_event_fn_t routine, void *user_data, int *id);
/* Removes a routine; 1105004 for an id that is not registered. */
int ZY_TAG_unregister_event_cb(int id);

ZY_END_C

#endif
