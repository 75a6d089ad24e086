#include "host/dirpath/dirpath.h"

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/sysinfo/sysinfo.h"

namespace {
struct List {
    std::vector<std::string> dirs;
    int cursor = -1;
};
struct Lists {
    std::map<DIRPATH_t, List> lists;
    DIRPATH_t last = 0;
};
Lists& lists() {
    static auto& l = *new Lists;
    return l;
}
void reset_lists() { lists() = Lists(); }
const HOST_reset_registration dirpath_registration{{"search paths", HOST_RESET_service, nullptr, reset_lists}};

List& list_of(DIRPATH_t handle) {
    auto& l = lists().lists;
    auto it = l.find(handle);
    if (it == l.end()) ERROR_raise("dirpath", __LINE__, DIRPATH_ERR_bad_list, "no search-path list %u", handle);
    return it->second;
}

template <class T>
T* need(T* p, const char* what) {
    if (!p) ERROR_raise("dirpath", __LINE__, ERROR_bad_argument_code, "%s: null pointer", what);
    return p;
}

void add_from_env(List& list, const char* variable) {
    const char* value = ENV_translate_variable(need(variable, "DIRPATH variable"));
    std::string path = value ? value : "";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) list.dirs.push_back(path.substr(start, end - start));
        start = end + 1;
    }
}

void add_dirs(List& list, int count, const char** dirs) {
    if (count < 0) ERROR_raise("dirpath", __LINE__, ERROR_bad_argument_code, "DIRPATH: count %d", count);
    if (count > 0) need(dirs, "DIRPATH directories");
    std::vector<std::string> add;
    for (int i = 0; i < count; ++i) add.push_back(need(dirs[i], "DIRPATH directory"));
    list.dirs.insert(list.dirs.end(), add.begin(), add.end());
}

DIRPATH_t new_list() {
    DIRPATH_t h = ++lists().last;
    lists().lists[h];
    return h;
}

// Hands out the cursor's directory, or the end of the list.
int cursor_dir(const List& list, char** dir) {
    need(dir, "DIRPATH out directory");
    *dir = nullptr;
    if (list.cursor < 0 || static_cast<size_t>(list.cursor) >= list.dirs.size()) return DIRPATH_ERR_end_of_list;
    *dir = SM_string_copy(list.dirs[list.cursor].c_str());
    return 0;
}
}  // namespace

DIRPATH_t DIRPATH_create_from_env(const char* variable) {
    HOST__check_fault("DIRPATH_create_from_env");
    List made;
    add_from_env(made, variable);
    DIRPATH_t h = new_list();
    lists().lists[h] = made;
    return h;
}

DIRPATH_t DIRPATH_create_from_dirs(int count, const char** dirs) {
    HOST__check_fault("DIRPATH_create_from_dirs");
    List made;
    add_dirs(made, count, dirs);
    DIRPATH_t h = new_list();
    lists().lists[h] = made;
    return h;
}

int DIRPATH_append(DIRPATH_t list, DIRPATH_t other) {
    List& l = list_of(list);
    std::vector<std::string> add = list_of(other).dirs;  // a list may be appended to itself
    l.dirs.insert(l.dirs.end(), add.begin(), add.end());
    return 0;
}

int DIRPATH_append_from_env(DIRPATH_t list, const char* variable) {
    add_from_env(list_of(list), variable);
    return 0;
}

int DIRPATH_append_from_dirs(DIRPATH_t list, int count, const char** dirs) {
    add_dirs(list_of(list), count, dirs);
    return 0;
}

int DIRPATH_ask_dirs(DIRPATH_t list, int* count, char*** dirs) {
    const List& l = list_of(list);
    need(count, "DIRPATH out count");
    need(dirs, "DIRPATH out directories");
    *count = 0;
    *dirs = nullptr;
    if (l.dirs.empty()) return 0;
    char** out = static_cast<char**>(SM_alloc(l.dirs.size() * sizeof(char*)));
    size_t made = 0;
    try {
        for (; made < l.dirs.size(); ++made) out[made] = SM_string_copy(l.dirs[made].c_str());
    } catch (...) {
        for (size_t i = 0; i < made; ++i) SM_free(out[i]);
        SM_free(out);
        throw;
    }
    *dirs = out;
    *count = static_cast<int>(l.dirs.size());
    return 0;
}

int DIRPATH_ask_dir_count(DIRPATH_t list) { return static_cast<int>(list_of(list).dirs.size()); }

int DIRPATH_ask_dir_index(DIRPATH_t list) { return list_of(list).cursor; }

int DIRPATH_ask_nth_dir(DIRPATH_t list, int index, char** dir) {
    const List& l = list_of(list);
    need(dir, "DIRPATH out directory");
    *dir = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= l.dirs.size()) return DIRPATH_ERR_bad_index;
    *dir = SM_string_copy(l.dirs[index].c_str());
    return 0;
}

int DIRPATH_find_file(DIRPATH_t list, const char* name, char** path) {
    const List& l = list_of(list);
    need(name, "DIRPATH file name");
    need(path, "DIRPATH out path");
    *path = nullptr;
    char found[QVOPEN_path_size];
    // Only a plain name is looked for (the file search's own rule).
    if (!*name || std::strchr(name, '/') || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        ERROR_raise("dirpath", __LINE__, 1020004, "DIRPATH_find_file: \"%s\" is not a file name", name);
    for (const std::string& d : l.dirs) {
        if (d.find_first_of(":;") == std::string::npos) {
            if (QVOPEN_find_file(name, nullptr, d.c_str(), 0, found)) {
                *path = SM_string_copy(found);
                return 0;
            }
            continue;
        }
        // A directory whose name holds a separator of the search string is
        // looked at directly, so that it is searched whole.
        std::string full = d + (d.back() == '/' ? "" : "/") + name;
        struct stat st;
        if (full.size() < QVOPEN_path_size && ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            *path = SM_string_copy(full.c_str());
            return 0;
        }
    }
    return DIRPATH_ERR_not_found;
}

int DIRPATH_start_dir_iteration(DIRPATH_t list) {
    list_of(list).cursor = -1;
    return 0;
}

int DIRPATH_ask_next_dir(DIRPATH_t list, char** dir) {
    List& l = list_of(list);
    need(dir, "DIRPATH out directory");
    if (l.cursor < static_cast<int>(l.dirs.size())) ++l.cursor;
    return cursor_dir(l, dir);
}

int DIRPATH_ask_prev_dir(DIRPATH_t list, char** dir) {
    List& l = list_of(list);
    need(dir, "DIRPATH out directory");
    if (l.cursor >= 0) --l.cursor;
    return cursor_dir(l, dir);
}

int DIRPATH_ask_curr_dir(DIRPATH_t list, char** dir) { return cursor_dir(list_of(list), dir); }
