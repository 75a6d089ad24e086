// A library that must never be loaded on a rule's behalf (it lies outside
// the application folders): loading it sets ZYTEST_USER_LIBRARY_MARK.
#include <stdlib.h>

#include "zy_lx.h"

__attribute__((constructor)) static void leave_mark() { setenv("ZYTEST_USER_LIBRARY_MARK", "loaded", 1); }

extern "C" __attribute__((visibility("default"))) void lx_sum(ZY_LX_value_t*, int, ZY_LX_value_t* result) {
    ZY_LX_make_number(-1, result);
}
