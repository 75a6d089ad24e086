/* Save histories of parts and the versions of a part's latest change.
 *
 * Every save of a part adds a row to the history its file keeps: the login
 * and machine that saved it, the file it was saved to, the part version
 * written, and the date (days since 1 January 1970, UTC).  Save as carries
 * the rows into the new file.  A history list gathers rows for a program;
 * it is the caller's from ZY_PART_create_history_list to
 * ZY_PART_delete_history_list.  A list that was deleted, or was never made,
 * gives 1105004. */
#ifndef ZY_PART_HIST_H
#define ZY_PART_HIST_H

#include "zy_types.h"

ZY_BEGIN_C

typedef struct PART_history_list_s *ZY_PART_history_list_t;

int ZY_PART_create_history_list(ZY_PART_history_list_t *list);
/* Adds the rows of the saves to the part's present file name. */
int ZY_PART_ask_part_history(zy_tag_t part, ZY_PART_history_list_t list);
/* Adds every row, those of saves under the part's earlier names too.
 * Not at the earliest level. */
int ZY_PART_ask_part_history_with_rename_info(zy_tag_t part, ZY_PART_history_list_t list);
int ZY_PART_ask_num_histories(ZY_PART_history_list_t list, int *count);
/* Row n (0 .. count - 1, else 1105005): *login, *machine and *file (the
 * caller's, ZY_free), *version the part version that save wrote, *date its
 * day. */
int ZY_PART_ask_nth_history(ZY_PART_history_list_t list, int n, char **login, char **machine, char **file,
                            int *version, int *date);
int ZY_PART_clear_history_list(ZY_PART_history_list_t list);
int ZY_PART_delete_history_list(ZY_PART_history_list_t list);
/* The part version holding the part's latest change: the version the next
 * save writes when the part has unsaved changes.  Works before
 * ZY_initialize as well.  Not at the earliest level. */
int ZY_PART_ask_last_modified_version(zy_tag_t part, int *version);
/* The number of the part's objects changed in that version.  Current level
 * only. */
int ZY_PART_ask_minor_version(zy_tag_t part, int *version);

ZY_END_C

#endif
