/* The post-processor's manager: its Tcl variables, arrays and associative
 * elements, its interpreter, its commands.
 *
 * Code that the host's post-processor runs (a user routine called from a
 * post's handler script) is given a parameter block whose first word is the
 * manager; it asks for the manager and reads and writes the post's
 * variables:
 *
 *   int my_routine(void *param)
 *   {
 *       void *mom = NULL;
 *       double xyz[3] = {1.0, 2.0, 3.0};
 *       ZY_MOM_ask_mom(param, &mom);
 *       ZY_MOM_set_double_array(mom, "my_point", 3, xyz);
 *       ZY_MOM_set_assoc_string_array(mom, "my_data", "status", "ok");
 *       return 0;
 *   }
 *
 * Managers belong to the host: the caller never makes or frees one.  Names
 * and values pass to the manager as they are: a name or value holding
 * brackets, dollars, braces, blanks or newlines is kept verbatim and runs
 * nothing.  Variables are the interpreter's global variables, named plainly:
 * the setters of variables and whole arrays refuse a name holding "(" (an
 * array element, env(X) being the process's environment) or "::" (a
 * namespace path) with 1345000.  An array of
 * count elements is a Tcl array with elements "0" to "count-1", set whole
 * (what the array held before is gone); a two-dimensional element (i, j) is
 * the element "i,j".
 *
 * Results: 0 for success.  ZY_MOM_ERR_bad_argument (1345000) for a null
 * pointer argument, before anything else and without a message.  The
 * direct functions (ask_mom to extend_xlator), ZY_MOM_ask_double_array_2d
 * and ZY_MOM_execute_command return 1 when the manager is null, not a live
 * manager or not of the manager class.  The array, associative,
 * two-dimensional and command functions first check that the interface is
 * initialised and that the work part is set up for manufacturing in a
 * manufacturing session (1105000, 641050, 1345004, 1345023, and 1345070 for
 * an inspection set-up; each failure writes two lines to the host's log);
 * then a null manager gives the host's internal error (3000004), another
 * object 1345005; a missing variable or element 1345080.
 */
#ifndef ZY_MOM_H
#define ZY_MOM_H

#include "zy_types.h"

ZY_BEGIN_C

struct Tcl_Interp;

#define ZY_MOM_ERR_bad_argument 1345000
#define ZY_MOM_ERR_no_variable 1345080

/* The manager: the one the host holds ready for user code, else the first
 * word of the parameter block (which is then read).  No initialisation
 * check. */
int ZY_MOM_ask_mom(void *param, void **mom);
/* The interpreter of the manager that is the block's first word; the
 * host's, not to be deleted. */
int ZY_MOM_ask_interp_from_param(void *param, struct Tcl_Interp **interp);
/* The text of a variable: the manager's own (not to be freed), valid until
 * the variable changes; NULL (and 0) when there is no such variable. */
int ZY_MOM_ask_string(void *mom, const char *name, const char **value);
int ZY_MOM_set_int(void *mom, const char *name, int value);
int ZY_MOM_set_double(void *mom, const char *name, double value);
int ZY_MOM_set_string(void *mom, const char *name, const char *value);

/* A routine that extends the translator: called when the post runs the
 * command, with the manager and the command's words (argv[0] is the
 * command's name); 0 for success, anything else makes the command fail. */
typedef int (*ZY_MOM_command_t)(void *mom, int argc, const char **argv);
/* Extends the manager's translator with a new Tcl command `command` that
 * calls `routine`.  A command the interpreter already has is refused
 * (1345000): the translator is extended, never changed. */
int ZY_MOM_extend_xlator(void *mom, const char *command, ZY_MOM_command_t routine);

/* Whole arrays.  A count of 0 or less does nothing and returns 0. */
int ZY_MOM_set_int_array(void *mom, const char *name, int count, const int *values);
int ZY_MOM_set_double_array(void *mom, const char *name, int count, const double *values);
/* Every one of the first count strings must be non-null. */
int ZY_MOM_set_string_array(void *mom, const char *name, int count, const char *const *values);
/* Elements 0 to count-1 into the caller's array of count values, which is
 * cleared first.  A failure at element k leaves the elements before it
 * converted.  A text that is not wholly a number of the kind (an empty one
 * included) fails with the internal error.  Integers beyond the 32-bit
 * range read as INT_MAX or INT_MIN.
 * Strings are new copies, each the caller's (ZY_free), also those before a
 * failing element. */
