/* The knowledge language: values and lists, rules (creation, evaluation,
 * deletion), adoption of model objects, inquiry of classes, rules,
 * instances and measures, and the user class directories.
 *
 * The language's model belongs to a part (its instance manager); every
 * call works on the model of the work part.  Instances are named by name
 * chains: "Root:" is the top instance, and a child's chain is its parent's
 * chain, the child's name and a colon ("Root:frame:leg_2:").  A NULL chain
 * means "Root:".  A rule is named by its instance's chain followed by the
 * rule's name ("Root:frame:length").
 *
 * Handles are addresses of host records.  The host keeps the set of its
 * live values, lists, instances and rules and checks every handle before
 * it reads it: a null, released or foreign handle gives 1105004 (or the
 * code of its argument's position), never a read.
 *
 * Ownership, one rule per kind of handle:
 *   ZY_LX_value_t     every value an export hands out is the caller's, a
 *                     record of its own: release it with
 *                     ZY_LX_free_rule_value, which releases the value and
 *                     what it owns (its string, coordinates, error record,
 *                     frame, and the list of a list value with that list's
 *                     items).  A value never owns an instance.  Makers copy
 *                     what they are given (a string, three doubles, a list),
 *                     so a value is independent of its source.
 *   ZY_LX_list_t      every list an export hands out is the caller's:
 *                     release it with ZY_LX_free_list_object_contents, which
 *                     releases the list and each value in it.  ZY_LX_list_push
 *                     and ZY_LX_list_pop consume the list they are given and
 *                     hand back the one to use from then on.
 *   ZY_LX_instance_t  belongs to the model; never released by the caller.
 *                     It stays valid until the instance goes (deletion,
 *                     revert, undo, closing the part).
 *   ZY_LX_rule_t      belongs to the model, as instances.
 *   ZY_LX_name_t      an interned token; lives for the process.
 *   char*, char**     text results are the caller's unless the declaration
 *                     says otherwise: a string is freed with ZY_free, an
 *                     array of strings with ZY_free_string_array, other
 *                     arrays with ZY_free.
 *
 * Booleans are one-byte booleans (bool).  Codes 3095003, 3130024 to 3130027
 * and 3270063 to 3270066 are the host's, with the host's texts from
 * ZY_get_fail_message. */
#ifndef ZY_LX_H
#define ZY_LX_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* Handles (opaque: never look inside). */
typedef struct ZY_LX_value_s *ZY_LX_value_t;
typedef struct ZY_LX_list_s *ZY_LX_list_t;
typedef struct ZY_LX_instance_s *ZY_LX_instance_t;
typedef struct ZY_LX_rule_s *ZY_LX_rule_t;
/* A name: the same string always gives the same token; 0 is no name. */
typedef uint32_t ZY_LX_name_t;

/* The kinds of a value as ZY_LX_ask_type reports them.  The host numbers
 * further kinds (0, 2, 4, 9, 11) that have no makers or readers here;
 * ZY_LX_ask_type passes their numbers through. */
typedef enum ZY_LX_type_e {
    ZY_LX_TYPE_ERROR = 1,     /* an error code */
    ZY_LX_TYPE_BOOLEAN = 3,   /* 0 or 1 */
    ZY_LX_TYPE_FRAME = 5,     /* a coordinate frame, a 4x4 matrix */
    ZY_LX_TYPE_TAG = 6,       /* the instance that stands for a model object */
    ZY_LX_TYPE_INTEGER = 7,   /* a signed 32-bit integer, with a measure */
    ZY_LX_TYPE_LIST = 8,      /* a list of values */
    ZY_LX_TYPE_NAME = 10,     /* a name token */
    ZY_LX_TYPE_NUMBER = 12,   /* a double, with a measure */
    ZY_LX_TYPE_INSTANCE = 13, /* an instance of a class */
    ZY_LX_TYPE_POINT = 14,    /* three doubles x, y, z */
    ZY_LX_TYPE_STRING = 15,   /* a text */
    ZY_LX_TYPE_VECTOR = 16,   /* three doubles */
    ZY_LX_TYPE_USER = 17      /* one 32-bit word the language does not read */
} ZY_LX_type_t;

