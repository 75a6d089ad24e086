// Whether the interface library under test exports a name: opens the
// library file the test was linked against and looks the name up.
#pragma once
#include <dlfcn.h>

inline bool level_exports(const char* name) {
    static void* lib = dlopen(ZY_LIBRARY_PATH, RTLD_NOW);
    return lib && dlsym(lib, name) != nullptr;
}
