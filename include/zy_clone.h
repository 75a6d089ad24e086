/* Cloning assemblies: one clone operation per process takes parts (single
 * parts or whole assemblies with their components), decides per part what is
 * done with it and under which new name, and writes the clone in one step,
 * or records the operation in a log file (a dry run) that a later operation
 * reads and performs.
 *
 *   ZY_CLONE_naming_failures_s failures;
 *   ZY_PART_load_status_s status;
 *   ZY_CLONE_name_rule_def_s rule = {ZY_CLONE_name_rule_prefix, NULL, "copy_"};
 *   ZY_CLONE_initialise(ZY_CLONE_clone_operation);
 *   ZY_CLONE_add_assembly("/data/asm.prt", &status);      ... release status
 *   ZY_CLONE_set_def_naming(ZY_CLONE_naming_rule);
 *   ZY_CLONE_init_naming_failures(&failures);
 *   ZY_CLONE_set_name_rule(&rule, &failures);
 *   ZY_CLONE_perform_clone(&failures);                     ... release failures
 *   ZY_CLONE_terminate();
 *
 * Actions (what performing does with a part):
 *   clone    the part is written to a new part file under its new name; the
 *            instances of cloned parents name the new file;
 *   retain   the part is not written; cloned parents keep naming its file;
 *   replace  the part is not written; cloned parents name the replacement
 *            part file given with the action (ZY_CLONE_set_action's text),
 *            which must exist;
 *   exclude  the part is not written; cloned parents leave out their
 *            instances of it.
 * Sources are never written, and a clone never overwrites a file: a new name
 * that names an existing file, or a symbolic link (even one whose file does
 * not exist), is a naming failure (720103).
 *
 * Naming techniques: user_name takes the name given with
 * ZY_CLONE_set_naming; naming_rule forms the name from the source's with the
 * operation's name rule.  A new name without a folder goes into the
 * operation's default directory (ZY_CLONE_set_def_directory), else beside its
 * source; a name without an extension gets ".prt".
 *
 * In managed mode (a PDM session) a managed part's clone is a managed part:
 * its new name is a managed name ("T2;A" or its encoded form; another name
 * is 720105), the rule works on the part number and keeps the revision, a
 * name whose part revision the store holds already is 720103, and the
 * store makes the clone (its part or revision, its file, its structure) and
 * records the operation's PDM name, description and item type for a part
 * it makes, and files it in the folder of the operation's PDM folder name.
 * No file is written into the store's folder by its path (720105).
 *
 * Strings handed out belong to the caller (ZY_free) unless said otherwise.
 * Codes: 3025001 to 3025006 below; host codes 720090 (parts could not be
 * loaded), 720091 (naming failures), 720100 (the log file cannot be written)
 * and the others listed with the functions. */
#ifndef ZY_CLONE_H
#define ZY_CLONE_H

#include <stdbool.h>

#include "zy_attr.h"
#include "zy_clone_crypt.h"
#include "zy_part.h"
#include "zy_types.h"

ZY_BEGIN_C

#define ZY_CLONE_ERR_NOT_INITIALISED 3025001  /* no clone operation */
#define ZY_CLONE_ERR_ITERATING 3025002        /* an iteration runs: no parts may be added */
#define ZY_CLONE_ERR_NO_SUCH_PART 3025003     /* the part is not in the operation */
#define ZY_CLONE_ERR_INITIALISED 3025004      /* an operation exists already */
#define ZY_CLONE_ERR_NOT_ITERATING 3025005    /* no iteration runs */
#define ZY_CLONE_ERR_DRYRUN_NO_LOG 3025006    /* a dry run without a log file */