/* Codes of the host that these functions return. */
#define ZY_LX_ERR_NO_LIST_OF_INSTANCE 3095003 /* no list for the name chain */
#define ZY_LX_ERR_INIT_PART_1 3130024         /* the part's model could not be set up (host status 1) */
#define ZY_LX_ERR_INIT_PART_2 3130025         /* host status 2 */
#define ZY_LX_ERR_INIT_PART_3 3130026         /* host status 3 */
#define ZY_LX_ERR_INIT_PART_ALREADY 3130027   /* the host reported 3270064 while setting up */
#define ZY_LX_ERR_NO_MODEL 3270063            /* the part has no knowledge model */
#define ZY_LX_ERR_MODEL_EXISTS 3270064
#define ZY_LX_ERR_NO_STRING_OF_NAME 3270065   /* a name token without a string */
#define ZY_LX_ERR_FUNCTION_FAILED 3270066     /* a library function could not be run */
#define ZY_LX_ERR_MODEL_BUSY 3270089          /* a change of the model or the classes while a rule is computed */
#define ZY_LX_ERR_WORK_BUDGET 3270091         /* one request evaluated more formula nodes than its budget */

/* ---- Values: makers ------------------------------------------------------
 * Each clears *value first, then makes a new value of the caller's
 * (release: ZY_LX_free_rule_value).  1105000 when the interface is not
 * initialised; 1105005 when `value` is NULL. */
int ZY_LX_make_boolean(bool flag, ZY_LX_value_t *value);          /* any non-zero byte is true */
int ZY_LX_make_integer(int number, ZY_LX_value_t *value);
int ZY_LX_make_number(double number, ZY_LX_value_t *value);
int ZY_LX_make_name(ZY_LX_name_t name, ZY_LX_value_t *value);
/* The value holds a copy of `string` (NULL: 1105004). */
int ZY_LX_make_string(const char *string, ZY_LX_value_t *value);
/* The value holds a copy of the three doubles (NULL: 1105004). */
int ZY_LX_make_point(const double point[3], ZY_LX_value_t *value);
int ZY_LX_make_vector(const double vector[3], ZY_LX_value_t *value);
/* Refers to the instance (a live instance, else 1105004); does not own it. */
int ZY_LX_make_instance(ZY_LX_instance_t instance, ZY_LX_value_t *value);
/* Holds a copy of the list and its items: the caller still releases `list`. */
int ZY_LX_make_list(ZY_LX_list_t list, ZY_LX_value_t *value);
int ZY_LX_make_user(uint32_t word, ZY_LX_value_t *value);
int ZY_LX_make_error(int code, ZY_LX_value_t *value);
/* A frame of the work part from a 4x4 matrix, row by row (NULL: 1105004). */
int ZY_LX_make_frame(const double matrix[16], ZY_LX_value_t *value);
/* The instance standing for a model object, adopting the object when it has
 * none yet; 1105004 when the tag names nothing that can be adopted. */
int ZY_LX_make_tag(zy_tag_t object, ZY_LX_value_t *value);

/* ---- Values: readers -----------------------------------------------------
 * Each takes the value first; 1105004 when it is not a live value or not of
 * the kinds the reader accepts (the out-argument keeps what it held, except
 * ZY_LX_ask_tag, which clears it first); 1105005 when the out-argument is
 * NULL. */
int ZY_LX_ask_boolean(ZY_LX_value_t value, bool *flag);
/* Integer as it is; number truncated toward zero (2.9 -> 2, -2.9 -> -2). */
int ZY_LX_ask_integer(ZY_LX_value_t value, int *number);
/* Number as it is; integer converted. */
int ZY_LX_ask_number(ZY_LX_value_t value, double *number);
int ZY_LX_ask_name(ZY_LX_value_t value, ZY_LX_name_t *name);
/* The value's own string, NOT a copy: do not free it; valid while the
 * value lives. */
