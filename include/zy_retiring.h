/* Accounting of calls to routines kept only for compatibility.
 *
 * The environment variable VRAX_USING_RETIRING_FUNCTIONS chooses the report
 * that the closing ZY_terminate writes: "1" the total number of such calls,
 * "2" the number of calls per routine name; anything else none. */
#ifndef ZY_RETIRING_H
#define ZY_RETIRING_H

#include "zy_types.h"

ZY_BEGIN_C

/* The accounting mode: 0 none, 1 total, 2 per routine.  The first inquiry
 * reads the environment unless ZY_set_retiring_flag came first. */
int ZY_ask_retiring_flag(void);
/* Counts one call: null adds to the total, a name to that name's count. */
void ZY_set_function_called(const char *name);
/* Sets the mode (values other than 0, 1, 2 store 0); the environment is not
 * read afterwards.  Always 0; callable before ZY_initialize. */
int ZY_set_retiring_flag(int mode);

ZY_END_C

#endif
