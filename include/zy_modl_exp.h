/* Expressions: the named values and formulas that drive the parameters of a
 * part's features.
 *
 * An expression text is an assignment, a name, '=' and a formula (such as
 * "len=2*width"), or a bare formula, which becomes a system expression with
 * a name the host makes (p0, p1, ...).  Formulas take numbers, the names of
 * other expressions of the part, + - * / ^ and parentheses, and the
 * functions sin cos tan (degrees), asin acos atan atan2 (degrees), sqrt abs
 * min max exp ln log log10 floor ceil round hypot mod pi().  Names start
 * with a letter or '_', hold letters, digits and '_', at most 132
 * characters, and are case-sensitive.
 *
 * The exports that take a name work in the work part; the ..._tag exports
 * address an expression by its tag.  Only ZY_MODL_dissect_exp_string,
 * ZY_MODL_ask_owning_feat_of_exp, ZY_MODL_is_geometric_expression,
 * ZY_MODL_is_exp_in_part and ZY_MODL_get_dimension_data check that the
 * interface is initialised; the others go to the host without the check.
 *
 * Expression files ("name=formula" a line, "[unit]name=formula" for an
 * expression with a unit, "//" comment lines) are written by
 * ZY_MODL_export_exp and read by ZY_MODL_import_exp.
 *
 * Units: a value is in its expression's unit, converted where a formula of
 * another unit of the same measure names it.  A number without a unit is in
 * the part's units: a formula without a unit, as every feature size is,
 * reads a length in the part's length unit (mm, or in in an inch part) and
 * an angle in degrees, and sin, cos and tan read an angle argument in
 * degrees ([in]w=1 makes a block edge "w" 25.4 mm long in a millimetre
 * part; [rad]r=pi()/2 gives sin(r) = 1). */
#ifndef ZY_MODL_EXP_H
#define ZY_MODL_EXP_H

#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "zy_types.h"

ZY_BEGIN_C

/* Codes of the expression service (texts: ZY_get_fail_message). */
#define ZY_MODL_ERR_EXP_SYNTAX        1050001 /* the formula does not parse */
#define ZY_MODL_ERR_EXP_UNDEFINED     1050002 /* the formula names a missing expression */
#define ZY_MODL_ERR_EXP_CYCLE         1050003 /* the formula depends on itself */
#define ZY_MODL_ERR_EXP_BAD_NAME      1050004 /* not a valid expression name */
#define ZY_MODL_ERR_EXP_NAME_EXISTS   1050005 /* the part has an expression of that name */
#define ZY_MODL_ERR_EXP_NO_NAME       1050006 /* an edit text without a name on the left */
#define ZY_MODL_ERR_EXP_NOT_FOUND     1050007 /* no expression of that name in the work part */
#define ZY_MODL_ERR_EXP_IN_USE        1050008 /* other expressions or features use it */
#define ZY_MODL_ERR_EXP_EVALUATION    1050009 /* the value cannot be computed (e.g. 1/0) */
#define ZY_MODL_ERR_EXP_NOT_EXP       1050011 /* the tag is not an expression */
#define ZY_MODL_ERR_EXP_NO_PART       1050014 /* no part for the expression */
#define ZY_MODL_ERR_EXP_EMPTY_TEXT    875013  /* no expression text */
#define ZY_MODL_ERR_EXP_IMPORT        875018  /* the expression file could not be imported */
#define ZY_MODL_ERR_EXP_EXPORT        875019  /* the expression file could not be written */
#define ZY_MODL_ERR_NOT_A_FEATURE     875233  /* the tag is not a feature */
#define ZY_MODL_ERR_DIMENSION_DATA    875362  /* no dimension data for the expression */

/* Import modes of ZY_MODL_import_exp. */
#define ZY_MODL_EXP_IMPORT_REPLACE 0 /* formulas of names the part has are replaced */
#define ZY_MODL_EXP_IMPORT_KEEP    1 /* names the part has keep their formulas */
#define ZY_MODL_EXP_IMPORT_UPDATE  2 /* only names the part has are edited */

