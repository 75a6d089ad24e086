// The pattern of the scenario exports that change the session: a visible
// undo mark with the operation's label around the host's operation.
#pragma once
#include <exception>

#include "host/undo/undo.h"
#include "zy_frame.h"

namespace zy {
namespace sf {

// Sets the mark (the host writes its status), runs `op(status)`, deletes the
// mark and returns the status.  A status that is not 0, and a host exception
// (reported against `source`), roll back to the mark first; the result of an
// exception is its code, or `exception_result` when that is not 0.  A mark
// that cannot be set is the result at once: nothing runs unprotected.
template <class Op>
int run_under_mark(const char* label, const char* source, int exception_result, Op&& op) {
    int mark = 0;
    auto roll_back = [&mark] {
        if (mark == 0) return;
        UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
        mark = 0;
    };
    ZY_TRY {
        int status = 0;
        mark = UNDO_QV_set_mark(1, label, &status);
        if (status != 0) {
            if (mark != 0) UNDO_QV_delete_mark(mark, nullptr);
            return status;
        }
        op(status);
        if (status != 0) roll_back();
        if (mark != 0) UNDO_QV_delete_mark(mark, nullptr);
        return status;
    }
    catch (const std::exception& e) {
        int code = ZY_SECTION_FAIL(::zy::handle_exception(e, source, __LINE__, 3));
        roll_back();
        return exception_result != 0 ? exception_result : code;
    }
}

}  // namespace sf
}  // namespace zy
