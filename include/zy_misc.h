/* Environment variables, customer defaults and session facts. */
#ifndef ZY_MISC_H
#define ZY_MISC_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* The value of an environment variable, null when it is not set.  The value
 * is the host's: the caller does not free it.  Works without ZY_initialize. */
int ZY_translate_variable(const char *name, char **value);
/* Sets a variable for the host and for the programs it starts (null value:
 * unsets it).  Works without ZY_initialize. */
int ZY_set_variable(const char *name, const char *value);
/* A customer default: a new string, the caller's (ZY_free).  1 and null
 * when the host has no such default.  The number is passed to the host. */
int ZY_get_customer_default(const char *name, int number, char **value);
/* The host's release text: a new string, the caller's (ZY_free). */
int ZY_get_release(char **release);
int ZY_ask_application_module(int *application);
/* The system log's file name: a new string, the caller's (ZY_free). */
int ZY_ask_syslog_filename(char **name);
/* 1 inside the interactive host, 0 in an external program. */
void zy3192(int *inside);
int ZY_is_qvmanager_active(bool *active);
void ZY_MISC_set_program_name(const char *name);

ZY_END_C

#endif
