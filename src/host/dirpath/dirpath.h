// The host's search-path lists: ordered lists of directories, named by a
// handle, built from a path variable (directories separated by ':', empty
// entries left out) or from names, extended, walked with a cursor and
// searched for a file.  Lists live until the host's reset.
//
// The cursor stands before the first directory when a list is made or its
// walk started (index -1); "next" moves it one on, "previous" one back;
// moving past either end leaves it there and answers
// DIRPATH_ERR_end_of_list with no directory.
//
// Strings and arrays handed out are new host blocks and the caller's.  A
// handle that names no list raises DIRPATH_ERR_bad_list; a null pointer
// where one is written or read raises ERROR_bad_argument_code.
#pragma once
#include <cstdint>

typedef uint32_t DIRPATH_t;

constexpr int DIRPATH_ERR_bad_list = 3550001;
constexpr int DIRPATH_ERR_end_of_list = 3550002;
constexpr int DIRPATH_ERR_bad_index = 3550003;
constexpr int DIRPATH_ERR_not_found = 3550004;

DIRPATH_t DIRPATH_create_from_env(const char* variable);
DIRPATH_t DIRPATH_create_from_dirs(int count, const char** dirs);
int DIRPATH_append(DIRPATH_t list, DIRPATH_t other);
int DIRPATH_append_from_env(DIRPATH_t list, const char* variable);
int DIRPATH_append_from_dirs(DIRPATH_t list, int count, const char** dirs);
int DIRPATH_ask_dirs(DIRPATH_t list, int* count, char*** dirs);
int DIRPATH_ask_dir_count(DIRPATH_t list);
int DIRPATH_ask_dir_index(DIRPATH_t list);
int DIRPATH_ask_nth_dir(DIRPATH_t list, int index, char** dir);
// The first directory of the list, in list order, that holds a regular
// file of that plain name (the system utilities' file search); the full
// path, or DIRPATH_ERR_not_found and null.
int DIRPATH_find_file(DIRPATH_t list, const char* name, char** path);
int DIRPATH_start_dir_iteration(DIRPATH_t list);
int DIRPATH_ask_next_dir(DIRPATH_t list, char** dir);
int DIRPATH_ask_prev_dir(DIRPATH_t list, char** dir);
int DIRPATH_ask_curr_dir(DIRPATH_t list, char** dir);