/* Host codes the clone gives. */
#define ZY_CLONE_LOAD_FAILURE 720090       /* parts of the operation could not be loaded */
#define ZY_CLONE_NAMING_FAILURES 720091    /* the operation has naming failures: nothing was written */
#define ZY_CLONE_BAD_ACTION 720092         /* not an action, or a replacement that is no part file */
#define ZY_CLONE_BAD_NAMING 720093         /* not a naming technique, or no name for user naming */
#define ZY_CLONE_BAD_CLASS 720094          /* not an operation class */
#define ZY_CLONE_BAD_LOG_FILE 720095       /* not a clone log file (foreign, truncated, damaged) */
#define ZY_CLONE_BAD_XML_FILE 720096       /* not a selective-export file */
#define ZY_CLONE_BAD_NAME_RULE 720097      /* a name rule of an unknown type or without its text */
#define ZY_CLONE_NEWER_FILE 720098         /* the file was written by a newer version */
#define ZY_CLONE_CALLBACK_ABORT 720099     /* a notify callback asked to stop the operation */
#define ZY_CLONE_LOG_NOT_OPENED 720100     /* the log file cannot be written */
#define ZY_CLONE_NAME_DUPLICATE 720102     /* naming failure: a second part would get the same name */
#define ZY_CLONE_NAME_EXISTS 720103        /* naming failure: the new name names an existing file */
#define ZY_CLONE_NAME_MISSING 720104       /* naming failure: a cloned part has no new name */
#define ZY_CLONE_NAME_INVALID 720105       /* naming failure: the new name cannot name a part file */
#define ZY_CLONE_VALIDATION_FAILED 720106  /* a cloned part did not validate (abort option set) */
#define ZY_CLONE_CALLBACK_EXISTS 720107    /* a callback of that kind and name is registered */
#define ZY_CLONE_NO_CALLBACK 720108        /* no callback of that kind and name */

/* Operation classes.  All write clones the same way; in managed mode the
 * export class also warns of non-master parts with stale references. */
typedef enum ZY_CLONE_operation_class_e {
    ZY_CLONE_clone_operation = 0,
    ZY_CLONE_edit_operation = 1,
    ZY_CLONE_import_operation = 2,
    ZY_CLONE_export_operation = 3
} ZY_CLONE_operation_class_t;

typedef enum ZY_CLONE_action_e {
    ZY_CLONE_clone = 0,
    ZY_CLONE_retain = 1,
    ZY_CLONE_replace = 2,
    ZY_CLONE_exclude = 3
} ZY_CLONE_action_t;

typedef enum ZY_CLONE_naming_technique_e {
    ZY_CLONE_user_name = 0,
    ZY_CLONE_naming_rule = 1
} ZY_CLONE_naming_technique_t;

/* Kinds of name rule (ZY_CLONE_name_rule_def_s.type), applied to the
 * source's base name without its extension:
 *   prefix   new_string + name
 *   suffix   name + new_string
 *   replace  every base_string in the name becomes new_string (a name
 *            without base_string keeps its name, which then names its
 *            source: a naming failure). */
typedef enum ZY_CLONE_name_rule_type_e {
    ZY_CLONE_name_rule_prefix = 0,
    ZY_CLONE_name_rule_suffix = 1,
    ZY_CLONE_name_rule_replace = 2
} ZY_CLONE_name_rule_type_t;

/* The name rule's three words: the kind, the text replaced (replace only;
 * ignored otherwise) and the new text.  The host copies both strings. */
typedef struct ZY_CLONE_name_rule_def_s {
    int type;
    const char *base_string;
    const char *new_string;
} ZY_CLONE_name_rule_def_t;

/* Part families: whether a cloned member of a family keeps its family link
 * (a setting of the clone service that outlives operations).  The stand-in
 * host has no part families: the setting is kept and logged. */
typedef enum ZY_CLONE_family_treatment_e {
    ZY_CLONE_family_strip = 0,
    ZY_CLONE_family_keep = 1
} ZY_CLONE_family_treatment_t;

/* Part states (ZY_CLONE_ask_part_state). */
typedef enum ZY_CLONE_part_state_e {
    ZY_CLONE_part_state_default = 0,   /* nothing set for the part: the defaults hold */
    ZY_CLONE_part_state_specified = 1, /* its action or naming was set for it */
    ZY_CLONE_part_state_applied = 2    /* the defaults were applied to it */
} ZY_CLONE_part_state_t;

/* Naming failures of an operation, filled by the host.  When failure_count
 * is not 0 the caller releases ZY_free_string_array(failure_count,
 * first_names), ZY_free_string_array(failure_count, second_names) and
 * ZY_free(failure_codes).  first_names[i] is the part's name, second_names[i]
 * the new name that failed (empty when it has none). */
typedef struct ZY_CLONE_naming_failures_s {
    int failure_count;
    int *failure_codes;
    char **first_names;
    char **second_names;
} ZY_CLONE_naming_failures_t, *ZY_CLONE_naming_failures_p_t;

