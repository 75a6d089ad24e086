// The frame of the numbered routines (zqNNNN, zyNNNN), written once, and the
// edge of every routine without a handler of its own.
//
// Two call styles:
//   zq  C strings, inputs by value, outputs by address, an int status as
//       the result.
//   zy  every argument by address; behind the last explicit argument one
//       hidden length (zy_hidden_len_t, by value) per character argument, in
//       the order of the character arguments (a string array passes one, the
//       width of an element).  Nothing returned, or the few results the
//       routine's table gives; the status, where there is one, in an argument.
//
// A routine is its own logic in a body, with its frame told by four words:
//
//   ZY_API(cpe) int zq6560(char message[133])
//   {
//       ZY_LEGACY_RESULT(zq6560, traced, init_test, handler, not_retiring) {
//           if (!message) return zy::arg_code(1);
//           ...
//           return 0;                        // the status is the result
//       } ZY_LEGACY_END;
//   }
//
//   ZY_API(cpe) void zy4630(const int* selector, const char* name, char* value, int* status,
//                           zy_hidden_len_t name_len, zy_hidden_len_t value_len)
//   {
//       ZY_LEGACY_STATUS(zy4630, untraced, no_init_test, no_handler, not_retiring, status) {
//           ...
//           return 1;                        // the status goes into *status
//       } ZY_LEGACY_END;
//   }
//
// The four words, in this order:
//   traced | untraced            JAM_start_zy_call / JAM_end_zy_call with the
//                                routine's own name (none at the earliest level)
//   init_test | no_init_test     1105000 (or the failure value) unless the
//                                interface is initialised
//   handler | no_handler         handler: a host failure is reported against
//                                this file and line and its code becomes the
//                                outcome.  no_handler: see "The edge" below
//   not_retiring | retiring_first | retiring_after_test
//                                retiring accounting at the start, or after
//                                the initialisation test
//
// The outcome of a failure (the code of the initialisation test, or of a
// caught host failure) goes where the form puts it:
//   ZY_LEGACY_RESULT(name, t, i, h, r)            the result (body returns int)
//   ZY_LEGACY_STATUS(name, t, i, h, r, status)    *status (body returns the
//                                                 status); a null status: nothing
//                                                 done, the routine cannot report
//   ZY_LEGACY_VALUE(name, t, i, h, r, failure)    the body's own result type;
//                                                 `failure` is returned, logged
//   ZY_LEGACY_VOID(name, t, i, h, r)              nothing returned; logged
//
// The edge.  A routine without a handler lets a host failure go on only to
// library code: the frames count the interface's frames on the stack, and
// where an inner one has no handler the failure passes up to the frame that
// called it.  At the outermost frame it is caught, whatever the words say, so
// no exception reaches a C or Fortran caller: RESULT returns the code, STATUS
// writes it, VALUE and VOID log "Routine <name> failed with error <code>" and
// return their failure value.  Where the interface calls user code (a
// callback), zy::UserCodeScope makes the user code's own calls into the
// interface outermost again.
//
// At the earliest level a `handler` routine's body is a protected section
// (zy_frame.h), and the outermost edge of a `no_handler` routine hands its
// failure to the program's own registration when that is innermost: the
// form's wrapper jumps once every C++ scope of the routine has closed.
//
// Module functions that have no handler use the same forms with their
// export name (see zy_part_inquiry.cpp).  Strings: zy_legacy_text.h.
// Export names: at the earliest level a zyNNNN routine is exported as
// zyNNNN_ (the export-list generator adds the alias); ZY_PLAIN_NAME at the
// definition keeps the plain name there too.
#pragma once

#include <exception>
#include <stdexcept>
#include <utility>

#include "host/rtenv/rtenv.h"
#include "zy_frame.h"
#include "zy_legacy.h"
#include "zy_retiring_internal.h"

// Keeps a zyNNNN routine's plain name at the earliest level (read by the
// export-list generator; expands to nothing).
#define ZY_PLAIN_NAME

