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

ZY_END_C

#endif