/* The first failure found in a log file: its code, the line of the file and
 * the number of the part entry (from 1; 0 for the file as a whole).  Holds
 * no memory. */
typedef struct ZY_CLONE_log_file_failure_s {
    int error_code;
    int line;
    int entry;
} ZY_CLONE_log_file_failure_t, *ZY_CLONE_log_file_failure_p_t;

/* Check-in and check-out data for the data manager (kept and logged; the
 * stand-in host has no data manager).  The host keeps its own copy. */
typedef struct ZY_CLONE_checkin_data_s {
    bool check_in;
    char comment[133];
} ZY_CLONE_checkin_data_t, *ZY_CLONE_checkin_data_p_t;
typedef struct ZY_CLONE_checkout_data_s {
    bool check_out;
    char comment[133];
} ZY_CLONE_checkout_data_t, *ZY_CLONE_checkout_data_p_t;

/* A node of a non-master copy list (related entries copied with a part). */
typedef struct ZY_CLONE_nm_copy_s {
    char *name;
    bool copy;
    struct ZY_CLONE_nm_copy_s *next;
} ZY_CLONE_nm_copy_t, *ZY_CLONE_nm_copy_p_t;

/* Validation of the clone, per operation (defaults) or per part:
 *   int_option   0 none; 1 every written part file is read back and its
 *                objects counted against its source's
 *   text_option  a title written before each validation note in the host log
 *   first_flag   also check that retained and replacement files exist
 *   second_flag  note passed validations in the host log too (else failures only)
 * and the abort option: a failed validation fails the perform (720106) and
 * removes what it wrote.  Records handed out are released with
 * ZY_CLONE_free_validation_options. */
typedef struct ZY_CLONE_validation_options_s {
    int int_option;
    char *text_option;
    bool first_flag;
    bool second_flag;
} ZY_CLONE_validation_options_t, *ZY_CLONE_validation_options_p_t;

/* Callbacks.  Notify callbacks run per part as performing writes it: kind
 * before_part (text: the source file, data: the new name as const char*) and
 * after_part (text: the new file, data: the source name); a callback that
 * returns ZY_CLONE_notify_abort stops the perform (720099), which removes
 * what it wrote.  Convert callbacks (kind convert_new_name) see each name a
 * name rule forms (input) and may set *output to a replacement allocated
 * with ZY_allocate_memory (the host frees it) and return
 * ZY_CLONE_convert_changed. */
typedef enum ZY_CLONE_notify_cb_e {
    ZY_CLONE_notify_before_part = 0,
    ZY_CLONE_notify_after_part = 1
} ZY_CLONE_notify_cb_t;
typedef enum ZY_CLONE_notify_response_e {
    ZY_CLONE_notify_continue = 0,
    ZY_CLONE_notify_abort = 1
} ZY_CLONE_notify_response_t;
typedef enum ZY_CLONE_convert_cb_e {
    ZY_CLONE_convert_new_name = 0
} ZY_CLONE_convert_cb_t;
typedef enum ZY_CLONE_convert_response_e {
    ZY_CLONE_convert_unchanged = 0,
    ZY_CLONE_convert_changed = 1
} ZY_CLONE_convert_response_t;
typedef int (*ZY_CLONE_notify_callback_t)(int kind, const char *text, const void *data);
typedef int (*ZY_CLONE_convert_callback_t)(int kind, const char *input, char **output);

/* Options of the log-file drivers. */
typedef struct ZY_CLONE_create_log_options_s {
    int default_action;
    int default_naming;
    ZY_CLONE_nm_copy_p_t nm_copy;                       /* may be NULL */
    ZY_CLONE_validation_options_p_t validation_options; /* may be NULL */
} ZY_CLONE_create_log_options_t;
typedef struct ZY_CLONE_execute_log_options_s {
    bool continue_on_load_failure; /* perform after 720090 or 641037 from reading the log */
    bool continue_on_720091;       /* perform after 720091 (naming failures) from reading the log */
} ZY_CLONE_execute_log_options_t;

