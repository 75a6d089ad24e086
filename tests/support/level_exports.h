// The interface library a test program is linked against (whichever level),
// found at run time, so one test source serves every level's program.
#pragma once
#include <dlfcn.h>

#include <string>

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
