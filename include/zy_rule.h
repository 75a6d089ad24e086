/* Design rules: rules, the functions that check them, rule checks, the
 * violations the checks record and the overrides put on violations.
 *
 * All four are objects of a part: saved and reopened with it, and undo takes
 * them back.  A rule is made in the work part (the first argument of
 * ZY_RULE_create_rule is unused); a function and an override in the part
 * their first argument names (NULL_TAG: the work part); a violation in its
 * rule's part.  Objects a violation lists must belong to its part.
 *
 * A rule function names its check by function name and library.  An empty
 * library (or "builtin") names a check function registered with the host.
 * Any other library is a file name without folders, looked for only in the
 * host's application folders (ZYHOST_APPLICATION_DIRS), as given and with
 * ".so" added: an absolute name, one with "..", one of 256 bytes or more, a
 * link that leads out of its folder, or a miss resolves to nothing, and
 * nothing is loaded.  The function is bound by name in that library.
 *
 * A check function (ZY_RULE_check_fn_t) gets the rule, the caller's data,
 * and hands back 0 with a count and an array of violation tags that is a
 * host block (ZY_allocate_memory) holding at least that many tags (NULL for
 * none), or a non-zero code.  ZY_RULE_check_rules resolves every rule's
 * function first (1525009 when one has none or it does not resolve, nothing
 * run), then calls each in order; a C++ exception out of a check becomes a
 * code; a negative count or an array that is no host block big enough for
 * its count is refused with 1525026 (it is not freed).  When every check
 * succeeded, the violations are added to their rules, stamped now, and all of
 * them handed out; otherwise nothing is added.
 *
 * Time stamps are seconds since 1970; a stamp set to 0 or less means now.
 * The "since" tests include equal stamps.
 *
 * Flags are one-byte bools.  Strings and arrays handed out are the caller's,
 * released with ZY_free.
 *
 * Codes: 1525026 a NULL string or NULL_TAG function given to a setter, a
 * NULL_TAG where an object is required, a bad check result; 1525009 an
 * unresolved function, an object of another part; 580014 a tag of a
 * design-rule object of another class; the object model's 3525001 for a tag
 * without an object; 1105004 and following: a NULL out-pointer at that
 * position. */
#ifndef ZY_RULE_H
#define ZY_RULE_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* The type of a check function. */
typedef int (*ZY_RULE_check_fn_t)(zy_tag_t rule, void *data, int *num_violations, zy_tag_t **violations);

/* Checks. */
int ZY_RULE_check_rules(int num_rules, zy_tag_t *rules, void *data, int *num_violations,
                                        zy_tag_t **violations);
int ZY_RULE_check_rule(zy_tag_t rule, void *data, int *num_violations, zy_tag_t **violations);

/* Rules. */
int ZY_RULE_create_rule(zy_tag_t first, const char *name, const char *description,
                                        const char *application, zy_tag_t check_function, zy_tag_t *rule);
int ZY_RULE_ask_rule_name(zy_tag_t rule, char **name);
int ZY_RULE_ask_rule_description(zy_tag_t rule, char **description);
int ZY_RULE_ask_rule_application(zy_tag_t rule, char **application);
int ZY_RULE_set_rule_name(zy_tag_t rule, const char *name);
int ZY_RULE_set_rule_description(zy_tag_t rule, const char *description);
int ZY_RULE_set_rule_application(zy_tag_t rule, const char *application);
int ZY_RULE_ask_rule_check_function(zy_tag_t rule, zy_tag_t *function);
int ZY_RULE_set_rule_check_function(zy_tag_t rule, zy_tag_t function);
int ZY_RULE_add_rule_violations(zy_tag_t rule, int num_violations, zy_tag_t *violations);
int ZY_RULE_set_rule_violations(zy_tag_t rule, int num_violations, zy_tag_t *violations);
/* NULL and a count of 0 when the rule has none. */
int ZY_RULE_ask_rule_vios(zy_tag_t rule, int *num_violations, zy_tag_t **violations);
/* The array has room for all of the rule's violations (also when none
 * match); the count says how many are stamped at or after `since`. */
int ZY_RULE_ask_rule_vios_since(zy_tag_t rule, int since, int *num_violations,
                                                zy_tag_t **violations);

/* Rule functions. */
int ZY_RULE_create_function(zy_tag_t object, const char *function_name, const char *library,
                                            zy_tag_t *function);