/* --- The operation --------------------------------------------------------
 * Every function but initialise and terminate needs an operation (3025001).
 * Load-status records are reset first; when n_parts is not 0 the caller
 * releases them (ZY_PART_free_load_status).  Parts of an assembly that fail
 * to load with 641037 are reported as 720090, the assembly's own failure
 * (and those after it) as they are. */
int ZY_CLONE_initialise(int operation_class);
int ZY_CLONE_terminate(void);
int ZY_CLONE_ask_operation_class(int *operation_class);
int ZY_CLONE_add_part(const char *part_name);
int ZY_CLONE_add_assembly(const char *assembly_name, ZY_PART_load_status_s *load_status);
int ZY_CLONE_start_iteration(void);
/* *part_name: the caller's (ZY_free); NULL when the parts are exhausted,
 * which ends the iteration. */
int ZY_CLONE_iterate(char **part_name);
int ZY_CLONE_stop_iteration(void);
int ZY_CLONE_set_dryrun(int dryrun);
int ZY_CLONE_ask_dryrun(bool *dryrun);
/* The log file that performing writes (a dry run writes only it); a setting
 * of the clone service, kept until changed.  NULL clears it.  Performing
 * writes a log only as a new file or over an earlier clone log, in the
 * folder its name gives (a link must not lead out of it): a part file, a
 * template, any name of a type that holds a part (".prt", ".tpl", ".prtx")
 * or another file gives 720100 with nothing written. */
int ZY_CLONE_set_logfile(const char *log_file_name);
int ZY_CLONE_ask_logfile(char **log_file_name);
/* Whether the log is attached to the cloned parts (kept and logged). */
int ZY_CLONE_set_attach_log_file(int attach);
int ZY_CLONE_ask_attach_log_file(bool *attach);
int ZY_CLONE_init_naming_failures(ZY_CLONE_naming_failures_p_t failures);
int ZY_CLONE_init_log_file_failure(ZY_CLONE_log_file_failure_p_t failure);
/* Writes the clone (or, for a dry run, the log).  Naming failures: 720091,
 * nothing written, the failures in *failures. */
int ZY_CLONE_perform_clone(ZY_CLONE_naming_failures_p_t failures);
/* Reads a log file into the operation, loading its parts.  A missing,
 * truncated or foreign file gives its code and leaves the operation as it
 * was. */
int ZY_CLONE_load_logfile(const char *log_file_name, ZY_CLONE_naming_failures_p_t failures,
                          ZY_CLONE_log_file_failure_p_t log_failure, ZY_PART_load_status_s *load_status);
/* Writes the clone report (one line per part) to the host log. */
int ZY_CLONE_generate_report(void);

/* --- Defaults of the operation --------------------------------------------- */
int ZY_CLONE_set_def_action(int action);
int ZY_CLONE_ask_def_action(int *action);
int ZY_CLONE_set_def_naming(int naming_technique);
int ZY_CLONE_ask_def_naming(int *naming_technique);
int ZY_CLONE_set_def_pdm_name(const char *name);
int ZY_CLONE_ask_def_pdm_name(char **name);
int ZY_CLONE_set_def_pdm_desc(const char *description);
int ZY_CLONE_ask_def_pdm_desc(char **description);
int ZY_CLONE_set_def_item_type(const char *item_type);
int ZY_CLONE_ask_def_item_type(char **item_type);
int ZY_CLONE_set_def_owner(const char *owner);
int ZY_CLONE_ask_def_owner(char **owner);
int ZY_CLONE_set_def_group(const char *group);
int ZY_CLONE_ask_def_group(char **group);
int ZY_CLONE_set_def_folder(const char *folder);
int ZY_CLONE_ask_def_folder(char **folder);
/* The folder new names without one go into.  set: the folder must exist
 * (1020010); ensure: it is made when missing. */