int ZY_LX_ask_string(ZY_LX_value_t value, char **string);
int ZY_LX_ask_point(ZY_LX_value_t value, double point[3]);
int ZY_LX_ask_vector(ZY_LX_value_t value, double vector[3]);
/* The instance (the model's, not released). */
int ZY_LX_ask_instance(ZY_LX_value_t value, ZY_LX_instance_t *instance);
/* A new copy of the value's list, the caller's (release:
 * ZY_LX_free_list_object_contents). */
int ZY_LX_ask_list(ZY_LX_value_t value, ZY_LX_list_t *list);
int ZY_LX_ask_user(ZY_LX_value_t value, uint32_t *word);
int ZY_LX_ask_error(ZY_LX_value_t value, int *code);
/* The frame's 4x4 matrix, row by row. */
int ZY_LX_ask_frame(ZY_LX_value_t value, double matrix[16]);
/* The model object the instance stands for; NULL_TAG (status 0) when it
 * stands for none. */
int ZY_LX_ask_tag(ZY_LX_value_t value, zy_tag_t *object);

/* ---- Values: other operations ------------------------------------------- */
/* The value's kind, 0 to 17; ZY_LX_TYPE_ERROR for a kind beyond. */
int ZY_LX_ask_type(ZY_LX_value_t value, ZY_LX_type_t *type);
/* The token of a string (NULL: 1105004). */
int ZY_LX_ask_name_of_string(const char *string, ZY_LX_name_t *name);
/* A copy of the string of a token, the caller's (ZY_free); 1105004 for 0,
 * 3270065 for a token without a string. */
int ZY_LX_ask_string_of_name(ZY_LX_name_t name, char **string);
/* The model object an instance stands for; NULL_TAG (status 0) for none. */
int ZY_LX_ask_qv_object(ZY_LX_instance_t instance, zy_tag_t *object);
/* The instance that stands for a model object; NULL (status 0) for none. */
int ZY_LX_ask_melder_object(zy_tag_t object, ZY_LX_instance_t *instance);

/* ---- Lists ---------------------------------------------------------------
 * A list is a stack: push puts a value at the front, pop takes the front,
 * item 1 is the front.  Only ZY_LX_list_push takes NULL as the empty list;
 * the others refuse a NULL list with 1105004. */
/* Puts a copy of `value` at the front; *new_list is the list to use from
 * then on (`list` is consumed). */
int ZY_LX_list_push(ZY_LX_list_t list, ZY_LX_value_t value, ZY_LX_list_t *new_list);
/* Takes the front value off (1105004 for an empty list): *value is a new value of the caller's
 * (ZY_LX_free_rule_value), *rest the list to use from then on (`list` is
 * consumed). */
int ZY_LX_list_pop(ZY_LX_list_t list, ZY_LX_value_t *value, ZY_LX_list_t *rest);
/* The number of items.  `list` may also be a value of kind list. */
int ZY_LX_ask_list_count(ZY_LX_list_t list, int *count);
/* The same as ZY_LX_ask_list_count. */
int ZY_LX_count_list_items(ZY_LX_list_t list, int *count);
/* A copy of item `index` (from 1), the caller's (ZY_LX_free_rule_value);
 * 1105005 and *item NULL for an index outside 1 to the count. */
int ZY_LX_ask_list_item(ZY_LX_list_t list, int index, ZY_LX_value_t *item);
/* Item `index` (from 1) with its two texts: the name of its kind
 * ("Number", "String", ...) and its text form.  The texts are the caller's
 * (ZY_free), the item a copy of the caller's (ZY_LX_free_rule_value).  An
 * index outside the list gives the host's code and NULL outputs. */
int ZY_LX_ask_value_of_list_item(ZY_LX_list_t list, int index, char **first_text, char **second_text,
                                 ZY_LX_value_t *item);
