/* The host's default error handler: returns control through a registered
 * jump buffer.  Written in C on purpose: it is the only place that jumps,
 * and nothing between it and the program's setjmp may have a destructor to
 * run (the interface calls it from an export's frame that holds no live
 * objects, only once every C++ scope of the call has closed). */
#include <setjmp.h>

void ERROR__default_handler(struct __jmp_buf_tag* buffer) __attribute__((noreturn));

void ERROR__default_handler(struct __jmp_buf_tag* buffer) { longjmp(buffer, 1); }
