// Exports whose name differs between interface levels by linkage: the
// current level exports them under their C++ (decorated) names, the earlier
// levels under their plain C names.
//
//   ZY_API(cpe) ZY_CXX_LINKAGE int ZY_MOD__helper() { ... }
//   ZY_PLAIN_ALIAS(int, ZY_MOD__helper, zy_mod_plain_helper, (), ())
//
// ZY_CXX_LINKAGE gives the definition C++ linkage; the export-list
// generator lists the decorated name at the current level and the plain one
// at the others.  ZY_PLAIN_ALIAS defines the plain C symbol, which calls
// the C++ function; the current level's export list leaves it local.
#pragma once

#define ZY_CXX_LINKAGE \
    int zy_cxx_linkage_marker_(); \
    extern "C++" __attribute__((visibility("default")))

#define ZY_PLAIN_ALIAS(ret, name, local, params, args)                                   \
    extern "C" __attribute__((visibility("default"))) ret local params __asm__(#name); \
    extern "C" ret local params { return name args; }
