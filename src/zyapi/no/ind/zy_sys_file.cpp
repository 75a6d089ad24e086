// System utilities: file search, subdirectories, the system log and the
// occurrence filter of non-geometric components.
#include <cstring>

#include "host/error/error.h"
#include "host/occ/ngc.h"
#include "host/sm/sm.h"
#include "host/sysinfo/sysinfo.h"
#include "zy_frame.h"
#include "zy_sys.h"

namespace {
// The names collected during one subdirectory walk (process-wide, for the
// host's single application thread).
struct Collection {
    int count = 0;
    int capacity = 0;
    char** names = nullptr;
} collection;

constexpr int kGrowth = 20;

bool collect_name(const char* name, void*) {
    char* copy = static_cast<char*>(SM_alloc_persistent(std::strlen(name) + 1));
    std::strcpy(copy, name);
    collection.names[collection.count++] = copy;
    if (collection.count == collection.capacity) {
        int capacity = collection.capacity + kGrowth;
        // On failure the table stays as it was, for the handler to release.
        collection.names = static_cast<char**>(
            SM_realloc_persistent(collection.names, sizeof(char*) * static_cast<size_t>(capacity)));
        collection.capacity = capacity;
    }
    return false;  // go on
}

void release_collection() {
    for (int i = 0; i < collection.count; ++i) SM_free(collection.names[i]);
    SM_free(collection.names);
    collection = Collection{};
}
}  // namespace

ZY_API(cpe) int ZY_find_file(const char* name, const char* search_path, char** found) {
    ZY_TRACE("ZY_find_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(search_path != nullptr, 2);
    ZY_CHECK_ARG(found != nullptr, 3);
    *found = nullptr;
    ZY_TRY {
        char path[QVOPEN_path_size];
        if (QVOPEN_find_file(name, nullptr, search_path, 0, path)) {
            size_t n = std::strlen(path) + 1;
            *found = static_cast<char*>(SM_alloc_persistent(n));
            std::memcpy(*found, path, n);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_find_all_subdirectories(const char* directory, int* count, char*** names) {
    ZY_TRACE("ZY_find_all_subdirectories");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(directory != nullptr, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(names != nullptr, 3);
    *names = nullptr;
    *count = 0;
    ZY_TRY {
        collection = Collection{};
        collection.names = static_cast<char**>(SM_alloc_persistent(sizeof(char*) * kGrowth));
        collection.capacity = kGrowth;
        QVOPEN_process_sub_directory(directory, collect_name, nullptr);
        *count = collection.count;
        *names = collection.names;
        collection = Collection{};
        return 0;
    }
    catch (const std::exception& e) {
        release_collection();
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

// The message is written as text: a per-cent sign in it has no meaning.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_print_syslog(const char* message, bool traceback) {
    ZY_TRACE("ZY_print_syslog");
    if (!message) return 0;
    try {
        if (traceback)
            ERROR_note_traceback(zy::source_name(__FILE__), __LINE__, message);
        else
            ERROR_lprintf("%s", message);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sys_file", __LINE__, 3);
    }
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_UTIL__eliminate_ngc(int* count, zy_tag_t* tags) {
    ::zy::TraceScope zy_claim_("ZY_UTIL__eliminate_ngc", false);
    if (!count || !tags) return;
    OCC_eliminate_ngc(count, tags);
}