int ZY_CLONE_set_def_directory(const char *directory);
int ZY_CLONE_ensure_def_directory(const char *directory);
int ZY_CLONE_ask_def_directory(char **directory);
int ZY_CLONE_set_assoc_file_root_dir(const char *directory);
int ZY_CLONE_ask_assoc_file_root_dir(char **directory);
int ZY_CLONE_set_def_assoc_file_copy(int copy);
int ZY_CLONE_ask_def_assoc_file_copy(bool *copy);
int ZY_CLONE_set_def_ci(const ZY_CLONE_checkin_data_t *data);
/* *data: the host's own record (not a copy; NULL when none was set). */
int ZY_CLONE_ask_def_ci(ZY_CLONE_checkin_data_t **data);
int ZY_CLONE_set_def_co(const ZY_CLONE_checkout_data_t *data);
int ZY_CLONE_ask_def_co(ZY_CLONE_checkout_data_t **data);
int ZY_CLONE_set_def_ci_comment_checking(int check, const char *comment);
/* *comment: the caller's (ZY_free), NULL when none. */
int ZY_CLONE_ask_def_ci_comment_checking(bool *check, char **comment);
int ZY_CLONE_set_def_nm_copy(const ZY_CLONE_nm_copy_t *list);
/* *list: the caller's; each node and its name are released with ZY_free. */
int ZY_CLONE_ask_def_nm_copy(ZY_CLONE_nm_copy_p_t *list);
int ZY_CLONE_set_rev_up(int rev_up);
int ZY_CLONE_ask_rev_up(bool *rev_up);
int ZY_CLONE_set_family_treatment(int treatment);
int ZY_CLONE_ask_family_treatment(int *treatment);
/* Whether setting the action of a part sets it for the parts below it too. */
int ZY_CLONE_set_propagate_actions(int propagate);
/* Creates the operation's name rule, or changes it (then the parts whose
 * rule-formed names now fail are listed in *failures). */
int ZY_CLONE_set_name_rule(const ZY_CLONE_name_rule_def_t *rule, ZY_CLONE_naming_failures_p_t failures);
/* Gives each part without settings of its own the default action and
 * naming, forms rule names, and lists the naming failures. */
int ZY_CLONE_apply_defaults(ZY_CLONE_naming_failures_p_t failures);
int ZY_CLONE_unapply_defaults(ZY_CLONE_naming_failures_p_t failures);
/* Every part back to no settings of its own. */
int ZY_CLONE_reset_to_default(void);

/* --- Settings of one part (first argument: a part of the operation) --------- */
/* text: the replacement part file for ZY_CLONE_replace, else unused. */
int ZY_CLONE_set_action(const char *part_name, int action, const char *text);
int ZY_CLONE_ask_action(const char *part_name, int *action);
int ZY_CLONE_set_naming(const char *part_name, int naming_technique, const char *new_name);
/* *new_name: the caller's (ZY_free); NULL when the part has none. */
int ZY_CLONE_ask_naming(const char *part_name, int *naming_technique, char **new_name);
int ZY_CLONE_ask_part_state(const char *part_name, int *state);
/* A cloned part without a new name is under-specified. */
int ZY_CLONE_part_under_specified(const char *part_name, bool *under_specified);
int ZY_CLONE_set_pdm_name(const char *part_name, const char *name);
int ZY_CLONE_ask_pdm_name(const char *part_name, char **name);
int ZY_CLONE_set_pdm_desc(const char *part_name, const char *description);
int ZY_CLONE_ask_pdm_desc(const char *part_name, char **description);
int ZY_CLONE_set_item_type(const char *part_name, const char *item_type);
int ZY_CLONE_ask_item_type(const char *part_name, char **item_type);
int ZY_CLONE_set_owner(const char *part_name, const char *owner);
int ZY_CLONE_ask_owner(const char *part_name, char **owner);
int ZY_CLONE_set_group(const char *part_name, const char *group);
int ZY_CLONE_ask_group(const char *part_name, char **group);
int ZY_CLONE_set_ci(const char *part_name, const ZY_CLONE_checkin_data_t *data);
int ZY_CLONE_ask_ci(const char *part_name, ZY_CLONE_checkin_data_t **data);
int ZY_CLONE_set_co(const char *part_name, const ZY_CLONE_checkout_data_t *data);
int ZY_CLONE_ask_co(const char *part_name, ZY_CLONE_checkout_data_t **data);
int ZY_CLONE_set_ci_comment_checking(const char *part_name, int check, const char *comment);
int ZY_CLONE_ask_ci_comment_checking(const char *part_name, bool *check, char **comment);
int ZY_CLONE_set_assoc_file_copy(const char *part_name, int copy);
int ZY_CLONE_ask_assoc_file_copy(const char *part_name, bool *copy);
int ZY_CLONE_set_assoc_file_dir(const char *part_name, const char *directory);
int ZY_CLONE_ask_assoc_file_dir(const char *part_name, char **directory);
int ZY_CLONE_set_nm_copy(const char *part_name, const ZY_CLONE_nm_copy_t *list);
int ZY_CLONE_ask_nm_copy(const char *part_name, ZY_CLONE_nm_copy_p_t *list);

