/* Managed mode: the connection to the product-data-management (PDM) name
 * service and the names of managed parts.
 *
 * An external program opens a PDM session with ZY_QVMGR_initialize (in place
 * of ZY_initialize) and closes it with ZY_QVMGR_terminate.  In managed mode a
 * part is named by its part number and revision, and optionally a data-set
 * type and file name, in one of three forms:
 *
 *   components   "P100", "A", "", ""           (four strings)
 *   encoded      "zypdm|P100|A||"              (what the part layer is given)
 *   command line "P100;A" or "P100;A;spec;drawing"   (what a user types)
 *
 * In both one-string forms the characters '%', '|' and ';' of a component
 * are written as "%25", "%7C" and "%3B".  Part number and revision may not
 * be empty; type and file may (both empty: the part's master data set; the
 * command-line form then has two fields).  No component is "." or "..",
 * holds a control character or is longer than ZY_QVMGR_COMPONENT_MAX bytes.
 * Every part-file export (ZY_PART_new, ZY_PART_open, ZY_PART_save_as,
 * components, import and export) takes the command-line or the encoded form
 * in managed mode; the part file lives in the PDM store, named by its store
 * id, never by the name's text.
 *
 *   char cli[ZY_QVMGR_CLI_NAME_SIZE];
 *   ZY_QVMGR_convert_name_to_cli("zypdm|P100|A||", cli);     cli: "P100;A"
 *
 * Every export but initialize and terminate returns 641049 when the interface
 * is not initialised and 641106 outside managed mode; the name service's own
 * failures (codes 943100 to 943106, texts through ZY_get_fail_message) are
 * returned as they are, and its code 920001 as 943001.  The interface does
 * not check the arguments: null pointers go to the name service, which
 * refuses them with 943105. */
#ifndef ZY_QVMGR_H
#define ZY_QVMGR_H

#include "zy_types.h"

ZY_BEGIN_C

/* The longest name component, in bytes (not counting the terminator). */
#define ZY_QVMGR_COMPONENT_MAX 128
/* Buffer sizes that always hold a component, an encoded name and a
 * command-line name with their terminators (every component escaped at
 * three bytes a byte). */
#define ZY_QVMGR_COMPONENT_SIZE (ZY_QVMGR_COMPONENT_MAX + 1)
#define ZY_QVMGR_ENCODED_NAME_SIZE (6 + 4 * 3 * ZY_QVMGR_COMPONENT_MAX + 3 + 1)
#define ZY_QVMGR_CLI_NAME_SIZE (4 * 3 * ZY_QVMGR_COMPONENT_MAX + 3 + 1)

/* Codes of the name service. */
#define ZY_QVMGR_ERR_NOT_MANAGED_NAME 943100 /* not in the encoded or command-line form */
#define ZY_QVMGR_ERR_BAD_COMPONENT 943101    /* empty number or revision, ".", "..", a control character */
#define ZY_QVMGR_ERR_NAME_TOO_LONG 943102    /* a component or the whole name too long */
#define ZY_QVMGR_ERR_NO_STORE 943103         /* no PDM session with a store is open */
#define ZY_QVMGR_ERR_STORE 943104            /* the store cannot be read or written */
#define ZY_QVMGR_ERR_NULL_ARGUMENT 943105    /* a required pointer is null */
#define ZY_QVMGR_ERR_UNKNOWN_RULE 943106     /* no such revision rule */
/* Codes of the PDM database. */
#define ZY_QVMGR_ERR_NOT_SUPPORTED 943000    /* not supported in the current environment */
#define ZY_QVMGR_ERR_NOT_FOLDER 943012       /* the tag is not a folder's */
#define ZY_QVMGR_ERR_BAD_TAG 943107          /* zero, stale or of another kind of object */
#define ZY_QVMGR_ERR_TEXT_TOO_LONG 943108    /* a text longer than its stated size */
#define ZY_QVMGR_ERR_NOT_FOUND 943109        /* no such part, revision or folder */
#define ZY_QVMGR_ERR_NO_EXPORT_DIR 943110    /* ZYHOST_PDM_EXPORT_DIR is not an absolute folder */
#define ZY_QVMGR_ERR_UNKNOWN_NAME 943111     /* no such display rule, role, context or id type */
#define ZY_QVMGR_ERR_NOT_LOADED 943112       /* the tag is not a loaded part's */
#define ZY_QVMGR_ERR_EXISTS 943115           /* that part revision is in the store already */
#define ZY_QVMGR_ERR_BAD_CLASS_NAME 943116   /* not a class name of the knowledge language */
#define ZY_QVMGR_ERR_NO_CLASS_DIR 943117     /* no user class directory to export into */
#define ZY_QVMGR_ERR_NESTED 943118           /* a class file export runs already */

