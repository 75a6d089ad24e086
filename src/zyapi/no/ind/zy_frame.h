// The call frame every export follows, written once.
//
//   ZY_API(cpe) int ZY_MOD_operation(zy_tag_t obj, double* out)
//   {
//       ZY_TRACE("ZY_MOD_operation");          // trace hooks around the call
//       ZY_CHECK_INIT();                         // 1105000 unless initialised
//       ZY_CHECK_ARG(out != NULL, 2);            // argument-position codes
//       ZY_TRY {
//           auto* o = zy::object_of_tag<Some>(obj);  // tag with class check
//           ...
//           return 0;
//       } ZY_CATCH;                              // host exception -> its code
//   }
//
// ZY_API(levels) marks an export and names the interface levels whose
// library carries it: c current, p previous, e earliest.  The export lists
// are generated from these markers, so the marker must start the line and
// the export's name must stand on the same line.
//
// Exports that depart from the frame say so with one of these words at
// their definition (they expand to nothing): ZY_NO_WRAPPER (no trace hooks),
// ZY_NO_INIT_CHECK, ZY_NO_HANDLER (no handler of the usual kind; the export
// still catches at its edge, since no exception may cross the C boundary),
// ZY_FIXED_CODE (returns a fixed code in place of the exception's).
// ZY_NO_FRAME: none of the frame at all (no trace hooks, no initialisation
// check, no handler of the usual kind).  Whatever its words, every export
// takes the thread claim and the C numeric locale: those without trace
// hooks with ZY_CLAIM as the first statement of their body.
//
// The earliest level.  The same sources run there (a run-time test, no
// second compilation): ZY_TRY opens a protected section, which registers
// with the host's error service (host/error/handler.h) after the
// initialisation and argument checks, and a scope guard cancels the
// registration on every normal way out of the section, early returns
// included.  ZY_CATCH is the section's failure path: the host drops the
// registration the failure came back through (it is never cancelled a
// second time) and keeps the code, which the export returns.  Nothing ever
// jumps into library code: "coming back through the buffer" is the C++
// catch, after every destructor has run.  The only jump goes into a user
// program's own buffer, from the edge of an unprotected call (EdgeJump,
// used by the numbered routines' frame, zy_legacy_frame.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <typeinfo>

#include "host/error/error.h"
#include "host/error/handler.h"
#include "host/mach/mach.h"
#include "host/om/om.h"
#include "host/text/number_locale.h"
#include "host/update/update.h"
#include "zy_core.h"
#include "zy_level.h"

#define ZY_API(levels) extern "C" __attribute__((visibility("default")))
#define ZY_INTERNAL extern "C" __attribute__((visibility("default")))

#define ZY_NO_WRAPPER
#define ZY_NO_INIT_CHECK
#define ZY_NO_HANDLER
#define ZY_FIXED_CODE
#define ZY_NO_FRAME

