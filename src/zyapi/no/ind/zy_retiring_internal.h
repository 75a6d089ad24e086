// The calling pattern of a retiring routine, near its start.
#pragma once
#include "zy_retiring.h"

namespace zy {
// Reports one call of the routine `name` as the accounting mode asks: the
// total in mode 1, the name in mode 2, nothing in mode 0.
inline void note_retiring_call(const char* name) {
    switch (ZY_ask_retiring_flag()) {
        case 1: ZY_set_function_called(nullptr); break;
        case 2: ZY_set_function_called(name); break;
        default: break;
    }
}
}  // namespace zy