/* Sizes of the caller's buffers of the PDM database, terminator included.
 * The database refuses longer texts when they are made, so an answer always
 * fits. */
#define ZY_QVMGR_PART_NUMBER_SIZE ZY_QVMGR_COMPONENT_SIZE
#define ZY_QVMGR_REVISION_SIZE ZY_QVMGR_COMPONENT_SIZE
#define ZY_QVMGR_PART_NAME_SIZE 129
#define ZY_QVMGR_DESCRIPTION_SIZE 241
#define ZY_QVMGR_FOLDER_NAME_SIZE 129
#define ZY_QVMGR_RULE_SIZE 129
#define ZY_QVMGR_DATASET_NAME_SIZE 129
#define ZY_QVMGR_EXPORT_DIR_SIZE 1025

/* Opens the interface (ZY_initialize) and, for an external program, a PDM
 * session on the store of the host setting ZYHOST_PDM_STORE (an existing
 * absolute folder).  Sets the environment variables
 * VRAX_REPLACE_INIT_APPLICATION and APISERVER_PID to the empty string on
 * every call.  0; the code of ZY_initialize; or, when the session cannot be
 * opened, the name service's start-up value: 1 no store configured, 2 the
 * store cannot be opened or created, 3 the folder holds a file that is not
 * a PDM store.  After such a value the interface is initialised all the
 * same: call ZY_QVMGR_terminate (or ZY_terminate) once.  A program inside
 * the interactive session opens no session of its own.  `argv` holds
 * `argc` strings (the program's command line) or is null. */
int ZY_QVMGR_initialize(int argc, char* argv[]);

/* For an external program: runs the host's "VRAX: terminate" callbacks and
 * closes the PDM session; then ZY_terminate, whose status it returns. */
int ZY_QVMGR_terminate(void);

/* Writes the encoded name of the four components into `encoded` (caller's
 * buffer of ZY_QVMGR_ENCODED_NAME_SIZE bytes). */
int ZY_QVMGR_encode_part_filename(const char* number, const char* revision, const char* type, const char* file,
                                  char* encoded);

/* Checks `name` as a part-file name, then decodes it as given (an encoded
 * name) into the four components (caller's buffers of ZY_QVMGR_COMPONENT_SIZE
 * bytes).  On a failure no buffer is written. */
int ZY_QVMGR_decode_part_filename(const char* name, char* number, char* revision, char* type, char* file);

/* The same for a name in the command-line (or encoded) form. */
int ZY_QVMGR_decode_part_file_name(const char* name, char* number, char* revision, char* type, char* file);

/* The encoded name of a command-line name (an encoded name gives itself, a
 * plain file name itself), in *encoded: allocated for the caller, who frees
 * it with ZY_free. */
int ZY_QVMGR_convert_name_from_cli(const char* name, char** encoded);

/* The command-line form of an encoded name into `cli` (caller's buffer of
 * ZY_QVMGR_CLI_NAME_SIZE bytes); nothing is written past that size. */
int ZY_QVMGR_convert_name_to_cli(const char* encoded, char* cli);

/* The command-line form of an encoded name in *cli (cleared first):
 * allocated for the caller, who frees it with ZY_free. */
int ZY_QVMGR_convert_file_name_to_cli(const char* encoded, char** cli);

/* --- The PDM database --------------------------------------------------------
 *
 * A database tag names a folder, part, part revision, data set, alternate
 * identifier or class file of the store; it is the same in every session.
 * A zero tag, a tag of another kind than asked and a tag whose object is
 * gone give ZY_QVMGR_ERR_BAD_TAG.  Outputs said to be cleared are set to 0,
 * null or "" before anything else.  Arrays and strings handed out are the
 * caller's: ZY_free for one string or a tag array, ZY_free_string_array
 * (count first) for a string array. */