/* What the host's expression display gives for an expression. */
typedef struct ZY_MODL_dimension_data_s {
    zy_tag_t expression; /* the expression */
    zy_tag_t object;     /* the second object given, or NULL_TAG */
    double value;        /* its current value */
    char name[133];      /* its name */
    char formula[257];   /* its formula, cut at 256 characters */
    char unit[17];       /* its unit, "" for none */
} ZY_MODL_dimension_data_s, *ZY_MODL_dimension_data_p_t;

/* By name, in the work part. */
/* Creates an expression from a text (assignment or bare formula). */
int ZY_MODL_create_exp(const char *expr_string);
/* Creates a named expression ("len=25") or a system expression ("2*p1") and
 * gives its tag. */
int ZY_MODL_create_exp_tag(const char *expr_string, zy_tag_t *exp);
/* Gives the named expression a new formula: "name=formula".  1050006 when
 * the text has no name, 1050007 when the work part has no such expression,
 * 671257 when the new formula would make a feature's size rest on a
 * measure (zy_gexp.h) of that feature's own geometry, nothing changed. */
int ZY_MODL_edit_exp(const char *expr_string);
/* Renames an expression; formulas that name it follow.  1050007 when there
 * is no expression old_name. */
int ZY_MODL_rename_exp(const char *old_name, const char *new_name);
int ZY_MODL_delete_exp(const char *name);
/* The current value of the named expression (1050007 when there is none). */
int ZY_MODL_eval_exp(const char *name, double *value);
/* The assignment text "name=formula" of the named expression, into the
 * caller's buffer of 257 bytes (cut at 256 characters); the buffer is not
 * written when there is no such expression (1050007). */
int ZY_MODL_ask_exp(const char *name, char expr_string[257]);

/* By tag. */
/* Deletes the expression; 0 whatever the host's delete reports as its result. */
int ZY_MODL_delete_exp_tag(zy_tag_t exp);
int ZY_MODL_ask_exp_tag_value(zy_tag_t exp, double *value);
/* *string: a new C string of the assignment text; free it with ZY_free. */
int ZY_MODL_ask_exp_tag_string(zy_tag_t exp, char **string);

/* Splits an expression text into its left side (the name, "" for a bare
 * formula) and its right side (the formula), and gives the work part's
 * expression of that name (NULL_TAG when none or for a bare formula).  On
 * success *lhs and *rhs are new C strings the caller frees with ZY_free; on
 * failure they are left as they were: 875013 for a missing or empty text,
 * 1105025 without a work part. */
int ZY_MODL_dissect_exp_string(const char *expr_string, char **lhs, char **rhs, zy_tag_t *exp);

/* Files. */
/* Writes the work part's expressions, sorted by name.  875019 on failure. */
int ZY_MODL_export_exp(const char *file_name);
/* Reads expressions from a file into the work part, all or nothing; mode
 * one of ZY_MODL_EXP_IMPORT_* (else 1105005, the file unread).  875018 on
 * failure (a line that is refused as its edit would be among them). */
int ZY_MODL_import_exp(const char *file_name, int mode);

/* Relations.  Arrays handed out are new; free them with ZY_free. */
/* The expressions of a feature (875233 for a tag that is not a feature). */
int ZY_MODL_ask_exps_of_feature(zy_tag_t feature, int *number_of_exps, zy_tag_t **exps);
/* All expressions of the part of the object. */
int ZY_MODL_ask_exps_of_part(zy_tag_t object, int *number_of_exps, zy_tag_t **exps);
/* The features that use the expression, directly or through expressions
 * whose formulas name it. */
int ZY_MODL_ask_features_of_exp(zy_tag_t exp, int *number_of_feats, zy_tag_t **feats);
/* The one feature that uses the expression, or NULL_TAG when none or
 * several do. */
int ZY_MODL_ask_owning_feat_of_exp(zy_tag_t exp, zy_tag_t *feature);
/* One-byte booleans. */
int ZY_MODL_is_geometric_expression(zy_tag_t exp, bool *is_geometric);
int ZY_MODL_is_exp_in_part(zy_tag_t part, const char *name, bool *exists);

/* Fills *data for the expression through the host's expression display,
 * under the undo mark "Create dimension from expressions", which stays
 * set on success (the caller may undo to it) and is rolled back and
 * deleted on failure. */
int ZY_MODL_get_dimension_data(zy_tag_t exp, zy_tag_t object, ZY_MODL_dimension_data_p_t data);

ZY_END_C

#endif