namespace zy {

// Code of the n-th argument (counting from 1) being invalid.
int arg_code(int position);

// Trace hooks as a scope: start on entry, end on every return.  The
// earliest level's frame has no trace hooks.  The hooks print nothing while
// checking is off, so the scope does not call them then: a call costs one
// test on the hot path.
//
// The scopes also count the interface's entries on the stack (`entries`,
// for the edge of the earliest level: only an export that no other export
// called may jump into a program's buffer).
//
// Tag events that the host raises while an export is on the stack are held
// (`held_events` of them) and reach the user's tag-event routines when the
// outermost export has finished: its objects are whole by then, and no
// routine can delete what the export still uses.  `held_floor` is where the
// events of the user code now running start (user code that the interface
// calls hears of its own calls' events, not of those of the export that
// called it; zy::UserCodeScope).
inline int entries = 0;
inline size_t held_events = 0;
inline size_t held_floor = 0;
// Gives the held events above the floor to the routines (set by zy_tag.cpp,
// which holds them).
inline void (*deliver_held_events)() noexcept = nullptr;
// The interface is single-threaded, like the host it stands for: one
// thread at a time is inside it.  The outermost export of a thread claims
// the interface for it (`occupant`, the thread's seat); the exports and
// user code it runs nest on that claim (the seat's `depth`, which user code
// does not reset).  Another thread entering meanwhile waits for the claim
// (yielding), then claims it itself.  Waiting, not refusing with a code:
// the claim is taken by the trace scope that every export has, whatever it
// returns (a code, a tag, a logical, a value, nothing) and whichever
// initialisation check it makes, so every export is covered by one rule
// that no export can get wrong, and a program that keeps to the rule never
// sees it.  The one cost: a callback must not wait for a thread of its own
// that calls the interface (that thread waits for the callback's export to
// return).
//
// The claim stays with its thread when the outermost export returns, so the
// next call of the same thread (the common case: programs call from one
// thread) enters with plain loads and stores and no locked instruction: the
// seat says "inside" (`busy`), then the thread checks that it still holds
// the claim.  A thread that wants the claim takes the occupant word over,
// makes every running thread of the process pass a full memory barrier (the
// kernel's process-wide barrier) and waits until the old holder's seat says
// "outside".  Of the two orders (holder marks itself inside, then reads the
// occupant; taker writes the occupant, barrier, reads the seat) one always
// sees the other's write, so the holder either is seen inside and waited
// for, or sees that it lost the claim and waits its turn.  Where the kernel
// offers no such barrier the claim is taken and given back with a
// compare-and-swap at every outermost export, as before (`sticky` false).
struct Seat {
    std::atomic<int> busy{0};  // 1 while the thread is inside the interface
    int depth = 0;             // exports (and claims) of the thread on its stack
};
// The calling thread's seat: static thread storage of the library, reached
// from the thread pointer and one offset (no call, no lookup).
__attribute__((tls_model("initial-exec"), visibility("hidden"))) inline thread_local Seat seat;
inline std::atomic<Seat*> occupant{nullptr};
// Set once while the library loads, before any export can run.
inline bool sticky = false;
// The waiting side (zy_frame.cpp): takes the claim for `me`.
void claim_contended(Seat* me) noexcept;

class ThreadClaim {
public:
    ThreadClaim() noexcept {
        Seat* me = &seat;
        if (me->depth > 0) {  // nested: the thread holds the claim
            ++me->depth;
            return;
        }
        if (sticky) {
            me->busy.store(1, std::memory_order_relaxed);
            std::atomic_signal_fence(std::memory_order_seq_cst);
            if (occupant.load(std::memory_order_relaxed) == me) {
                me->depth = 1;
                return;
            }
            me->busy.store(0, std::memory_order_release);
        }
        claim_contended(me);
        me->depth = 1;
    }
    ~ThreadClaim() {
        Seat* me = &seat;
        if (--me->depth == 0) {
            if (sticky)
                me->busy.store(0, std::memory_order_release);
            else
                occupant.store(nullptr, std::memory_order_release);
        }
    }
    ThreadClaim(const ThreadClaim&) = delete;
    ThreadClaim& operator=(const ThreadClaim&) = delete;

private:
    // Numbers read and written inside the interface follow the C locale's
    // rules, whatever the program's locale (host/text/number_locale.h).
    TEXT::CNumbers numbers_;
};

// The session is open (ZY_initialize has run and not been ended): the
// common answer of ZY_is_initialized, tested without a call.
inline bool session_open = false;
inline bool initialised_now() { return session_open || ZY_is_initialized(); }

// Claims of the calling thread now on its stack (0 outside every export).
inline int exports_running() noexcept { return seat.depth; }

// Work the host owes until something reads it (UPDATE_work_owed: tabular
// notes changed with automatic update on) is settled at the entry of the
// outermost export, before it reads anything, unless the export is one of
// those that read none of it (a note's structure, raw texts, its changes:
// a run of them costs one layout).  zy_frame.cpp.
void settle_owed_work(const char* export_name) noexcept;

class TraceScope {
public:
    explicit TraceScope(const char* name) : TraceScope(name, true) {}
    // A frame whose trace hooks are one of its words (`wanted`).
    TraceScope(const char* name, bool wanted)
        : on_(wanted && MACH__checking_level >= 1 && !at_level(Level::Earliest)) {
        ++entries;
        if (UPDATE_work_owed && entries == 1) settle_owed_work(name);
        if (on_) JAM_start_zy_call(name);
    }
    ~TraceScope() {
        if (on_) JAM_end_zy_call();
        if (--entries == 0 && held_events > held_floor && deliver_held_events) deliver_held_events();
    }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    ThreadClaim claim_;  // first: made before, ended after the rest
    bool on_;
};

// A protected section (see the note above).  At the current and previous
// levels it does nothing; at the earliest it registers with the host on
// entry and cancels on every normal way out.  Registering does not allocate.
class Section {
public:
    Section() : Section(true) {}
    // A section of a frame whose words may leave it out.
    explicit Section(bool wanted)
        : mark_(wanted && at_level(Level::Earliest) ? ERROR_set_handler(ERROR__default_handler, nullptr) : 0) {}
    ~Section() {
        if (mark_ != 0) ERROR_cancel_handler(mark_);
    }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
    // The failure path: the failure came back to this section.  The host
    // drops the registration and keeps `code`; the result is the host's
    // failure code.  Elsewhere `code` itself.
    int fail(int code) {
        if (mark_ == 0) return code;
        ERROR__return_through_handler(mark_, code);
        mark_ = 0;
        return ERROR_ask_failure_code();
    }

private:
    int mark_;
};

// The user code nesting the earliest level jumps within: the innermost
// registration when the interface last called user code (0: none, the
// program's own calls).  Only a registration made after it is the
// program's to receive a failure: a jump to an older one would cross the
// interface's frames below the user code.
int& user_code_floor();

// The edge of an unprotected call at the earliest level.  `take` runs in
// the catch: when the program's own registration is innermost (and was made
// in the current user code) and no other export is below this one on the
// stack, the host drops it and keeps the code, and the buffer is kept here.  `go` runs in the export's own frame once every C++
// scope of the call has closed, and jumps through the buffer by the
// registration's handler routine (written in C).  Elsewhere both do
// nothing, and the export returns its code or failure value.
struct EdgeJump {
    struct __jmp_buf_tag* buffer = nullptr;
    ERROR_handler_fn_t handler = nullptr;
    void take(int code);
    __attribute__((always_inline)) void go() const {
        if (buffer) handler(buffer);
    }
};

// The handler: turns a caught exception into its code (see the note above).
// At the earliest level the code is also the host's latest failure code.
int handle_exception(const std::exception& e, const char* file, int line, int level, bool note_handled = false);

// Source-file name reported by handlers: the file's base name.
constexpr const char* source_name(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/') base = p + 1;
    return base;
}

// Tag to object with a class check: null for NULL_TAG; a deleted tag and an
// object of the wrong class raise two distinct host errors.
TRX::OM::Object* checked_object_of_tag(tag_t tag, TRX::OM::ClassId cls, const char* class_name);
template <class T>
T* object_of_tag(tag_t tag) {
    if (tag == 0) return nullptr;
    return static_cast<T*>(checked_object_of_tag(tag, T::ThisClassId(), typeid(T).name()));
}

}  // namespace zy