int ZY_MOM_ask_int_array(void *mom, const char *name, int count, int *values);
int ZY_MOM_ask_double_array(void *mom, const char *name, int count, double *values);
int ZY_MOM_ask_string_array(void *mom, const char *name, int count, char **values);
/* Element (i, j) of a two-dimensional double array. */
int ZY_MOM_ask_double_array_2d(void *mom, const char *name, int i, int j, double *value);

/* Single elements of associative arrays; the manager must be the Tcl-driven
 * one.  Integers are written as "%d", doubles as "%.17f" (all digits, no
 * exponent).  Reading a text that is not wholly a number of the kind (an
 * empty one included) fails with the internal error and leaves the value of
 * its leading numeric part (0 when it has none);
 * integers beyond the 32-bit range read as INT_MAX or INT_MIN. */
int ZY_MOM_set_assoc_int_array(void *mom, const char *array, const char *element, int value);
int ZY_MOM_set_assoc_double_array(void *mom, const char *array, const char *element, double value);
int ZY_MOM_set_assoc_string_array(void *mom, const char *array, const char *element, const char *value);
int ZY_MOM_ask_assoc_int_array(void *mom, const char *array, const char *element, int *value);
int ZY_MOM_ask_assoc_double_array(void *mom, const char *array, const char *element, double *value);
/* A new copy of the element's text, the caller's (ZY_free). */
int ZY_MOM_ask_assoc_string_array(void *mom, const char *array, const char *element, char **value);

/* Runs a Tcl script in the manager.  What the script yields is not
 * examined: a Tcl error is noted in the host's log and stays in the
 * interpreter's result; the call still returns 0.  The manager's `exit`
 * never ends the process: it ends the script (a catch does not stop it)
 * and the manager's scripts altogether, and a post run that the script is
 * part of fails with 1345082. */
int ZY_MOM_execute_command(void *mom, const char *command);

/* ---- Post definitions --------------------------------------------------
 *
 * A post object is the host's loaded post definition: the machine's turrets
 * and pockets, the post's output syntax and the user-defined events it
 * knows.  ZY_MOM_POST_create makes it from three texts, each an explicit
 * path (holding a '/') or a plain file name found in the directories of the
 * host variable ZYHOST_POST_DIRS (':' between them; absolute directories
 * only, and a file whose real path, links followed, lies inside its
 * directory; parents are found the same way):
 *   definition  the definition file (XML), required;
 *   handler     the post's event handler (a Tcl script); "" or NULL: none;
 *   events      the user-defined-event file (XML); "" or NULL: none.
 * The schemas of both XML files are in docs/host/mom.md ("Post
 * definitions"); a document type declaration is refused.
 *
 * Every text, array and record a query hands out belongs to the post
 * object: valid until ZY_MOM_POST_delete, never to be freed or written by
 * the caller.  Booleans (unsigned char) are one byte, 0 or 1.
 *
 * Results: 0; 1105000 before ZY_initialize; 641050 without a work part
 * (create and delete only: the queries need none); 1345000 for a null
 * out-pointer or text argument (nothing written); 1345005 "Desired class
 * MOM_POST" for a post object that is null, ended or not a post object;
 * ZY_MOM_POST_ERR_no_item when the definition has no such turret, pocket,
 * symbol, event or parameter; at creation 1345081 when a file is not found
 * and ZY_MOM_POST_ERR_bad_definition when a file is not a valid definition
 * (not XML, an unknown element or attribute, a duplicate identifier, a
 * parent cycle, a parent named twice in one file, parents nested deeper
 * than 64 levels, a number that is not a finite decimal).  Each file is
 * read once however many children name it, and each parent is listed once.  A failing query leaves its out-parameters as they were.
 */
#define ZY_MOM_POST_ERR_bad_definition 1345120
#define ZY_MOM_POST_ERR_no_item 1345121

/* A tool-holding system. */
typedef struct MOM_POST_hold_sys_s {
    const char *id;          /* its identifier in the definition */
    const char *type;        /* its kind, e.g. "HSK63A" ("" when not given) */
    double gauge_length;     /* from the spindle face to the gauge line */
    double diameter;         /* of the holder's body */
    unsigned char generic;   /* 1: one of the definition's generic holding systems */
} MOM_POST_hold_sys_t;