/* The kind of a database tag. */
typedef enum ZY_QVMGR_object_type_e {
    ZY_QVMGR_unknown_type = 0,
    ZY_QVMGR_folder_type = 1,
    ZY_QVMGR_part_type = 2,
    ZY_QVMGR_part_revision_type = 3,
    ZY_QVMGR_dataset_type = 4,
    ZY_QVMGR_alternate_type = 5,
    ZY_QVMGR_class_file_type = 6
} ZY_QVMGR_object_type_e;

/* The part of a part number (*part cleared; ZY_QVMGR_ERR_NOT_FOUND). */
int ZY_QVMGR_ask_part_tag(const char* number, zy_tag_t* part);
/* Into a buffer of ZY_QVMGR_PART_NUMBER_SIZE bytes (cleared). */
int ZY_QVMGR_ask_part_number(zy_tag_t part, char* number);
/* Into a buffer of ZY_QVMGR_REVISION_SIZE bytes (cleared). */
int ZY_QVMGR_ask_part_revision_id(zy_tag_t revision, char* revision_id);
/* The revisions of a part in the order they were made (both cleared). */
int ZY_QVMGR_list_part_revisions(zy_tag_t part, int* count, zy_tag_t** revisions);
int ZY_QVMGR_ask_partrev_part_tag(zy_tag_t revision, zy_tag_t* part);
/* The data sets of a revision: two parallel arrays of `count` strings, each
 * one's type ("" for the master) and file name ("" for the master). */
int ZY_QVMGR_list_part_rev_files(zy_tag_t revision, int* count, char*** types, char*** files);
/* Buffers of ZY_QVMGR_PART_NAME_SIZE and ZY_QVMGR_DESCRIPTION_SIZE bytes. */
int ZY_QVMGR_ask_part_name_desc(zy_tag_t part, char* name, char* description);
/* Texts longer than the sizes above are refused (ZY_QVMGR_ERR_TEXT_TOO_LONG). */
int ZY_QVMGR_set_part_name_desc(zy_tag_t part, const char* name, const char* description);
/* The revisions whose assemblies hold `revision` directly, as last saved. */
int ZY_QVMGR_partrev_where_used(zy_tag_t revision, int* count, zy_tag_t** users);
/* The command-line names of every part revision under the named one, all
 * levels, each once (a string array). */
int ZY_QVMGR_ask_dependent_files(const char* name, int* count, char*** files);
/* The folder ZYHOST_PDM_EXPORT_DIR "/" tag, into ZY_QVMGR_EXPORT_DIR_SIZE bytes. */
int ZY_QVMGR_ask_export_directory(zy_tag_t object, char* directory);
/* The managed part that holds member `row` (its row number in decimal) of
 * a family of the template part `template_part` (revision `revision`, ""
 * for any), as last saved: *cli its command-line name, *holder its
 * revision's tag in decimal; both null when none (status 0).  The strings
 * stay the PDM manager's until its next call: do not free them. */
int ZY_QVMGR_ask_family_member_handles(zy_tag_t template_part, const char* revision, const char* row,
                                       const char** cli, const char** holder);
/* Saves a loaded managed assembly; with `components_first` its modified
 * managed components are saved first. */
int ZY_QVMGR_save_precise_assembly(zy_tag_t part, uint8_t components_first);
/* Loaded managed parts under `part` (itself included; only itself when
 * `flag` is 0) take their revision's modification time.  Only when the
 * environment variable VRAX_QVMGR_ALLOW_ZY_UPDATE_REPREV_LMD is "YES";
 * otherwise ZY_QVMGR_ERR_NOT_SUPPORTED. */
int ZY_QVMGR_refresh_assy_pdi_date(zy_tag_t part, uint8_t flag);

/* Folders.  The root is "Home"; each login name gets a folder of its own
 * under it when it first files something there. */
