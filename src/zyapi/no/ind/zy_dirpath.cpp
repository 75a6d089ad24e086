// Search-path lists: each export passes its arguments to the host's
// directory-path service and returns its result.
#include "zy_dirpath.h"

#include "host/dirpath/dirpath.h"
#include "zy_frame.h"

namespace {
const char** dirs_of(char** dirs) { return const_cast<const char**>(dirs); }
}  // namespace

// The frame of every export here: trace hooks, initialisation check, the
// host's call, a host exception as its code.
#define ZY_DIRPATH_PASS(name, call) \
    ZY_TRACE(name);                 \
    ZY_CHECK_INIT();                \
    ZY_TRY { call; }                \
    ZY_CATCH

ZY_API(cpe) int ZY_DIRPATH_create_from_env(const char* variable, ZY_DIRPATH_id_t* list) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_create_from_env", {
        if (!list) ERROR_raise("zy_dirpath", __LINE__, ERROR_bad_argument_code, "no list pointer");
        *list = DIRPATH_create_from_env(variable);
        return 0;
    });
}

ZY_API(cpe) int ZY_DIRPATH_create_from_dirs(int count, char** dirs, ZY_DIRPATH_id_t* list) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_create_from_dirs", {
        if (!list) ERROR_raise("zy_dirpath", __LINE__, ERROR_bad_argument_code, "no list pointer");
        *list = DIRPATH_create_from_dirs(count, dirs_of(dirs));
        return 0;
    });
}

ZY_API(cpe) int ZY_DIRPATH_append(ZY_DIRPATH_id_t list, ZY_DIRPATH_id_t other) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_append", return DIRPATH_append(list, other));
}

ZY_API(cpe) int ZY_DIRPATH_append_from_env(ZY_DIRPATH_id_t list, const char* variable) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_append_from_env", return DIRPATH_append_from_env(list, variable));
}

ZY_API(cpe) int ZY_DIRPATH_append_from_dirs(ZY_DIRPATH_id_t list, int count, char** dirs) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_append_from_dirs", return DIRPATH_append_from_dirs(list, count, dirs_of(dirs)));
}

ZY_API(cpe) int ZY_DIRPATH_ask_dirs(ZY_DIRPATH_id_t list, int* count, char*** dirs) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_ask_dirs", return DIRPATH_ask_dirs(list, count, dirs));
}

ZY_API(cpe) int ZY_DIRPATH_ask_dir_count(ZY_DIRPATH_id_t list) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_ask_dir_count", return DIRPATH_ask_dir_count(list));
}

ZY_API(cpe) int ZY_DIRPATH_ask_dir_index(ZY_DIRPATH_id_t list) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_ask_dir_index", return DIRPATH_ask_dir_index(list));
}

ZY_API(cpe) int ZY_DIRPATH_ask_nth_dir(ZY_DIRPATH_id_t list, int index, char** dir) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_ask_nth_dir", return DIRPATH_ask_nth_dir(list, index, dir));
}

ZY_API(cpe) int ZY_DIRPATH_find_file(ZY_DIRPATH_id_t list, const char* name, char** path) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_find_file", return DIRPATH_find_file(list, name, path));
}

ZY_API(cpe) int ZY_DIRPATH_start_dir_iteration(ZY_DIRPATH_id_t list) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_start_dir_iteration", return DIRPATH_start_dir_iteration(list));
}

ZY_API(cpe) int ZY_DIRPATH_ask_next_dir(ZY_DIRPATH_id_t list, char** dir) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_ask_next_dir", return DIRPATH_ask_next_dir(list, dir));
}

ZY_API(cpe) int ZY_DIRPATH_ask_prev_dir(ZY_DIRPATH_id_t list, char** dir) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_ask_prev_dir", return DIRPATH_ask_prev_dir(list, dir));
}

ZY_API(cpe) int ZY_DIRPATH_ask_curr_dir(ZY_DIRPATH_id_t list, char** dir) {
    ZY_DIRPATH_PASS("ZY_DIRPATH_ask_curr_dir", return DIRPATH_ask_curr_dir(list, dir));
}
