// The calling pattern of a retiring routine, near its start.
#pragma once
#include "zy_retiring.h"

namespace zy {
// The accounting mode once read (ZY_ask_retiring_flag), -1 until then: the
// routines' frames test it without a call.
inline int retiring_mode = -1;
// Reports one call of the routine `name` as the accounting mode asks: the
// total in mode 1, the name in mode 2, nothing in mode 0.
inline void note_retiring_call(const char* name) {
    switch (retiring_mode >= 0 ? retiring_mode : ZY_ask_retiring_flag()) {
        case 1: ZY_set_function_called(nullptr); break;
        case 2: ZY_set_function_called(name); break;
        default: break;
    }
}
}  // namespace zy