int ZY_QVMGR_ask_root_folder(zy_tag_t* folder);
/* The folder of a login name; 0 (status 0) when there is none yet. */
int ZY_QVMGR_ask_user_folder(const char* user, zy_tag_t* folder);
int ZY_QVMGR_list_folder_contents(zy_tag_t folder, int* count, zy_tag_t** items);
/* The parts and part revisions of a folder. */
int ZY_QVMGR_list_parts_in_folder(zy_tag_t folder, int* count, zy_tag_t** parts);
int ZY_QVMGR_ask_object_type(zy_tag_t object, ZY_QVMGR_object_type_e* type);
/* Into ZY_QVMGR_FOLDER_NAME_SIZE bytes (cleared). */
int ZY_QVMGR_ask_folder_name(zy_tag_t folder, char* name);
/* Files `object` in `folder`; folder 0: the default folder, or else the
 * session user's own. */
int ZY_QVMGR_add_to_folder(zy_tag_t folder, zy_tag_t object);
/* ZY_QVMGR_ERR_NOT_FOLDER for a tag that is not a folder's; 0 for none. */
int ZY_QVMGR_set_default_folder(zy_tag_t folder);

/* Revision rules: "Latest Working" (the latest working revision, else the
 * latest released; in force when a session opens), "Released" (the latest
 * released) and "Any Status" (the latest).  A configuration handle is a
 * rule's place in this list, from 1. */
int ZY_QVMGR_list_config_rules(int* count, char*** rules);
int ZY_QVMGR_set_config_rule(const char* rule);
/* Into ZY_QVMGR_RULE_SIZE bytes (cleared). */
int ZY_QVMGR_ask_config_rule(char* rule);
int ZY_QVMGR_ask_configured_rev(zy_tag_t part, zy_tag_t* revision);
int ZY_QVMGR_find_configured_rev(int handle, zy_tag_t part, zy_tag_t* revision);
/* Identifier display rules: "Part Number", "Manufacturer ID" and "Supplier
 * ID"; under the latter two a managed part is displayed
 * (ZY_PART_name_for_display) by its alternate identifier in that context. */
int ZY_QVMGR_list_id_display_rules(int* count, char*** rules);
int ZY_QVMGR_ask_id_display_rule(char** rule);
int ZY_QVMGR_set_id_display_rule(const char* rule);
/* Identifier contexts ("Manufacturer", "Supplier"); `filter` is not used. */
int ZY_QVMGR_list_contexts(const char* filter, int* count, char*** contexts);
/* The id types of a context; `filter` is not used. */
int ZY_QVMGR_list_id_types(const char* context, const char* filter, int* count, char*** types);

/* Session settings.  Roles: "Designer" (at the start), "Checker",
 * "Manager", "Viewer"; others ZY_QVMGR_ERR_UNKNOWN_NAME. */
int ZY_QVMGR_set_user_role(const char* role);
/* *role: the role, allocated for the caller (ZY_free); cleared first. */
int ZY_QVMGR_ask_user_role(char** role);
/* Automatic locking is kept and reported: nobody else locks against it. */
int ZY_QVMGR_set_autolock_status(uint8_t on);
int ZY_QVMGR_ask_autolock_status(uint8_t* on);
/* When on, each save of a managed part also copies its file into the
 * part's export directory (ZY_QVMGR_ask_export_directory). */
int ZY_QVMGR_set_file_export_status(uint8_t on);
int ZY_QVMGR_ask_file_export_status(uint8_t* on);
/* Host state only; always 0. */
int ZY_QVMGR_set_dialog_display(uint8_t on);

/* Requests the store answers in the program's own process.  The text is an
 * argument of the request, nothing more.  Reply code 0 with a reply text
 * (ZY_free), or a code and no text. */
#define ZY_QVMGR_REQUEST_FORMAT 1    /* text unused; reply "zyhost pdm store <version>" */
#define ZY_QVMGR_REQUEST_REVISIONS 2 /* text a part number; reply its revisions, one a line */
#define ZY_QVMGR_REQUEST_FOLDER 3    /* text a folder tag in decimal; reply its items' tags, one a line */
#define ZY_QVMGR_REPLY_UNKNOWN_REQUEST 943113
int ZY_QVMGR_invoke_pdm_server(int code, const char* text, int* reply_code, char** reply_text);

/* Statistics of the store's operations since the statistics started (or
 * since the session opened). */