/* A new list of the caller's (ZY_LX_free_list_object_contents) holding one
 * instance value per child of the instance named by the chain (NULL:
 * "Root:"); 3095003 when the chain names no instance. */
int ZY_LX_ask_list_of_instance(const char *name_chain, ZY_LX_list_t *list);
/* Releases the list and each value in it; the handle is dead afterwards.
 * NULL is nothing to release (status 0). */
int ZY_LX_free_list_object_contents(ZY_LX_list_t list);
/* The instance of arguments[index] (index from 0), for the argument arrays a
 * library function receives: the last entry is the calling instance.  The
 * array carries no count: `index` must lie inside it. */
int ZY_LX_ask_instance_of_args(ZY_LX_value_t *arguments, int index, ZY_LX_instance_t *instance);

/* ---- Rules: creation, evaluation, deletion ------------------------------
 * Each modifying call runs inside an undo mark named after it and rolls the
 * model back to it when it fails.  1105012 when there is no work part;
 * 3270063 when the work part has no knowledge model. */

/* Adds (or overrides) the rule `rule_name` of type `rule_type` (a kind name
 * such as "number", "string", "list", "child", in any letter case) with
 * `formula` on the instance named by `name_chain` (NULL: "Root:"), then
 * updates the model, so that model objects driven by rules follow.
 * `measure` (may be NULL or "") is the measure of the rule's numeric values
 * ("Length", "Angle", ...; see ZY_LX_ask_measure_of_value).
 * 1105005 when the type contains "child" and the chain names no instance. */
int ZY_LX_create_rule(const char *name_chain, const char *rule_name, const char *rule_type, const char *formula,
                      const char *measure);
/* The same without the model update. */
int ZY_LX_create_rule_no_update(const char *name_chain, const char *rule_name, const char *rule_type,
                                const char *formula, const char *measure);
/* Adds a child rule `child_name` of class `child_class` on the instance named
 * by `name_chain` (NULL: "Root:") of the model of `part` (NULL_TAG: the
 * work part), with `count` parameters (names and formulas, in order).
 * *child_chain is the new child's name chain, the caller's (ZY_free).
 * 1105005 when the chain names no instance; 1105013 for a negative count;
 * 1105014 or 1105015 for a NULL array or a NULL entry in it. */
int ZY_LX_create_child_rule(zy_tag_t part, const char *name_chain, const char *child_name,
                            const char *child_class, int count, const char **param_names,
                            const char **param_formulas, char **child_chain);
/* Removes the dynamic rule of that name from every instance of the class
 * (the class files keep their own rules). */
int ZY_LX_delete_class_rule(const char *class_name, const char *rule_name);
/* Removes a dynamic rule of an instance; the class's own rule shows again. */
int ZY_LX_delete_instance_rule(const char *name_chain, const char *rule_name);
/* Removes the child rule `rule_name` of the instance, with its child. */
int ZY_LX_remove_rule_only(const char *name_chain, const char *rule_name);
/* Removes every dynamic rule of the work part's model. */
int ZY_LX_remove_all_rules(void);
/* Reverts the instance named by the chain (NULL: every instance) to its
 * class as the class files now stand. */
int ZY_LX_revert(const char *name_chain);
/* The value of the rule named by `rule_chain`, the caller's
 * (ZY_LX_free_rule_value). */
int ZY_LX_evaluate_rule(const char *rule_chain, ZY_LX_value_t *value);
/* The value's text form, the caller's (ZY_free). */
int ZY_LX_evaluate_rule_to_string(const char *rule_chain, char **text);
/* Releases any value an export handed out, with everything it owns.  A
 * NULL value is nothing to do (status 0); a dead or foreign handle 1105004. */
int ZY_LX_free_rule_value(ZY_LX_value_t value);
/* The instances standing for model objects, one per tag, adopting under
 * "Root:" the objects that have none; *instances is an array of `count`
 * handles, the caller's (ZY_free; the instances are the model's).  1105004
 * for a NULL array, a count below 1 or a tag that cannot be adopted (then
 * *instances is NULL and nothing is adopted). */
