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

ZY_END_C

#endif
