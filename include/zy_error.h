/* A program's own error handler (earliest interface level only).
 *
 * A program that wants the failures of its calls back through a jump buffer
 * registers one:
 *
 *     jmp_buf buffer;
 *     volatile int mark = -1;
 *     if (setjmp(buffer) == 0) {
 *         mark = ZY_ERROR_set_handler(buffer);   // -1: nothing registered
 *         ... calls ...
 *         ZY_ERROR_cancel_handler(mark);         // before this function returns
 *     } else {
 *         int code = ZY_ERROR_ask_failure_code(); // the registration is gone
 *     }
 *
 * A failure comes back through the buffer when it happens in an export
 * without a protected section of its own while the program's registration
 * is the innermost one.  Protected exports return their failures as
 * results, and leave the registration in place.  A registration must be
 * cancelled before the function that holds the buffer returns. */
#ifndef ZY_ERROR_H
#define ZY_ERROR_H

#include <setjmp.h>

#include "zy_types.h"

ZY_BEGIN_C

/* Registers `buffer` as the innermost handler.  Returns its mark, or -1 when
 * the buffer is null or the interface is not initialised (nothing is
 * registered then). */
int ZY_ERROR_set_handler(jmp_buf buffer);

/* Removes the registration of `mark`.  Does nothing for -1, for a mark that
 * is not registered (unknown, cancelled, or consumed by a failure that came
 * back through it), or while the interface is not initialised. */
void ZY_ERROR_cancel_handler(int mark);

/* The code of the failure that came back through a buffer; 1105000 when the
 * interface is not initialised. */
int ZY_ERROR_ask_failure_code(void);

ZY_END_C

#endif