/* The tool a pocket is loaded with before the program starts.  The caller's
 * record, filled by ZY_MOM_POST_ask_pocket_preload; the text is the post's. */
typedef struct MOM_POST_pocket_preload_s {
    const char *tool_name;   /* "" when the pocket has no preload */
    int tool_number;         /* 0 when none */
    int adjust_register;
    int cutcom_register;
} MOM_POST_pocket_preload_t;

/* Angles of a tool in its pocket, in degrees, about X, Y and Z. */
typedef struct MOM_POST_tool_angle_s {
    double angle[3];
} MOM_POST_tool_angle_t;

/* Placement of a tool in its pocket: origin and two axes. */
typedef struct MOM_POST_tool_xform_s {
    double origin[3];
    double x_axis[3];
    double y_axis[3];
} MOM_POST_tool_xform_t;

/* Kinds of a format. */
enum { MOM_POST_format_integer = 0, MOM_POST_format_decimal = 1, MOM_POST_format_text = 2 };

/* A format of the output syntax. */
typedef struct mom_post__format_s {
    const char *name;
    int type;                      /* MOM_POST_format_... */
    int integer_digits;            /* digits before the point, at most */
    int decimal_digits;            /* digits after it */
    unsigned char plus_sign;       /* 1: "+" before positive values */
    unsigned char leading_zeros;   /* 1: the integer digits padded with zeros */
    unsigned char trailing_zeros;  /* 1: the decimal digits padded with zeros */
} mom_post__format_t;

/* An address (word) of the output syntax. */
typedef struct mom_post__address_s {
    const char *name;
    const char *format;      /* the name of its format */
    const char *leader;      /* text before the value, e.g. "X" */
    const char *trailer;     /* text after it ("" when none) */
    double minimum, maximum; /* the value's range */
    unsigned char modal;     /* 1: output only when the value changes */
} mom_post__address_t;

/* A block of the output syntax: its words (address names) in order. */
typedef struct mom_post__block_s {
    const char *name;
    int count;
    const char *const *words;
} mom_post__block_t;

/* The definitions a post extends, nearest first, then theirs. */
typedef struct mom_post_labels_s {
    int count;
    const char *const *labels;
} mom_post_labels_t;

/* Kinds of a user-defined event's parameter. */
enum {
    MOM_POST_parm_integer = 0,
    MOM_POST_parm_double = 1,
    MOM_POST_parm_string = 2,
    MOM_POST_parm_logical = 3,
    MOM_POST_parm_option = 4
};

/* A parameter of a user-defined event and its data. */
typedef struct MOM_POST_ude_parm_s {
    const char *name;
    int type;                     /* MOM_POST_parm_... */
    const char *label;            /* the text a dialog shows ("" when none) */
    const char *default_value;    /* as text ("" when none) */
    double minimum, maximum;      /* numeric kinds; both 0 when not given */
    int option_count;             /* MOM_POST_parm_option: the choices */
    const char *const *options;
} MOM_POST_ude_parm_t;

/* Categories of user-defined events: the machining modes they apply to. */
typedef enum CAM_machining_mode_e {
    CAM_MACHINING_MODE_mill = 1,   /* "MILL" */
    CAM_MACHINING_MODE_drill = 2,  /* "DRILL" */
    CAM_MACHINING_MODE_lathe = 3,  /* "LATHE" */
    CAM_MACHINING_MODE_wedm = 4    /* "WEDM" */
} CAM_machining_mode_t;

/* The caller's print routine: called with the constant format "%s\n" and
 * one line of the symbol table as its argument. */
typedef int (*MOM_POST_print_fn_t)(const char *format, ...);

/* Creation and deletion need a work part (641050).  *post is written only
 * on success; the object is the caller's to end with ZY_MOM_POST_delete. */
int ZY_MOM_POST_create(const char *definition, const char *handler, const char *events, void **post);
int ZY_MOM_POST_delete(void *post);

/* Turrets and pockets.  Arrays of identifiers: the post's, in definition
 * order (the definition's own, then those of its parents not redefined). */