/* --- Validation, selective export, part attributes, callbacks ---------------- */
int ZY_CLONE_set_def_validation_options(const ZY_CLONE_validation_options_t *options);
/* *options: the caller's (ZY_CLONE_free_validation_options). */
int ZY_CLONE_ask_def_validation_options(ZY_CLONE_validation_options_p_t *options);
int ZY_CLONE_set_validation_options(const char *part_name, const ZY_CLONE_validation_options_t *options);
int ZY_CLONE_ask_validation_options(const char *part_name, ZY_CLONE_validation_options_p_t *options);
int ZY_CLONE_set_validation_abort_option(int abort_on_failure);
int ZY_CLONE_ask_validation_abort_option(bool *abort_on_failure);
int ZY_CLONE_free_validation_options(ZY_CLONE_validation_options_p_t options);
/* Applies a selective-export file: for each part it names, the part is
 * taken into the operation (loading it) and given the action and new name
 * the file states. */
int ZY_CLONE_apply_selective_export_xml(const char *file_name, ZY_PART_load_status_s *load_status);
/* The user attributes of a part; *attributes the caller's (ZY_free), left
 * as it was when *count is 0. */
int ZY_CLONE_ask_part_attrs(const char *part_name, int *count, ZY_ATTR_part_attr_p_t *attributes);
#ifndef ZY_EARLIER_LEVEL
/* Retired: returns -1 and does nothing. */
int ZY_CLONE_ask_attribute_values(void);
#else
/* The earlier levels' working version (a program of those levels defines
 * ZY_EARLIER_LEVEL before including this header): the user attributes of a
 * part of the clone operation as *count titles (an array element's as
 * "TITLE[index]") and values as texts (numbers in decimal, a pair as two
 * numbers, a null value empty).  Both arrays are allocated for the caller
 * (ZY_free_string_array with the count; null when the count is 0).
 * 1105000, 3025001 without an operation, 3025003 for a part not in it. */
int ZY_CLONE_ask_attribute_values(const char *part_name, int *count, char ***titles, char ***values);
#endif
/* Registration: kind, routine, its name (unique per kind), a description,
 * the registering application, and whether it runs before the routines of
 * its kind registered already. */
int ZY_CLONE_register_ntfy_callback(int kind, ZY_CLONE_notify_callback_t callback, const char *name,
                                    const char *description, const char *application, int run_first);
/* Removes the routine of that kind and name; *callback (when not NULL)
 * receives it. */
int ZY_CLONE_remove_ntfy_callback(int kind, const char *name, ZY_CLONE_notify_callback_t *callback);
/* *kinds (ZY_free), *names and *descriptions (ZY_free_string_array(*count,
 * ...)) are the caller's; NULL when *count is 0. */
int ZY_CLONE_ask_ntfy_callbacks(int *count, int **kinds, char ***names, char ***descriptions);
int ZY_CLONE_register_cvt_callback(int kind, ZY_CLONE_convert_callback_t callback, const char *name,
                                   const char *description, const char *application, int run_first);
int ZY_CLONE_remove_cvt_callback(int kind, const char *name, ZY_CLONE_convert_callback_t *callback);
int ZY_CLONE_ask_cvt_callbacks(int *count, int **kinds, char ***names, char ***descriptions);

/* --- Log-file drivers ---------------------------------------------------------
 * create: a dry run of the assembly's clone with the given defaults into the
 * log file; the operation stays current (ZY_CLONE_terminate ends it).
 * execute: a new operation reads the log file and performs it, then ends;
 * 3025004 while another operation is current, which stays current. */
int ZY_CLONE_create_log_file(int operation_class, const char *assembly_name, const char *log_file_name,
                             const ZY_CLONE_create_log_options_t *options);
int ZY_CLONE_execute_log_file(int operation_class, const char *log_file_name,
                              const ZY_CLONE_execute_log_options_t *options);

ZY_END_C

#endif