typedef struct ZY_arinteg_statistics_s {
    int32_t calls;           /* operations of the store */
    int32_t queries;         /* of them, operations that only read */
    int32_t updates;         /* of them, operations that wrote */
    int32_t failures;        /* operations that answered a code */
    double call_seconds;     /* time spent in all operations (monotonic clock) */
    double query_seconds;    /* of it, in reading operations */
    double update_seconds;   /* of it, in writing operations */
    double longest_seconds;  /* the longest operation */
    double mean_seconds;     /* call_seconds / calls; 0 without calls */
    double elapsed_seconds;  /* since the statistics started */
    double last_seconds;     /* the latest operation */
} ZY_arinteg_statistics_s;
/* These four work in managed mode only and do nothing outside it; they need
 * no ZY_initialize. */
void ZY_start_arinteg_statistics(void);
/* Writes the statistics to the host log, then starts them afresh. */
void ZY_end_arinteg_statistics(void);
/* Writes the statistics to the host log. */
void ZY_report_arinteg_statistics(void);
/* Zeroes *stats, then (managed mode) fills it; null: nothing. */
void ZY_ask_session_arinteg_statistics(ZY_arinteg_statistics_s* stats);

/* --- Naming: new parts, revisions, data sets and alternate identifiers ---------
 *
 * The PDM manager assigns numbers and names from documented sequences:
 * part numbers "P" and six digits (P000001, P000002, ... skipping numbers
 * in use), revisions A ... Z, AA, AB, ... (the first the part does not
 * have), alternate identifiers the context's name, "-" and six digits, and
 * data set names "<number>-<revision>" (with "-<type>" for a non-master).
 * A program may register a routine per kind in their place; the manager
 * calls it with a record and uses its answer only when the routine returns
 * 0 and writes a valid name (not empty, no control character, not "." or
 * "..", no '/' or ';') that ends within `capacity` bytes; otherwise the
 * request fails with ZY_QVMGR_ERR_NAMING_ROUTINE.  A routine in a library
 * the host releases is forgotten.  `modifiable` comes in as 1. */
#define ZY_QVMGR_ERR_NAMING_ROUTINE 943114   /* a naming routine failed or answered no valid name */

typedef struct ZY_QVMGR_new_part_no_s {
    const char* part_type;  /* in: the part type asked for, "" for none */
    const char* hint;       /* in: the caller's text (the template or part name) */
    char* part_number;      /* out: the number */
    int capacity;           /* bytes of part_number: ZY_QVMGR_PART_NUMBER_SIZE */
    uint8_t modifiable;     /* out: whether the user may change the number */
} ZY_QVMGR_new_part_no_t, *ZY_QVMGR_new_part_no_p_t;

typedef struct ZY_QVMGR_new_part_rev_s {
    const char* part_number; /* in */
    const char* part_type;   /* in */
    char* revision;          /* out */
    int capacity;            /* bytes of revision: ZY_QVMGR_REVISION_SIZE */
    uint8_t modifiable;      /* out */
} ZY_QVMGR_new_part_rev_t, *ZY_QVMGR_new_part_rev_p_t;

typedef struct ZY_QVMGR_new_dataset_name_s {
    const char* part_number; /* in */
    const char* revision;    /* in */
    const char* type;        /* in: the data set's type, "" for the master */
    const char* file;        /* in: the data set's file name */
    const char* hint;        /* in: the caller's text */
    char* dataset_name;      /* out */
    int capacity;            /* bytes of dataset_name: ZY_QVMGR_DATASET_NAME_SIZE */
    uint8_t modifiable;      /* out */
} ZY_QVMGR_new_dataset_name_t, *ZY_QVMGR_new_dataset_name_p_t;

typedef struct ZY_QVMGR_saveas_dataset_name_s {
    const char* old_part_number; /* in: the data set saved from */
    const char* old_revision;
    const char* old_dataset_name;
    const char* part_number;     /* in: the data set saved as */
    const char* revision;
    const char* type;
    const char* file;
    char* dataset_name;          /* out */
    int capacity;                /* bytes of dataset_name: ZY_QVMGR_DATASET_NAME_SIZE */
    uint8_t modifiable;          /* out */
} ZY_QVMGR_saveas_dataset_name_t, *ZY_QVMGR_saveas_dataset_name_p_t;

/* Asked by ZY_QVMGR_assign_copy_dset_name before it names the data set:
 * the text becomes the description of the part saved as, when the store
 * has that part without one (no control characters; else the request
 * fails with ZY_QVMGR_ERR_NAMING_ROUTINE). */
