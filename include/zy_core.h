/* Life cycle of the interface, failure messages and memory handed to callers. */
#ifndef ZY_CORE_H
#define ZY_CORE_H

#include "zy_types.h"

ZY_BEGIN_C

/* Threads.  The interface is single-threaded, like the host it stands for:
 * one thread at a time is inside it.  The outermost call of a thread (with
 * the callbacks it runs and their calls) holds the interface until it
 * returns; a call from another thread meanwhile waits until then.  So calls
 * from several threads are carried out one after another, never at once; a
 * callback must not wait for a thread of its own that calls the interface
 * (that thread waits for the callback's call to return: a deadlock).
 *
 * Opens the interface.  Calls nest: each ZY_initialize needs one
 * ZY_terminate, and only the last terminate closes the session.  An external
 * program that initialises again after the closing terminate gets 1105002. */
int ZY_initialize(void);
/* ZY_initialize, then binds the facet body operations (current level only). */
int ZY_initialize_dm(void);
/* Closes one level of nesting; the terminate that reaches zero closes the
 * session and writes the retiring-function report.  A terminate that would
 * close the session from a callback while an export runs (a rule check, a
 * routing command) is refused with 1105001 and closes nothing. */
int ZY_terminate(void);
/* 1 when exports may be called, else 0. */
int ZY_is_initialized(void);
/* Keeps the session up when the closing ZY_terminate runs. */
void ZY__set_custom_app_open(void);
/* Ends the process through the host; does not return. */
void ZY_sys_exit(void);

/* Entry points of the host: the external-program and journal start-ups. */
int SYS_init_extzyapi(void);
int SYS_init_zyapi_run_journal(void);

/* Trace hooks around every wrapped export (not in the earliest level's library). */
void JAM_start_zy_call(const char *name);
void JAM_end_zy_call(void);

/* Writes the text of `code` into `message` (the caller's 133 characters: at
 * most 132 of text and the terminator).  Returns 0 when a text was found (or
 * the code is negative, a file code), 1 when the code has no text. */
int ZY_get_fail_message(int code, char message[133]);

/* Memory handed to callers.  Every block an export hands out, and every block
 * these functions return, belongs to the caller and is released with ZY_free.
 * A null status pointer gives null. */
void *ZY_allocate_memory(unsigned int nbytes, int *status);
/* Resizes a block; size 0 frees it and gives null. */
void *ZY_reallocate_memory(void *block, unsigned int nbytes, int *status);
/* Releases a block handed out by the interface; null is accepted. */
void ZY_free(void *block);
/* Releases the first n strings of the array, then the array itself. */
void ZY_free_string_array(int n, char **strings);

/* Legacy file-layer message: the text of a (negative) file code. */
void zq4599(int code, char message[133]);

ZY_END_C

#endif
