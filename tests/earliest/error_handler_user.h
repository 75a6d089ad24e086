/* The user program's side of the error-handler tests, written in C as a
 * program of the earliest level would be: each function registers its own
 * jump buffer, makes its calls, and cancels on the normal way out. */
#ifndef ERROR_HANDLER_USER_H
#define ERROR_HANDLER_USER_H

#include "zy_types.h"

ZY_BEGIN_C

typedef struct {
    int mark;     /* what ZY_ERROR_set_handler gave */
    int jumped;   /* 1: control came back through the buffer */
    int code;     /* after a jump: ZY_ERROR_ask_failure_code() */
    int calls;    /* calls that returned normally */
    int results[2];
    zy_tag_t tag; /* a tag result */
} user_outcome_s;

/* Called between the calls and the cancel, with `data` (may be null). */
typedef void (*user_hook_fn_t)(void *data);

/* ZY_PART_is_loaded(name) under the program's registration. */
void user_is_loaded(const char *name, user_outcome_s *out, user_hook_fn_t hook, void *data);
/* ZY_PART_ask_nth_part(index) under the program's registration. */
void user_ask_nth_part(int index, user_outcome_s *out);
/* ZY_OBJ_is_displayable(object) twice under the program's registration. */
void user_is_displayable_twice(zy_tag_t object, user_outcome_s *out, user_hook_fn_t hook, void *data);
/* ZY_PART_open(file) under the program's registration. */
void user_open(const char *file, user_outcome_s *out);

/* Part-event routines.  `data` is a user_callback_s. */
typedef struct {
    const char *name;        /* for ZY_PART_is_loaded */
    int register_own;        /* 1: the routine registers a buffer of its own */
    int leave_registered;    /* 1: ...and returns without cancelling it */
    user_outcome_s outcome;  /* what the routine saw */
} user_callback_s;
void user_callback(int reason, const zy_tag_t *part, void *data);

ZY_END_C

#endif