int ZY_MOM_POST_ask_turret_ids(void *post, int *count, const char *const **ids);
int ZY_MOM_POST_is_turret_id_valid(void *post, const char *turret, unsigned char *valid);
int ZY_MOM_POST_is_pocket_id_valid(void *post, const char *turret, const char *pocket, unsigned char *valid);
/* The holding systems: the post's records. */
int ZY_MOM_POST_ask_turret_hold_sys(void *post, const char *turret, const MOM_POST_hold_sys_t **hold_sys);
int ZY_MOM_POST_ask_turret_pkt_ids(void *post, const char *turret, int *count, const char *const **ids);
int ZY_MOM_POST_ask_pocket_hold_sys(void *post, const char *turret, const char *pocket,
                                    const MOM_POST_hold_sys_t **hold_sys);
/* Fills the caller's record (its text is the post's). */
int ZY_MOM_POST_ask_pocket_preload(void *post, const char *turret, const char *pocket,
                                   MOM_POST_pocket_preload_t *preload);
/* The post's records. */
int ZY_MOM_POST_ask_pkt_tool_angles(void *post, const char *turret, const char *pocket,
                                    const MOM_POST_tool_angle_t **angles);
int ZY_MOM_POST_ask_pkt_tool_xforms(void *post, const char *turret, const char *pocket,
                                    const MOM_POST_tool_xform_t **xforms);
/* The pocket's tool query text, the post's ("" when none). */
int ZY_MOM_POST_ask_pkt_tool_query(void *post, const char *turret, const char *pocket, const char **query);
int ZY_MOM_POST_is_pocket_driven(void *post, const char *turret, const char *pocket, unsigned char *driven);
int ZY_MOM_POST_is_pocket_rotatable(void *post, const char *turret, const char *pocket, unsigned char *rotatable);
/* Whether the holding system of the pocket (turret, pocket) is generic. */
int ZY_MOM_POST_is_hold_sys_generic(void *post, const char *turret, const char *pocket, unsigned char *generic);

/* Output syntax: texts and records, the post's. */
int ZY_MOM_POST_ask_end_of_line(void *post, const char **text);
int ZY_MOM_POST_ask_word_separator(void *post, const char **text);
int ZY_MOM_POST_ask_format_symbol(void *post, const char *name, const mom_post__format_t **symbol);
int ZY_MOM_POST_ask_address_symbol(void *post, const char *name, const mom_post__address_t **symbol);
int ZY_MOM_POST_ask_block_symbol(void *post, const char *name, const mom_post__block_t **symbol);
/* Prints the formats, addresses and blocks, one line each, through
 * `print` ("%s\n" and the line); the routine's result is not examined. */
int ZY_MOM_POST_print_symbol_table(void *post, MOM_POST_print_fn_t print);
int ZY_MOM_POST_ask_parents(void *post, const mom_post_labels_t **labels);
/* The folder output files go to ("" when the definition names none). */
int ZY_MOM_POST_ask_out_file_dir(void *post, const char **dir);

/* User-defined events.  Arrays of names: the post's. */
int ZY_MOM_POST_ask_all_ude_names(void *post, int *count, const char *const **names);
int ZY_MOM_POST_ask_postevent_name(void *post, const char *event, const char **post_event);
int ZY_MOM_POST_ask_if_ude_exists(void *post, const char *event, unsigned char *exists);
int ZY_MOM_POST_ask_udes_by_ty_sty(void *post, int type, int subtype, int *count, const char *const **names);
/* Walks the elements of the event class `class_name`: *cursor is 0 for the
 * first element and is advanced by each call; an element is a list of
 * integers (*count of them at *values, the post's).  *found is 1 when an
 * element was given, 0 past the last (the cursor then stays).  An unknown
 * class gives ZY_MOM_POST_ERR_no_item. */
int ZY_MOM_POST_ask_nxt_ude_cls_elm(void *post, const char *class_name, int *cursor, int *count,
                                    const int **values, unsigned char *found);
int ZY_MOM_POST_ask_ude_parm_names(void *post, const char *event, int *count, const char *const **names);
int ZY_MOM_POST_ask_ude_parm_data(void *post, const char *event, const char *parameter,
                                  const MOM_POST_ude_parm_t **data);
/* Whether the text names a category (MILL, DRILL, LATHE, WEDM). */
int ZY_MOM_POST_is_valid_ctgy(void *post, const char *category, unsigned char *valid);
/* The event's categories: the count in the third argument, the post's
 * array in the fourth. */
int ZY_MOM_POST_ask_ude_ctgys(void *post, const char *event, int *count, const CAM_machining_mode_t **categories);

ZY_END_C

#endif