typedef struct ZY_QVMGR_saveas_dataset_info_s {
    const char* old_part_number; /* in */
    const char* old_revision;
    const char* part_number;
    const char* revision;
    char* description;           /* out */
    int capacity;                /* bytes of description: ZY_QVMGR_DESCRIPTION_SIZE */
    uint8_t modifiable;          /* out */
} ZY_QVMGR_saveas_dataset_info_t, *ZY_QVMGR_saveas_dataset_info_p_t;

typedef struct ZY_QVMGR_new_alternate_part_no_s {
    const char* part_number; /* in: the part given an alternate */
    const char* context;     /* in: its identifier context */
    const char* id_type;     /* in */
    char* alternate_id;      /* out */
    int capacity;            /* bytes of alternate_id: ZY_QVMGR_PART_NUMBER_SIZE */
    uint8_t modifiable;      /* out */
} ZY_QVMGR_new_alternate_part_no_t, *ZY_QVMGR_new_alternate_part_no_p_t;

typedef int (*ZY_QVMGR_new_part_no_fn_t)(ZY_QVMGR_new_part_no_p_t record);
typedef int (*ZY_QVMGR_new_part_rev_fn_t)(ZY_QVMGR_new_part_rev_p_t record);
typedef int (*ZY_QVMGR_new_dataset_name_fn_t)(ZY_QVMGR_new_dataset_name_p_t record);
typedef int (*ZY_QVMGR_saveas_dataset_name_fn_t)(ZY_QVMGR_saveas_dataset_name_p_t record);
typedef int (*ZY_QVMGR_saveas_dataset_info_fn_t)(ZY_QVMGR_saveas_dataset_info_p_t record);
typedef int (*ZY_QVMGR_new_alternate_part_no_fn_t)(ZY_QVMGR_new_alternate_part_no_p_t record);
/* The clone's name translation: writes the new name of `input_name` into
 * `output_name` (ZY_PART_MAX_NAME + 1 bytes) and returns 0; any other
 * result, or no terminator within the buffer, lets the clone name the part
 * as it would without the routine. */
typedef int (*ZY_QVMGR_clone_auto_trans_fn_t)(const char* input_name, char* output_name);

/* Registration and inquiry: one routine per kind, null for none.  These
 * need neither ZY_initialize nor managed mode and always return 0. */
int ZY_QVMGR_reg_new_part_no(ZY_QVMGR_new_part_no_fn_t routine);
int ZY_QVMGR_ask_new_part_no(ZY_QVMGR_new_part_no_fn_t* routine);
int ZY_QVMGR_reg_new_part_rev(ZY_QVMGR_new_part_rev_fn_t routine);
int ZY_QVMGR_ask_new_part_rev(ZY_QVMGR_new_part_rev_fn_t* routine);
int ZY_QVMGR_reg_new_dataset_name(ZY_QVMGR_new_dataset_name_fn_t routine);
int ZY_QVMGR_ask_new_dataset_name(ZY_QVMGR_new_dataset_name_fn_t* routine);
int ZY_QVMGR_reg_saveas_dataset_name(ZY_QVMGR_saveas_dataset_name_fn_t routine);
int ZY_QVMGR_ask_saveas_dataset_name(ZY_QVMGR_saveas_dataset_name_fn_t* routine);
/* These four run the managed-mode frame (641049, 641106). */
int ZY_QVMGR_reg_saveas_dataset_info(ZY_QVMGR_saveas_dataset_info_fn_t routine);
int ZY_QVMGR_ask_saveas_dataset_info(ZY_QVMGR_saveas_dataset_info_fn_t* routine);
int ZY_QVMGR_reg_new_alternate_part_no(ZY_QVMGR_new_alternate_part_no_fn_t routine);
int ZY_QVMGR_ask_new_alternate_part_no(ZY_QVMGR_new_alternate_part_no_fn_t* routine);
/* The clone's translation routine; the host's answer (0). */
int ZY_QVMGR_set_clone_auto_trans(ZY_QVMGR_clone_auto_trans_fn_t routine);