int ZY_LX_adopt_qv_objects(const zy_tag_t *objects, int count, ZY_LX_instance_t **instances);
/* The same; `driven` false adopts the objects for reading only: their rules
 * never drive the objects. */
int ZY_LX_adopt_kz_objects(const zy_tag_t *objects, int count, bool driven, ZY_LX_instance_t **instances);
/* Gives the part a knowledge model (its root instance of class Root). */
int ZY_LX_init_part(zy_tag_t part);
/* There is one edit method: these do nothing and return 0. */
int ZY_LX_ask_edit_method(void);
int ZY_LX_set_edit_method(void);

/* ---- Rules and classes: inquiry ------------------------------------------
 * Predicates write a one-byte boolean.  Text results are the caller's
 * (ZY_free), lists of names arrays of the caller's (ZY_free_string_array);
 * each result is cleared first. */
int ZY_LX_is_child_rule(ZY_LX_rule_t rule, bool *answer);
int ZY_LX_is_child_list_rule(ZY_LX_rule_t rule, bool *answer);
int ZY_LX_is_parameter_rule(ZY_LX_rule_t rule, bool *answer);
int ZY_LX_is_canonical_rule(ZY_LX_rule_t rule, bool *answer);
int ZY_LX_is_modifiable_rule(ZY_LX_rule_t rule, bool *answer);
int ZY_LX_is_cached_rule(ZY_LX_rule_t rule, bool *answer);
int ZY_LX_is_uncached_rule(ZY_LX_rule_t rule, bool *answer);
int ZY_LX_is_lookup_rule(ZY_LX_rule_t rule, bool *answer);
int ZY_LX_is_hidden_rule(ZY_LX_rule_t rule, bool *answer);
int ZY_LX_is_method(ZY_LX_rule_t rule, bool *answer);
/* True for a rule that was created on an instance (not from a class file). */
int ZY_LX_is_dynamic(ZY_LX_rule_t rule, bool *answer);
/* True when the instance has a rule of that name of its own (dynamic). */
int ZY_LX_is_local(const char *name_chain, const char *rule_name, bool *answer);
int ZY_LX_is_child_list_instance(const char *name_chain, bool *answer);
int ZY_LX_is_rule_in_class(const char *class_name, const char *rule_name, bool *answer);
/* True when the rule's value is in the cache. */
int ZY_LX_is_rule_computed(const char *name_chain, const char *rule_name, bool *answer);

int ZY_LX_ask_rule_name(ZY_LX_rule_t rule, char **name);
int ZY_LX_ask_rule_type(ZY_LX_rule_t rule, char **type);
int ZY_LX_ask_default_formula(ZY_LX_rule_t rule, char **formula);
/* The rule (the model's) of that name on the instance; NULL when none. */
int ZY_LX_ask_rule_of_instance(const char *name_chain, const char *rule_name, ZY_LX_rule_t *rule);
/* The rule of that name of `owner`, a class name or an instance's chain. */
int ZY_LX_ask_rule_of_name(const char *owner, const char *rule_name, ZY_LX_rule_t *rule);
/* The instance's class name; NULL when the chain names no instance. */
int ZY_LX_ask_instance_class(const char *name_chain, char **class_name);
/* The type of the instance's rule of that name; NULL (status 0) when none. */
int ZY_LX_ask_parameter_type(const char *name_chain, const char *param_name, char **type);
/* The formula of a parameter of `owner` (a class name or an instance's
 * chain); NULL when none. */
int ZY_LX_ask_parameter_formula(const char *owner, const char *param_name, char **formula);
/* The instance's own name chain, NOT a copy: do not free it; valid while
 * the instance lives.  Written only on success. */
int ZY_LX_ask_name_chain_of_instance(ZY_LX_instance_t instance, char **name_chain);
/* The formula text by which rules refer to a model object or an expression
 * (the caller's, ZY_free); NULL when there is none. */
