/* The kernel bridge: between object tags and the modelling kernel's own
 * tags (ints of one session), objects made of kernel entities a program
 * built, trimmed kernel curves, kernel transmit files, kernel partitions,
 * the kernel journal and the kernel session's counters and version.
 *
 * Kernel tags: bodies, faces and edges have theirs as long as they exist
 * (a face's or edge's as long as its name is in its body); a tag of an
 * entity that is gone, or of a closed part, names nothing (875123).
 * Entities a program makes itself (a trimmed curve, and each partition)
 * have tags from 0x40000000 up.  The highest tag is the highest given in
 * the session; the tags remaining are 2^31 - 1 - highest.
 *
 * Partitions: numbered labels, one per part to start with (more by
 * ZY_BK_create_partition); the current one is the work part's, stored with
 * the part, covered by undo.  Entities a program makes join the current
 * partition; a body, face or edge answers its part's first.  Geometry never
 * changes in place, so a partition holds none.
 *
 * The journal: interface parameter 2.  Switching it on appends to the file
 * the host setting ZYHOST_KERNEL_JOURNAL names (an absolute name of at most
 * ZY_BK_JOURNAL_NAME_SIZE - 1 characters, a regular file or none, never a
 * link), 875156 when there is none usable (the state stays 0).  While on,
 * each kernel operation appends the line "<operation> made <id>" (the id of
 * the body, curve or surface it made, 0 for none) or "<operation> failed";
 * comments are lines "# <text>"; control characters and backslashes are
 * written as \xNN, so no comment reads as an entry.
 *
 * Transmit files: ZY_BK_export_data writes the bodies of a list as one
 * file (replacing a file of that name whole; names of more than
 * ZY_BK_FILE_NAME_MAX characters 1020004); ZY_BK_import_data reads one into
 * the work part as bodies without features (names too long 641034; a
 * truncated, damaged or foreign file gives the reader's code, 641024, 641025
 * or 641028, and nothing is made).  Only the file's solid bodies are read:
 * its sheets and wires are left out, and the import still returns 0 (a file
 * of a solid and a sheet gives one body).  The caller deletes the list it
 * gets (ZY_MODL_delete_list). */
#ifndef ZY_BK_H
#define ZY_BK_H

#include "zy_modl_list.h"
#include "zy_types.h"

ZY_BEGIN_C

/* The caller's buffer for the journal file name (with its terminator). */
#define ZY_BK_JOURNAL_NAME_SIZE 256
/* The longest transmit file name, in characters. */
#define ZY_BK_FILE_NAME_MAX 4095

/* Why the filtered export did not write an object. */
#define ZY_BK_UNEXPORTED_REFUSED       1 /* the filter returned 0 */
#define ZY_BK_UNEXPORTED_FILTER_FAILED 2 /* the filter threw */
#define ZY_BK_UNEXPORTED_NOT_BODY      3 /* the object is no body with geometry */

typedef struct ZY_BK_unexported_s {
    zy_tag_t object;
    int reason; /* ZY_BK_UNEXPORTED_... */
} ZY_BK_unexported_t, *ZY_BK_unexported_p_t;

/* The filter of ZY_BK_export_linked_data: non-zero to write the object;
 * `option` is the export's option, handed through. */
typedef int (*ZY_BK_export_filter_t)(zy_tag_t object, int option);

int ZY_BK_ask_bk_tag_of_object(zy_tag_t object, int* kernel_tag);
int ZY_BK_ask_object_of_bk_tag(int kernel_tag, zy_tag_t* object);
/* An object of the work part made of an entity the program made (a trimmed
 * curve: a line, arc or spline by its kind); the kernel tag is used up. */
int ZY_BK_create_obj_from_bk_tag(int kernel_tag, zy_tag_t* object);
/* A kernel curve of a curve (types 3, 5, 6, 9) or an edge, over its range. */
int ZY_BK_create_bk_trimmed_curve(zy_tag_t curve, int* kernel_curve);
int ZY_BK_export_data(zy_list_p_t objects, const char* file_name);
/* *objects: a new list (the caller deletes it). */
int ZY_BK_import_data(const char* file_name, zy_list_p_t* objects);
/* Writes the objects the filter accepts (all when it is null); the others
 * come back in *unexported (*count of them; a block the caller frees with
 * ZY_free, null when there are none).  The filter runs as the program's
 * code: what it throws marks the object not written. */
int ZY_BK_export_linked_data(const zy_tag_t* objects, int count, const char* file_name, int option,
                             ZY_BK_export_filter_t filter, int* unexported_count,
                             ZY_BK_unexported_p_t* unexported);
/* name: ZY_BK_JOURNAL_NAME_SIZE characters ("" while the journal is off). */
int ZY_BK_ask_journal_data(int* state, char name[ZY_BK_JOURNAL_NAME_SIZE]);
int ZY_BK_set_journal_state(int state);
int ZY_BK_write_to_journal(const char* comment);
int ZY_BK_create_partition(int* partition);
int ZY_BK_ask_current_partition(int* partition);
int ZY_BK_set_current_partition(int partition);
int ZY_BK_ask_entity_partition(int kernel_tag, int* partition);
int ZY_BK_ask_current_highest_tag(int* highest);
int ZY_BK_ask_tags_remaining(int* remaining);
/* major x 10000 + minor x 100 + maintenance of the kernel's engine. */
int ZY_BK_ask_kernel_version(int* version);

ZY_END_C

#endif