/* The verdict of ZY_QVMGR_validate_part_rev. */
typedef enum ZY_QVMGR_partno_status_e {
    ZY_QVMGR_partno_valid = 0,           /* new: number and revision may be made */
    ZY_QVMGR_partno_bad_number = 1,      /* the number is no valid name component */
    ZY_QVMGR_partno_bad_revision = 2,    /* the revision is no valid name component */
    ZY_QVMGR_partno_exists = 3           /* that revision of that part exists already */
} ZY_QVMGR_partno_status_t;

/* A new part (revision A, or the revision of `new_name`) whose file is a
 * copy of the template's with a part identity of its own.  `new_name` in
 * command-line form; null or "": the number is assigned (the naming
 * routine, else the sequence).  `unused` is not read. */
int ZY_QVMGR_new_part_from_template(const char* template_name, const char* unused, const char* new_name,
                                    zy_tag_t* part);
/* Checks a number and revision (`type` "" for the master): the verdict,
 * and their canonical forms in `number_out` (ZY_QVMGR_PART_NUMBER_SIZE)
 * and `revision_out` (ZY_QVMGR_REVISION_SIZE) when valid. */
int ZY_QVMGR_validate_part_rev(const char* number, const char* revision, const char* type, char* number_out,
                               char* revision_out, ZY_QVMGR_partno_status_t* verdict);
/* A new part number into ZY_QVMGR_PART_NUMBER_SIZE bytes. */
int ZY_QVMGR_assign_part_number(const char* part_type, const char* hint, char* number, uint8_t* modifiable);
/* The next revision of a part number into ZY_QVMGR_REVISION_SIZE bytes. */
int ZY_QVMGR_assign_part_rev(const char* number, const char* part_type, char* revision, uint8_t* modifiable);
/* A data set name into ZY_QVMGR_DATASET_NAME_SIZE bytes; a request that
 * gives no name leaves the buffer as it was. */
int ZY_QVMGR_assign_new_dset_name(const char* number, const char* revision, const char* type, const char* file,
                                  const char* hint, char* name, uint8_t* modifiable);
int ZY_QVMGR_assign_copy_dset_name(const char* old_number, const char* old_revision, const char* old_name,
                                   const char* number, const char* revision, const char* type, const char* file,
                                   char* name, uint8_t* modifiable);

/* --- Alternate identifiers, variant configurations, product assemblies ----------
 *
 * An alternate identifier names a part in an identifier context
 * (ZY_QVMGR_list_contexts) with an id type of that context
 * (ZY_QVMGR_list_id_types).  Under the display rules "Manufacturer ID" and
 * "Supplier ID" a managed part is displayed by its identifier in that
 * context. */
typedef enum ZY_QVMGR_alt_id_status_e {
    ZY_QVMGR_alt_id_valid = 0,
    ZY_QVMGR_alt_id_invalid = 1, /* not valid for the given type (or context) */
    ZY_QVMGR_alt_id_taken = 2    /* another part has it in that context */
} ZY_QVMGR_alt_id_status_t;

/* A new identifier (the routine's, else the context's sequence) in *id and
 * the part's name in *name (both the caller's: ZY_free). */
int ZY_QVMGR_assign_alternate_part_id(zy_tag_t part, const char* context, const char* id_type, char** id,
                                      char** name, uint8_t* modifiable);
/* The verdict, the identifier and name (ZY_free), and for verdict 1 the
 * message "Invalid ID for the given type" (ZY_free), else null. */
int ZY_QVMGR_validate_alternate_part_id(zy_tag_t part, const char* context, const char* id_type, const char* id,
                                        const char* name, char** id_out, char** name_out,
                                        ZY_QVMGR_alt_id_status_t* verdict, char** message);
/* Gives the part the identifier; `replace` drops its others in that
 * context.  `unused` is not read. */
int ZY_QVMGR_attach_alternate(zy_tag_t part, const char* context, const char* id_type, const char* id,
                              const char* name, const char* description, const char* unused, uint8_t replace);

/* A variant configuration: three terminated texts of at most 256, 128 and
 * 240 characters; longer texts come back cut to those lengths. */
typedef struct ZY_QVMGR_variant_configuration_s {
    char rule[257];
    char option[129];
    char value[241];
} ZY_QVMGR_variant_configuration_t;
/* Configurations for loading: *records (ZY_free) and *flags (ZY_free),
 * parallel arrays of *count. */
