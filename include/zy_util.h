/* Undo-mark helpers that wrap a modifying operation in an invisible undo
 * mark: set the mark before the operation, delete it after success, undo to
 * it when the operation failed.  Exported for the interface's own modules
 * and for user programs that follow the same pattern.
 *
 *   ZY_UNDO_mark_t mark = 0; int error = 0;
 *   ZY_UTIL__set_undo_mark("my operation", &mark);     (raises on failure)
 *   ... on success:  ZY_UTIL__delete_undo_mark(&mark, &error);
 *   ... on failure:  error = code; ZY_UTIL__undo_to_mark(&mark, &error);
 */
#ifndef ZY_UTIL_H
#define ZY_UTIL_H

#include "zy_types.h"

ZY_BEGIN_C

/* Sets an invisible mark named `name`.  Called from C, a failure to set the
 * mark leaves *mark at 0 (C callers cannot catch the host's error).  A null
 * `mark` sets no mark. */
void ZY_UTIL__set_undo_mark(const char *name, ZY_UNDO_mark_t *mark);
void ZY_UTIL__delete_undo_mark(ZY_UNDO_mark_t *mark, int *error);
void ZY_UTIL__undo_to_mark(ZY_UNDO_mark_t *mark, int *error);
/* The name of the routine holding `address`, or ""; the buffer is reused. */
const char *ZY_UTIL__ask_caller_name(const void *address);

ZY_END_C

#endif
