// The numbered routines of the linked interface library, found by name at
// run time: the earliest level exports zyNNNN routines as zyNNNN_, so one
// test source serves every level.
//
//   auto zy4630 = ZY_LEGACY_ROUTINE(zy4630);
#pragma once
#include <dlfcn.h>

#include <string>

#include "level_exports.h"

namespace zytest {
inline void* legacy_routine(const char* name) {
    void* lib = interface_library();
    if (!lib) return nullptr;
    void* p = dlsym(lib, name);
    return p ? p : dlsym(lib, (std::string(name) + "_").c_str());
}
// True for the earliest level's library (its zyNNNN routines carry an underscore).
inline bool underscored_names() { return level_exports("zy4630_"); }
}  // namespace zytest

#define ZY_LEGACY_ROUTINE(name) reinterpret_cast<decltype(&::name)>(::zytest::legacy_routine(#name))