int ZY_LX_ask_rule_text_of_referencing_object(zy_tag_t object, char **text);

/* Classes: `selector` 0 the user's classes (from the class directories),
 * 1 the host's own classes, 2 both; any other value is taken as 2. */
int ZY_LX_ask_classes(int selector, int *count, char ***names);
int ZY_LX_ask_all_classes(int *count, char ***names);
/* The class and its ancestors, nearest first. */
int ZY_LX_ask_ancestor_classes(const char *class_name, int *count, char ***names);
/* The parameter rules of `owner` (a class name or an instance's chain).
 * Note the order: the array before the count. */
int ZY_LX_ask_parameters(const char *owner, char ***names, int *count);
/* The rule types the language knows. */
int ZY_LX_ask_rule_types(int *count, char ***types);
/* The rules of a class, its own and inherited, nearest first: an array of
 * the caller's (ZY_free); the rules are the model's. */
int ZY_LX_ask_rules_of_class(const char *class_name, int *count, ZY_LX_rule_t **rules);
/* The names of the instance's dynamic rules; on "Root:" the rules that
 * mirror the part's expressions are left out. */
int ZY_LX_ask_rules(const char *name_chain, int *count, char ***names);

/* ---- Measures and the part's model-object classes ------------------------ */
/* The measure of a numeric value ("Length", "Angle", ...; "Number" for
 * none), the measure table's own string: do not free it; it lives for the
 * process.
 * 1105004 unless the value is an integer or a number. */
int ZY_LX_ask_measure_of_value(ZY_LX_value_t value, char **measure);
/* Gives a numeric value a measure by name. */
int ZY_LX_set_measure_of_value(ZY_LX_value_t value, const char *measure);
/* The base unit of a measure ("mm" for "Length"), the table's own string:
 * do not free it. */
int ZY_LX_ask_base_unit_of_measure(const char *measure, char **unit);
/* Whether the part's model-object classes are enabled (1105004 for
 * NULL_TAG, 3270063 for a part without a knowledge model). */
int ZY_LX_ask_kz_classes_enabled(zy_tag_t part, bool *enabled);
int ZY_LX_set_kz_classes_enabled(zy_tag_t part, bool enabled);

/* ---- The language and its class directories ------------------------------ */
/* Whether the language's kernel is available. */
int ZY_LX_is_initialized(bool *available);
/* Appends a directory to the user class directories. */
int ZY_LX_add_search_library(const char *directory);
/* Replaces the user class directories; every instance then takes its class
 * as the new directories have it (dynamic rules stay).  A list the host
 * refuses (an empty entry) changes nothing. */
int ZY_LX_set_user_class_dir(char **directories, int count);
/* The user class directories joined into one path text (separated by ':'),
 * the caller's (ZY_free). */
int ZY_LX_ask_user_class_dir(char **path);

/* ---- Function documentation ------------------------------------------------
 * A function's documentation is its doc comment in its class file, in the
 * format of docs/knowledge-language.md (sections "Description:", "Input
 * Arguments:", "Returns:", "See Also:"); the built-in functions are
 * documented by the host.  None of these three calls checks that the
 * interface is initialised. */
/* One function's parsed documentation.  Every text out is a new string of
 * the caller's (ZY_free), or NULL for an empty section or an unknown (or
 * NULL) function: `following_text` the function's declaration ("Number
 * add(a, b)"), then the four sections.  `flag`: true when the function is
 * documented.  NULL out pointers are skipped. */
void ZY_LX_parse_function_for_docs(const char *function, char **following_text, char **description,
                                   char **input_arguments, char **returns, char **see_also, bool *flag);
/* Writes one text file per function (the built-ins and the functions of the
 * class files of the user class directories) into
 * <output>/func_dir/<class file>/<function>.txt, <output> being
 * VRAX_FUNCTION_OUTPUT_DIR or else VRAX_TMP_DIR, and then starts the
 * documentation program VRAX_LX_FUNCTION_DOCS_PROGRAM (when set) in
 * <output>/func_dir.  Logs its progress.  The text files stay.
 * Returns 0 (at the previous level: the result of closing the run's scratch
 * part); 1020010 when neither variable is set (nothing is written); a
 * failure's code. */
