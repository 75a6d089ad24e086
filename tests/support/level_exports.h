// The interface library a test program is linked against (whichever level),
// found at run time, so one test source serves every level's program.
#pragma once
#include <dlfcn.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace zytest {

// The handle of the linked interface library.
inline void* interface_library() {
    static void* lib = [] {
        Dl_info info{};
        void* sym = dlsym(RTLD_DEFAULT, "ZY_is_initialized");
        if (!sym || !dladdr(sym, &info) || !info.dli_fname) return static_cast<void*>(nullptr);
        return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    }();
    return lib;
}

}  // namespace zytest

// Whether the interface library under test exports a name.
inline bool level_exports(const char* name) {
    void* lib = zytest::interface_library();
    return lib && dlsym(lib, name) != nullptr;
}

// Whether the library under test is the current level's (the earlier
// levels have no parts list written to a file).
inline bool at_current_level() { return level_exports("ZY_PLIST_list_to_file"); }

// Of `names`, those that the later levels' libraries (the current and the
// previous, beside the linked one) export, each as "library name"; a
// library that cannot be opened is named alone.  Empty when none does.
inline std::vector<std::string> later_levels_exporting(const std::vector<const char*>& names) {
    std::vector<std::string> found;
    Dl_info info{};
    void* sym = dlsym(RTLD_DEFAULT, "ZY_is_initialized");
    if (!sym || !dladdr(sym, &info) || !info.dli_fname) return {"no linked library"};
    std::string dir = info.dli_fname;
    dir = dir.substr(0, dir.rfind('/') + 1);
    for (const char* lib : {"libzyapi.so", "libzyapi_prev.so"}) {
        void* h = dlopen((dir + lib).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            found.push_back(lib);
            continue;
        }
        for (const char* name : names)
            if (dlsym(h, name)) found.push_back(std::string(lib) + " " + name);
        dlclose(h);
    }
    return found;
}