#define ZY_TRACE(name) ::zy::TraceScope zy_trace_scope_(name)
// The frame of an export without trace hooks (ZY_NO_WRAPPER, ZY_NO_FRAME):
// the thread claim and the C numeric locale, as every export takes them,
// first thing in its body.  Nests on a claim the thread already holds.
#define ZY_CLAIM(name) ::zy::TraceScope zy_claim_(name, false)
#define ZY_CHECK_INIT()                                  \
    do {                                                 \
        if (!::zy::initialised_now()) return ZY_ERR_NOT_INITIALIZED; \
    } while (0)
#define ZY_CHECK_ARG(ok, position)                       \
    do {                                                 \
        if (!(ok)) return ::zy::arg_code(position);      \
    } while (0)
// The section lives from the registration to the end of the catch; the
// `if` only gives it that scope.
#define ZY_TRY if (::zy::Section zy_section_; true) try
#define ZY_CATCH_LEVEL(level)                                                                      \
    catch (const std::exception& zy_caught_) {                                                     \
        return zy_section_.fail(                                                                   \
            ::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, level));      \
    }
#define ZY_CATCH ZY_CATCH_LEVEL(3)
// A catch of its own after ZY_TRY (clean-ups of its own) takes the failure
// into the section first: `int code = ZY_SECTION_FAIL(zy::handle_exception(...));`
// gives the code the export returns.  Without it the section is cancelled
// when the catch ends, as on a normal way out.
#define ZY_SECTION_FAIL(code) zy_section_.fail(code)
