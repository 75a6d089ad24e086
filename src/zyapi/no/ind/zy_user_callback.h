// Calling user routines from host events: the interface's environment
// around each call, and the user's exceptions stopped at the interface.
#pragma once
#include <exception>

#include "host/error/error.h"
#include "host/rtenv/rtenv.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"

namespace zy {

// Calls `call()` inside the interface's run-time environment, its own calls
// into the interface outermost again (zy::UserCodeScope).  Returns false
// when it threw: the exception is reported (level 3) and noted with `note`
// (a line of the log) against the given source file and line, and goes no
// further.
template <class Call>
bool call_user_routine(Call&& call, const char* file, int line, const char* note) {
    int previous = RTENV_set_qvopen_env();
    bool ok = true;
    try {
        UserCodeScope user_code;
        call();
    } catch (const std::exception& e) {
        handle_exception(e, file, line, 3);
        ERROR_note(file, line, "%s\n", note);
        ok = false;
    } catch (...) {
        ERROR_note(file, line, "%s\n", note);
        ok = false;
    }
    RTENV_set_env(previous);
    return ok;
}

}  // namespace zy
