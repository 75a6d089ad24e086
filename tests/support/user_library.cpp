// A user library for the loader tests, loaded by file name.  It links to no
// interface library: what it calls of the interface it is handed.
//
// Its legacy-language entry "zyusr" takes (count, arguments) with
// arguments[0] a command:
//   "return", int* code          returns *code
//   "nested", trel, program, int* out
//                                calls trel(program, 0, null) (a nested
//                                legacy program), writes its result to *out
//                                and returns 0
//   "throw"                      throws a std::runtime_error
#include <cstring>
#include <stdexcept>
#include <string>

#include "zy_callback.h"
#include "zy_forgeo.h"
#include "zy_qvmgr.h"

namespace {
int calls = 0;
zy_tag_t last_tag = 0;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void user_library_part_routine(int, const zy_tag_t* part, void*) {
    ++calls;
    last_tag = part ? *part : 0;
}

__attribute__((visibility("default"))) int user_library_calls(void) { return calls; }
// A method of a class of user-defined objects (the delete method's arguments).
__attribute__((visibility("default"))) int user_library_udo_method(zy_tag_t, void*) { return ++calls; }
__attribute__((visibility("default"))) zy_tag_t user_library_last_tag(void) { return last_tag; }

typedef int (*add_fn_t)(int, ZY_callback_fn_t, void*, ZY_registered_fn_p_t*);
// Registers this library's own routine for a reason through `add`.
__attribute__((visibility("default"))) int user_library_register(add_fn_t add, int reason,
                                                                 ZY_registered_fn_p_t* handle) {
    calls = 0;
    return add(reason, user_library_part_routine, nullptr, handle);
}

// A naming routine of new part numbers: "LIB-" and the count of its calls.
__attribute__((visibility("default"))) int user_library_part_number(ZY_QVMGR_new_part_no_p_t record) {
    ++calls;
    std::string number = "LIB-" + std::to_string(calls);
    if (!record || record->capacity <= static_cast<int>(number.size())) return 1;
    std::memcpy(record->part_number, number.c_str(), number.size() + 1);
    return 0;
}

// The routines of a foreign surface: the plane z = 0 over the record's box.
__attribute__((visibility("default"))) int32_t user_library_forsurf_setup(char*, int32_t, int32_t*, int32_t, double*,
                                                                          int32_t, double*) {
    return 0;
}
__attribute__((visibility("default"))) void user_library_forsurf_range(int32_t*, double*, double*, double*,
                                                                       int32_t* status) {
    *status = 0;
}
__attribute__((visibility("default"))) int32_t user_library_forsurf_eval(int32_t*, double*, double*, double u,
                                                                         double v, int32_t, int32_t, int32_t,
                                                                         double* point) {
    point[0] = u;
    point[1] = v;
    point[2] = 0;
    return 0;
}

#ifndef ZY_USERLIB_PLAIN
typedef int (*trel_fn_t)(const char*, int, void**);
__attribute__((visibility("default"))) int zyusr(int count, void** arguments) {
    if (count < 1 || !arguments || !arguments[0]) return -1;
    const char* command = static_cast<const char*>(arguments[0]);
    if (std::strcmp(command, "return") == 0 && count >= 2) return *static_cast<int*>(arguments[1]);
    if (std::strcmp(command, "nested") == 0 && count >= 4) {
        auto trel = reinterpret_cast<trel_fn_t>(arguments[1]);
        *static_cast<int*>(arguments[3]) = trel(static_cast<const char*>(arguments[2]), 0, nullptr);
        return 0;
    }
    if (std::strcmp(command, "throw") == 0) throw std::runtime_error("thrown by a legacy program");
    return -2;
}
#endif
}