int ZY_QVMGR_ask_variant_configurations_for_load(int* count, ZY_QVMGR_variant_configuration_t** records,
                                                 uint8_t** flags);
/* A negative count, or null arrays with a positive count, is refused
 * (ZY_QVMGR_ERR_NULL_ARGUMENT); count 0 clears the list. */
int ZY_QVMGR_set_variant_configurations_for_load(int count, const ZY_QVMGR_variant_configuration_t* records,
                                                 const uint8_t* flags);
/* The same per product assembly (any tag names one). */
int ZY_QVMGR_ask_variant_configurations_for_display(zy_tag_t assembly, int* count,
                                                    ZY_QVMGR_variant_configuration_t** records, uint8_t** flags);
int ZY_QVMGR_set_variant_configurations_for_display(zy_tag_t assembly, int count,
                                                    const ZY_QVMGR_variant_configuration_t* records,
                                                    const uint8_t* flags);
/* The product assemblies kept in the store, in command-line form
 * (ZY_free_string_array). */
int ZY_QVMGR_ask_product_assemblies(int* count, char*** names);
int ZY_QVMGR_add_product_assembly(const char* name);
int ZY_QVMGR_add_product_assembly_part(const char* name);
int ZY_QVMGR_remove_product_assembly(const char* name);
int ZY_QVMGR_remove_product_assembly_part(const char* name);
/* Adds the top assemblies over the given loaded managed parts (count 0:
 * over every assembly the store knows) to the product assemblies. */
int ZY_QVMGR_find_product_assemblies(int count, const zy_tag_t* parts);

/* --- Knowledge-language class files in the store -----------------------------
 *
 * Class files are kept in the store by name (a name of the language:
 * letters, digits and '_'; ZY_QVMGR_ERR_BAD_CLASS_NAME otherwise).  A
 * function file is one whose first declaration is a function.  Name lists
 * are the caller's (ZY_free_string_array); answers are one-byte booleans. */
/* Stored class (not function) files whose names start with `filter` ("": all). */
int ZY_LX_QVMGR_ask_user_dfa_classes(const char* filter, char*** names, int* count);
/* Stored function files whose names start with `filter`. */
int ZY_LX_QVMGR_ask_user_dfa_funcs(const char* filter, char*** names, int* count);
int ZY_LX_QVMGR_is_user_dfa_class_exists(const char* name, uint8_t* exists);
int ZY_LX_QVMGR_is_user_dfa_func_exists(const char* name, uint8_t* exists);
/* Whether the store has a folder of that name. */
int ZY_LX_QVMGR_is_folder_exists(const char* name, uint8_t* exists);
/* Whether `name` is a class file name: "<name>.dfa". */
int ZY_LX_QVMGR_is_item_dfa_type(const char* name, uint8_t* answer);
/* The stored classes of a loaded part's knowledge model / the stored
 * functions they call. */
int ZY_LX_QVMGR_list_user_classes_referenced(zy_tag_t part, char*** names, int* count);
int ZY_LX_QVMGR_list_user_funcs_referenced(zy_tag_t part, char*** names, int* count);
/* Writes stored class files as "<first user class directory>/<name>.dfa":
 * `which` 0 all, 1 classes, 2 functions. */
int ZY_LX_QVMGR_initialize_export(int which);
int ZY_QVMGR_LX__perform_export_dfa(int which);
/* Reads the "<name>.dfa" files of the user class directories into the
 * store; `replace`: stored files of those names take the new text. */
int ZY_LX_QVMGR_initialize_import(uint8_t replace);
/* Writes the class files the model of the loaded part `part_name` (a
 * managed or a file name) references, each once per call; a call from
 * inside another one is refused (ZY_QVMGR_ERR_NESTED). */
int ZY_QVMGR_LX_export_dfa_in_part(const char* part_name);

/* ZY_ASSEM_create_component_part (zy_assem.h) for a managed part name,
 * with `part_type` given to the new part in the store. */
int ZY_QVMGR_create_component_part(zy_tag_t parent_part, const char* part_name, const char* ref_set_name,
                                   const char* instance_name, int option, int layer, const double origin[3],
                                   const double csys[6], int count, const zy_tag_t* objects, const char* part_type,
                                   zy_tag_t* instance);

ZY_END_C

#endif
