/* The user program's side of the error-handler tests (see the header).
 * Every variable that changes between setjmp and a return through the
 * buffer is volatile. */
#include "error_handler_user.h"

#include <setjmp.h>
#include <stdbool.h>
#include <string.h>

#include "zy_core.h"
#include "zy_error.h"
#include "zy_obj.h"
#include "zy_part.h"

/* The load status's members (this level has no ZY_PART_free_load_status). */
static void free_load_status(ZY_PART_load_status_s *status) {
    if (status->file_names) ZY_free_string_array(status->n_parts, status->file_names);
    if (status->statuses) ZY_free(status->statuses);
}

static void start(user_outcome_s *out) {
    memset(out, 0, sizeof *out);
    out->mark = -1;
}

void user_is_loaded(const char *name, user_outcome_s *out, user_hook_fn_t hook, void *data) {
    jmp_buf buffer;
    volatile int mark = -1;
    start(out);
    if (setjmp(buffer) == 0) {
        mark = ZY_ERROR_set_handler(buffer);
        out->mark = mark;
        out->results[0] = ZY_PART_is_loaded(name);
        out->calls++;
        if (hook) hook(data);
        ZY_ERROR_cancel_handler(mark);
    } else {
        out->jumped = 1;
        out->code = ZY_ERROR_ask_failure_code();
    }
}

void user_ask_nth_part(int index, user_outcome_s *out) {
    jmp_buf buffer;
    volatile int mark = -1;
    start(out);
    if (setjmp(buffer) == 0) {
        mark = ZY_ERROR_set_handler(buffer);
        out->mark = mark;
        out->tag = ZY_PART_ask_nth_part(index);
        out->calls++;
        ZY_ERROR_cancel_handler(mark);
    } else {
        out->jumped = 1;
        out->code = ZY_ERROR_ask_failure_code();
    }
}

void user_is_displayable_twice(zy_tag_t object, user_outcome_s *out, user_hook_fn_t hook, void *data) {
    jmp_buf buffer;
    volatile int mark = -1;
    start(out);
    if (setjmp(buffer) == 0) {
        bool shown = false;
        mark = ZY_ERROR_set_handler(buffer);
        out->mark = mark;
        out->results[0] = ZY_OBJ_is_displayable(object, &shown);
        out->calls++;
        if (hook) hook(data);
        out->results[1] = ZY_OBJ_is_displayable(object, &shown);
        out->calls++;
        ZY_ERROR_cancel_handler(mark);
    } else {
        out->jumped = 1;
        out->code = ZY_ERROR_ask_failure_code();
    }
}

void user_open(const char *file, user_outcome_s *out) {
    jmp_buf buffer;
    volatile int mark = -1;
    start(out);
    if (setjmp(buffer) == 0) {
        ZY_PART_load_status_s status;
        zy_tag_t part = NULL_TAG;
        memset(&status, 0, sizeof status);
        mark = ZY_ERROR_set_handler(buffer);
        out->mark = mark;
        out->results[0] = ZY_PART_open(file, &part, &status);
        out->tag = part;
        out->calls++;
        free_load_status(&status);
        ZY_ERROR_cancel_handler(mark);
    } else {
        out->jumped = 1;
        out->code = ZY_ERROR_ask_failure_code();
    }
}

void user_callback(int reason, const zy_tag_t *part, void *data) {
    user_callback_s *c = (user_callback_s *)data;
    jmp_buf buffer;
    volatile int mark = -1;
    (void)reason;
    (void)part;
    start(&c->outcome);
    if (!c->register_own) {
        c->outcome.results[0] = ZY_PART_is_loaded(c->name);
        c->outcome.calls++;
        return;
    }
    if (setjmp(buffer) == 0) {
        mark = ZY_ERROR_set_handler(buffer);
        c->outcome.mark = mark;
        c->outcome.results[0] = ZY_PART_is_loaded(c->name);
        c->outcome.calls++;
        if (!c->leave_registered) ZY_ERROR_cancel_handler(mark);
    } else {
        c->outcome.jumped = 1;
        c->outcome.code = ZY_ERROR_ask_failure_code();
    }
}