int ZY_RULE_ask_function_name(zy_tag_t function, char **function_name);
int ZY_RULE_ask_function_library(zy_tag_t function, char **library);
/* NULL sets an empty name or library. */
int ZY_RULE_set_function_name(zy_tag_t function, const char *function_name);
int ZY_RULE_set_function_library(zy_tag_t function, const char *library);
/* The check's entry point (a ZY_RULE_check_fn_t), NULL when it does not
 * resolve. */
int ZY_RULE_resolve_function(zy_tag_t function, void **entry);
/* The rules that use the function (an array also for none). */
int ZY_RULE_ask_function_rules(zy_tag_t function, int *num_rules, zy_tag_t **rules);

/* Violations. */
int ZY_RULE_create_violation(zy_tag_t rule, const char *short_desc, const char *long_desc,
                                             unsigned num_objects, const zy_tag_t *objects, int time_stamp,
                                             zy_tag_t *violation);
/* The rule's violation that lists `object` gets the descriptions and
 * objects and is stamped now; else a new one is made listing `object` and
 * the objects. */
int ZY_RULE_create_or_update_vio(zy_tag_t object, zy_tag_t rule, const char *short_desc,
                                                 const char *long_desc, int num_objects, zy_tag_t *objects,
                                                 zy_tag_t *violation);
/* NULL_TAG when none. */
int ZY_RULE_find_vio_by_obj_rule(zy_tag_t object, zy_tag_t rule, zy_tag_t *violation);
int ZY_RULE_delete_vio_by_obj_rule(zy_tag_t object, zy_tag_t rule);
/* NULL and a count of 0 when none. */
int ZY_RULE_ask_object_violations(zy_tag_t object, int *num_violations, zy_tag_t **violations);
int ZY_RULE_ask_vio_short_desc(zy_tag_t violation, char **short_desc);
int ZY_RULE_set_vio_short_desc(zy_tag_t violation, const char *short_desc);
int ZY_RULE_ask_vio_long_desc(zy_tag_t violation, char **long_desc);
int ZY_RULE_set_vio_long_desc(zy_tag_t violation, const char *long_desc);
int ZY_RULE_add_violation_objects(zy_tag_t violation, int num_objects, zy_tag_t *objects);
int ZY_RULE_set_vio_objects(zy_tag_t violation, int num_objects, zy_tag_t *objects);
/* A copy (NULL when none), released with ZY_free. */
int ZY_RULE_ask_vio_objects(zy_tag_t violation, int *num_objects, zy_tag_t **objects);
int ZY_RULE_ask_vio_override(zy_tag_t violation, zy_tag_t *override_tag);
/* NULL_TAG removes the override. */
int ZY_RULE_set_vio_override(zy_tag_t violation, zy_tag_t override_tag);
/* No trace hooks; false before initialisation or on a failure. */
bool ZY_RULE_is_violation_overridden(zy_tag_t violation);
int ZY_RULE_ask_vio_time_stamp(zy_tag_t violation, int *time_stamp);
int ZY_RULE_set_vio_time_stamp(zy_tag_t violation, int time_stamp);
/* No trace hooks; false before initialisation or on a failure. */
bool ZY_RULE_is_violation_since(zy_tag_t violation, int since);
int ZY_RULE_ask_vio_rule(zy_tag_t violation, zy_tag_t *rule);

/* Overrides. */
int ZY_RULE_create_override(zy_tag_t object, const char *user, const char *reason, int time_stamp,
                                            zy_tag_t *override_tag);
int ZY_RULE_ask_override_user(zy_tag_t override_tag, char **user);
int ZY_RULE_set_override_user(zy_tag_t override_tag, const char *user);
int ZY_RULE_ask_override_reason(zy_tag_t override_tag, char **reason);
int ZY_RULE_set_override_reason(zy_tag_t override_tag, const char *reason);
int ZY_RULE_ask_override_time_stamp(zy_tag_t override_tag, int *time_stamp);
int ZY_RULE_set_override_time_stamp(zy_tag_t override_tag, int time_stamp);
/* The violations that use the override (an array also for none). */
int ZY_RULE_ask_override_violations(zy_tag_t override_tag, int *num_violations,
                                                    zy_tag_t **violations);

ZY_END_C

#endif