namespace zy {

// The interface's frames on the stack, counted by the numbered routines'
// frame and the edge.
class FrameCount {
public:
    FrameCount() { ++depth(); }
    ~FrameCount() { --depth(); }
    FrameCount(const FrameCount&) = delete;
    FrameCount& operator=(const FrameCount&) = delete;
    bool outermost() const { return depth() == 1; }
    static int& depth() { return frames_; }

private:
    static inline int frames_ = 0;
};

// Around a call into user code: the user code's calls into the interface are
// outermost again, so a failure in them never unwinds through user frames.
// At the earliest level the user code may register buffers of its own: only
// those receive its calls' failures (user_code_floor), and any it leaves
// registered when it returns are dropped, since their frames are gone.  Tag
// events its calls raise reach the routines when those calls finish.
class UserCodeScope {
public:
    UserCodeScope()
        : saved_(FrameCount::depth()),
          saved_entries_(entries),
          saved_floor_(user_code_floor()),
          saved_held_floor_(held_floor) {
        FrameCount::depth() = 0;
        entries = 0;
        held_floor = held_events;
        if (at_level(Level::Earliest)) user_code_floor() = ERROR__ask_innermost_handler(nullptr, nullptr);
    }
    ~UserCodeScope() {
        if (at_level(Level::Earliest)) ERROR__drop_handlers_after(user_code_floor());
        user_code_floor() = saved_floor_;
        entries = saved_entries_;
        held_floor = saved_held_floor_;
        FrameCount::depth() = saved_;
    }
    UserCodeScope(const UserCodeScope&) = delete;
    UserCodeScope& operator=(const UserCodeScope&) = delete;

private:
    int saved_;
    int saved_entries_;
    int saved_floor_;
    size_t saved_held_floor_;
    // User code reads and writes numbers in the program's own locale.
    TEXT::ProgramNumbers program_numbers_;
};

// Runs a routine of the user's (a reader, a filter, an evaluator the
// interface calls) in the interface's run-time environment, its own calls
// into the interface outermost; what it throws goes on to the caller.
template <class F>
auto run_user_code(F&& call) -> decltype(call()) {
    const int saved = RTENV_set_qvopen_env();
    struct Restore {
        int env;
        ~Restore() { RTENV_set_env(env); }
    } restore{saved};
    UserCodeScope user;
    return call();
}

namespace legacy {

enum Trace { traced, untraced };
enum InitTest { init_test, no_init_test };
enum Handler { handler, no_handler };
enum Retiring { not_retiring, retiring_first, retiring_after_test };

struct Frame {
    const char* name;
    const char* file;
    int line;
    Trace trace;
    InitTest init;
    Handler handling;
    Retiring retiring;
};

// Reports a caught failure and gives its code; `log_failure` adds the line
// "Routine <name> failed with error <code>" for forms that return no code.
int report(const Frame& f, const std::exception& e, bool log_failure);

// The frame around a body.  `fail(code)` makes the outcome of a failure;
// `log_failure` says whether that outcome carries no code of its own.
// At the earliest level a `handler` routine's body is a protected section,
// and retiring accounting precedes the initialisation test; the outermost
// edge of a `no_handler` routine hands a failure to the program's own
// registration through `jump` (see zy_frame.h), which the form's wrapper
// follows once this frame has closed.
template <class Body, class Fail>
auto run(const Frame& f, bool log_failure, EdgeJump& jump, Body&& body, Fail&& fail) -> decltype(body()) {
    // The trace scope first: it claims the interface for this thread
    // (zy_frame.h), before anything shared is touched.
    TraceScope trace(f.name, f.trace == traced);
    FrameCount count;
    bool earliest = at_level(Level::Earliest);
    if (f.retiring == retiring_first || (earliest && f.retiring == retiring_after_test)) note_retiring_call(f.name);
    if (f.init == init_test && !::zy::initialised_now()) return fail(ZY_ERR_NOT_INITIALIZED);
    if (!earliest && f.retiring == retiring_after_test) note_retiring_call(f.name);
    Section section(f.handling == handler);
    try {
        return body();
    } catch (const std::exception& e) {
        if (f.handling == no_handler && !count.outermost()) throw;
        int code = section.fail(report(f, e, log_failure));
        if (f.handling == no_handler) jump.take(code);
        return fail(code);
    } catch (...) {
        // Not even a standard exception: the host's severe failure.
        if (f.handling == no_handler && !count.outermost()) throw;
        int code = section.fail(report(f, std::runtime_error("unknown exception"), log_failure));
        if (f.handling == no_handler) jump.take(code);
        return fail(code);
    }
}

// The forms.  Always inlined into the routine, so that a jump of the edge
// leaves from the routine's own frame, which then holds no live object.
template <class Body>
__attribute__((always_inline)) inline int result(const Frame& f, Body&& body) {
    EdgeJump jump;
    int r = run(f, false, jump, std::forward<Body>(body), [](int code) { return code; });
    jump.go();
    return r;
}

// A result whose failures come back as `fail(code)` makes them (negated
// codes, for instance).
template <class Body, class Fail>
__attribute__((always_inline)) inline int mapped(const Frame& f, Body&& body, Fail&& fail) {
    EdgeJump jump;
    int r = run(f, false, jump, std::forward<Body>(body), std::forward<Fail>(fail));
    jump.go();
    return r;
}

template <class Body>
__attribute__((always_inline)) inline void status(const Frame& f, int* status, Body&& body) {
    if (!status) return;
    EdgeJump jump;
    int s = run(f, false, jump, std::forward<Body>(body), [](int code) { return code; });
    jump.go();
    *status = s;
}

template <class R, class Body>
__attribute__((always_inline)) inline R value(const Frame& f, R failure, Body&& body) {
    EdgeJump jump;
    R r = run(f, true, jump, [&]() -> R { return body(); }, [&](int) { return failure; });
    jump.go();
    return r;
}

template <class Body>
__attribute__((always_inline)) inline void nothing(const Frame& f, Body&& body) {
    EdgeJump jump;
    run(f, true, jump, std::forward<Body>(body), [](int) {});
    jump.go();
}

}  // namespace legacy
}  // namespace zy

#define ZY_LEGACY_FRAME_(name, trace, init, handling, retiring)                                          \
    ::zy::legacy::Frame {                                                                                \
        name, ::zy::source_name(__FILE__), __LINE__, ::zy::legacy::trace, ::zy::legacy::init,            \
            ::zy::legacy::handling, ::zy::legacy::retiring                                               \
    }
#define ZY_LEGACY_RESULT(name, trace, init, handling, retiring) \
    return ::zy::legacy::result(ZY_LEGACY_FRAME_(#name, trace, init, handling, retiring), [&]() -> int
#define ZY_LEGACY_STATUS(name, trace, init, handling, retiring, status_address)                            \
    ::zy::legacy::status(ZY_LEGACY_FRAME_(#name, trace, init, handling, retiring), status_address, \
                         [&]() -> int
#define ZY_LEGACY_VALUE(name, trace, init, handling, retiring, failure) \
    return ::zy::legacy::value(ZY_LEGACY_FRAME_(#name, trace, init, handling, retiring), failure, [&]()
#define ZY_LEGACY_VOID(name, trace, init, handling, retiring) \
    ::zy::legacy::nothing(ZY_LEGACY_FRAME_(#name, trace, init, handling, retiring), [&]() -> void
#define ZY_LEGACY_END )
