// The host's error handlers: jump buffers registered by programs and the
// interface's protected sections, innermost last.
//
// Host failures are C++ exceptions (TRX::Error::Exception).  A registration
// decides where a failure returns to:
//   - a protected section of the interface registers without a buffer; its
//     failure returns through its own C++ catch, after every destructor
//     between the failure and the section has run, and the section then has
//     the host drop the registration (ERROR__return_through_handler);
//   - a user program registers a buffer of its own (filled by setjmp); the
//     interface hands a failure to it only at the outermost edge of an
//     unprotected call, once every C++ scope of the call is closed, by
//     calling the registration's handler routine with the buffer.
//     ERROR__default_handler, the only routine there is, is written in C and
//     jumps (longjmp(buffer, 1)).
//
// Marks start at 1 and are never -1, 0 or reused within a process, so a
// later registration always has a greater mark.  Registering does not
// allocate (up to kHandlersReserved registrations at once).
#pragma once
#include <setjmp.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// The handler routine of a registration: returns control through `buffer`.
typedef void (*ERROR_handler_fn_t)(struct __jmp_buf_tag* buffer);

// Registers `buffer` (null: a protected section of the interface) as the
// innermost handler; returns its mark.
int ERROR_set_handler(ERROR_handler_fn_t handler, struct __jmp_buf_tag* buffer);
// Removes the registration of `mark`; an unknown, cancelled or consumed mark
// does nothing (and is counted for the tests).
void ERROR_cancel_handler(int mark);
// The code of the latest failure taken (0 before any).
int ERROR_ask_failure_code(void);
// Returns control through the buffer: longjmp(buffer, 1).  Never returns.
void ERROR__default_handler(struct __jmp_buf_tag* buffer) __attribute__((noreturn));
// The failure just taken has been dealt with.
void ERROR_acknowledge_handled(void);

// A failure came back to the registration of `mark`: that registration and
// any inner one (whose frames the failure left) are dropped, not cancelled,
// and `code` becomes the failure code.
void ERROR__return_through_handler(int mark, int code);
// Notes `code` as the latest failure (a failure caught where no
// registration of its own was made).
void ERROR__note_failure_code(int code);
// The innermost registration: its mark (0 when there is none), and through
// the pointers its buffer (null for a section) and handler routine.
int ERROR__ask_innermost_handler(struct __jmp_buf_tag** buffer, ERROR_handler_fn_t* handler);
// Drops every registration made after `mark` (marks greater than it).
// Returns how many were dropped.
int ERROR__drop_handlers_after(int mark);

// Passes the failure just taken on to the next outer handler: raises it
// again as a host exception with the same code (for C++ callers).
void ERROR_reraise(void) __attribute__((noreturn));

#ifdef __cplusplus
}  // extern "C"

// Registrations kept without allocating: deeper nesting than this still
// works, but allocates.
constexpr size_t kHandlersReserved = 64;
#endif
