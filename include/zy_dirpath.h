/* Search-path lists: ordered lists of directories, from a path variable
 * (directories separated by ':') or from names, searched for a file in list
 * order.  A list lives for the session.  Every function passes its
 * arguments to the host and returns the host's result; strings and arrays
 * handed out are the caller's (ZY_free, ZY_free_string_array). */
#ifndef ZY_DIRPATH_H
#define ZY_DIRPATH_H

#include "zy_types.h"

ZY_BEGIN_C

typedef unsigned int ZY_DIRPATH_id_t;

int ZY_DIRPATH_create_from_env(const char *variable, ZY_DIRPATH_id_t *list);
int ZY_DIRPATH_create_from_dirs(int count, char **dirs, ZY_DIRPATH_id_t *list);
int ZY_DIRPATH_append(ZY_DIRPATH_id_t list, ZY_DIRPATH_id_t other);
int ZY_DIRPATH_append_from_env(ZY_DIRPATH_id_t list, const char *variable);
int ZY_DIRPATH_append_from_dirs(ZY_DIRPATH_id_t list, int count, char **dirs);
int ZY_DIRPATH_ask_dirs(ZY_DIRPATH_id_t list, int *count, char ***dirs);
/* The number of directories (1105000 when the interface is not open). */
int ZY_DIRPATH_ask_dir_count(ZY_DIRPATH_id_t list);
/* The cursor's index, -1 before the first (1105000 when not open). */
int ZY_DIRPATH_ask_dir_index(ZY_DIRPATH_id_t list);
int ZY_DIRPATH_ask_nth_dir(ZY_DIRPATH_id_t list, int index, char **dir);
/* The full path of the first directory's file of that plain name. */
int ZY_DIRPATH_find_file(ZY_DIRPATH_id_t list, const char *name, char **path);
int ZY_DIRPATH_start_dir_iteration(ZY_DIRPATH_id_t list);
int ZY_DIRPATH_ask_next_dir(ZY_DIRPATH_id_t list, char **dir);
int ZY_DIRPATH_ask_prev_dir(ZY_DIRPATH_id_t list, char **dir);
int ZY_DIRPATH_ask_curr_dir(ZY_DIRPATH_id_t list, char **dir);

ZY_END_C

#endif
