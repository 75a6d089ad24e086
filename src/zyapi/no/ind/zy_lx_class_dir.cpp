// The language's kernel and the user class directories, where the host
// looks for class files.
#include <string>
#include <vector>

#include "host/sm/sm.h"
#include "zy_lx_internal.h"

namespace {

// The host's list of directories, released at the end of the scope (the
// host keeps its own copy of what it is handed).
struct Directories {
    int count = 0;
    char** dirs = nullptr;
    ~Directories() {
        for (int i = 0; i < count; ++i) SM_free(dirs[i]);
        SM_free(dirs);
    }
};

}  // namespace

// No log lines.
ZY_API(cpe) int ZY_LX_is_initialized(bool* available) {
    ZY_LX_FRAME("ZY_LX_is_initialized");
    ZY_CHECK_ARG(available != nullptr, 1);
    return ZY_LX_GUARDED({
        *available = KBL_is_kernel_available();
        return 0;
    });
}

// Appends one directory (a second time too, when it is there already).
ZY_API(cpe) int ZY_LX_add_search_library(const char* directory) {
    ZY_LX_FRAME("ZY_LX_add_search_library");
    ZY_CHECK_ARG(directory != nullptr, 1);
    zy::lx::Syslog log("ZY_LX_add_search_library");
    return ZY_LX_GUARDED({
        Directories list;
        int status = KBL_ask_user_class_dir(&list.count, &list.dirs);
        if (status != 0) return status;
        std::string added = directory;
        std::vector<char*> dirs(list.dirs, list.dirs + list.count);
        dirs.push_back(added.data());
        status = KBL_set_user_class_dir(static_cast<int>(dirs.size()), dirs.data());
        log.close();
        return status;
    });
}

// Replaces the directories and reverts every instance to the classes found
// there; a failure leaves the model at the mark.
ZY_API(cpe) int ZY_LX_set_user_class_dir(char** directories, int count) {
    ZY_LX_FRAME("ZY_LX_set_user_class_dir");
    ZY_CHECK_ARG(count == 0 || directories != nullptr, 1);
    ZY_CHECK_ARG(count >= 0, 2);
    for (int i = 0; i < count; ++i) ZY_CHECK_ARG(directories[i] != nullptr, 1);
    const char* label = "ZY_LX_set_user_class_dir";
    return zy::lx::marked(__LINE__, label, label, zy::lx::Order::LineFirst, [&](int) {
        // The directories are set once the host took them; a class file
        // there that does not read shows when a rule of it is asked for.
        // Setting them reads the classes again: every model is built anew.
        return KBL_set_user_class_dir(count, directories);
    });
}

// The directories joined into one path text, the caller's.
ZY_API(cpe) int ZY_LX_ask_user_class_dir(char** path) {
    ZY_LX_FRAME("ZY_LX_ask_user_class_dir");
    ZY_CHECK_ARG(path != nullptr, 1);
    *path = nullptr;
    zy::lx::Syslog log("ZY_LX_ask_user_class_dir");
    return ZY_LX_GUARDED({
        Directories list;
        int status = KBL_ask_user_class_dir(&list.count, &list.dirs);
        if (status == 0) *path = KBL_dirs_to_path(list.count, list.dirs);
        return status;
    });
}