int ZY_LX_parse_all_funcs_for_docs(void);
/* The same for the functions of the class files of `directory` and every
 * directory below it, each directory with class files in its turn: its
 * page folder is made (<setting>/[<page_subdirectory>/htmldir/]<path below
 * directory's parent>), its text files are written, and the program is
 * started on <output>.  At the end the run removes the text files and the
 * folders it made for them (and nothing else).  `page_subdirectory` may be
 * NULL.  Returns 0 (at the previous level: the result of the removal);
 * 1105004 for a NULL or empty directory; 1020017 for a name of 260
 * characters or more; 1105005 for a page subdirectory naming a parent
 * folder (".."); 1020010 when neither variable is set; a failure's
 * code. */
int ZY_LX_parse_funcs_in_dir_for_docs(const char *directory, const char *page_subdirectory);

/* ---- Library functions ---------------------------------------------------
 * A rule calls a C function of a user library that a class file declares:
 *     external number twice(x) from "shapes" symbol "shapes_twice";
 * The library name is qualified by the application folder of the calling
 * instance's class file (the folder holding it: "gear/shapes" for a class
 * of /apps/gear/Gear.dfa) and looked for only inside the host's application
 * folders (the host setting ZYHOST_APPLICATION_DIRS): as given, then with
 * ".so".  An absolute name, a name with "..", a file whose real path leaves
 * the folder, and a name of 256 characters or more are never found.  What
 * a name resolved to is kept for the life of the process.
 *
 * The function has this shape: `arguments` holds count + 1 values, the
 * call's `count` arguments (the engine's own values: read them, do not
 * release them) followed by the calling instance, the engine's too
 * (ZY_LX_ask_instance_of_args with index `count`).  Releasing any of them
 * gives 3270080.  *result is NULL on entry; the function may leave it
 * NULL (the rule gets the empty list) or set it to a new value of its own
 * making (a ZY_LX_make_* value), which then passes to the engine: do not
 * release it.  Anything else (a value not made by the host, a C++
 * exception thrown out of the function) fails the call with 3270066, and
 * nothing the host did not make is released.
 *
 * While the function runs, its rule is being computed: the calls that
 * change the knowledge model or the class library (rule creation and
 * deletion, ZY_LX_remove_all_rules, ZY_LX_revert, the class directories,
 * adoption) give ZY_LX_ERR_MODEL_BUSY and change nothing; reading calls
 * (evaluation, inquiry) work. */
typedef void (*ZY_LX_user_function_t)(ZY_LX_value_t *arguments, int count, ZY_LX_value_t *result);

/* The engine's argument list: `count` values; 1 to count - 2 the call's
 * arguments, count - 1 the library name, count the function name (strings). */
typedef struct ZY_LX_arg_list_s {
    int count;
    ZY_LX_value_t *values;
} ZY_LX_arg_list_t;

/* Entry points for the host's engine (it calls them; a program has no need
 * to): run the library function the list names for `instance` and write its
 * result value into `result` (a value record of the engine's, which then
 * owns what the value holds).  0, or 3270066 when the function could not
 * be run (also for a dead instance, a NULL or short list, names that are
 * not strings, a dead result record).  No trace hooks and no
 * initialisation check; the host state they change is back on every way
 * out.  The plain entry runs the function as a rule's user exit; the
 * dialog entry runs it in the interface's own run-time environment. */
int ZY_LX_invoke_user_function(ZY_LX_instance_t instance, const ZY_LX_arg_list_t *list, ZY_LX_value_t result);
int ZY_LX_invoke_user_function_dialog(ZY_LX_instance_t instance, const ZY_LX_arg_list_t *list,
                                      ZY_LX_value_t result);

ZY_END_C

#endif
