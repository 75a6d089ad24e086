// The undo mark and handler of the numbered routines that make a body from
// another (zy6509, zy6511): the work runs under a mark of the interface,
// deleted at the end of a normal run whatever the status; a host failure
// rolls back to the mark, prints "<routine> failed error <code>" to the
// host log, and leaves its code in the last solid-operation status.
#pragma once
#include <exception>

#include "host/feat/boolean.h"
#include "zw6500.h"
#include "zy_undo_helpers.h"

namespace zw6509 {

// Runs `work` under the mark `mark_name`; `failed` undoes the outputs.
template <class Work, class Failed>
void under_mark(const char* routine, const char* mark_name, Work&& work, Failed&& failed) {
    ZY_UNDO_mark_t mark = 0;
    zy::set_undo_mark(mark_name, &mark);
    try {
        work();
    } catch (const std::exception& e) {
        int code = zw6500::code_of(e);
        zy::undo_to_mark(&mark, &code);
        ERROR_lprintf("%s failed error %d\n", routine, code);
        SOLID_set_last_status(code);
        failed();
        return;
    }
    int error = 0;
    zy::delete_undo_mark(&mark, &error);
}

}  // namespace zw6509
