// Running a piece of host work under an invisible undo mark of its own.
#pragma once

#include <type_traits>

#include "host/undo/undo.h"

// Runs `body` under an invisible mark: when it throws, nothing it began is
// left and the exception goes on; otherwise the mark goes and what the body
// returned is returned.
template <class F>
auto UNDO_run_under_invisible_mark(F&& body) -> decltype(body()) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, nullptr, &error);
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            if (mark) UNDO_QV_delete_mark(mark, nullptr);
        } else {
            auto result = body();
            if (mark) UNDO_QV_delete_mark(mark, nullptr);
            return result;
        }
    } catch (...) {
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
}

// Runs `body`, which returns 0 or a code, under a mark without name (of
// `visibility`; invisible by default): a code (or an exception) rolls back
// everything it began and is returned (goes on); 0 keeps its work.  The
// mark goes in every case.
template <class F>
int UNDO_run_all_or_nothing(F&& body, int visibility = 0) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(visibility, nullptr, &error);
    int code = 0;
    try {
        code = body();
    } catch (...) {
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
    if (mark) {
        if (code)
            UNDO_QV_roll_back_and_delete(mark);
        else
            UNDO_QV_delete_mark(mark, nullptr);
    }
    return code;
}
