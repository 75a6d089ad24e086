/* Modelling: suppression of features, suppression expressions, reorder,
 * and the parent curves of features. */
#ifndef ZY_MODL_SUPPRESS_H
#define ZY_MODL_SUPPRESS_H

#include <stdbool.h>

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_CANNOT_SUPPRESS 875004 /* the feature cannot be suppressed */
#define ZY_MODL_ERR_SUPPRESS_EXP    875013 /* no expression, or its value does not match the feature's state */
#define ZY_MODL_ERR_SUPPRESS_IN_USE 875017 /* the feature has one, or the expression controls another feature */
#define ZY_MODL_ERR_REORDER         671258 /* the move would put a feature before one of its inputs */

/* Reorder methods: the listed features go before or after the reference. */
#define ZY_MODL_REORDER_BEFORE 1
#define ZY_MODL_REORDER_AFTER  2

/* A parent curve's display record: the curve, two values of the host
 * (before a hide or show: the curve's blank state, 1 blanked, and its
 * layer; for a move: the layer it left and the layer it went to) and four
 * flag bytes of the host. */
typedef struct ZY_MODL_parent_disp_info_s {
    zy_tag_t curve;
    int value_1;
    int value_2;
    unsigned char flags[4];
} ZY_MODL_parent_disp_info_t, *ZY_MODL_parent_disp_info_p_t;

/* Suppress / unsuppress the listed features and update at once.  Features
 * that cannot be suppressed are left out of a suppression silently; each
 * feature is handed over once.  A failed update takes the model back and
 * returns its code. */
int ZY_MODL_suppress_feature(zy_list_p_t features);
int ZY_MODL_unsuppress_feature(zy_list_p_t features);
/* A new list (the caller's: ZY_MODL_delete_list) of the suppressed
 * features of the work part. */
int ZY_MODL_ask_suppress_list(zy_list_p_t *features);
/* Non-zero when the feature is suppressed. */
int ZY_MODL_ask_suppress_feature(zy_tag_t feature, int *suppressed);

/* Ties the feature's suppression to an expression: 1 means not suppressed,
 * any other value suppressed; every update gives the feature the state its
 * expression asks for.  The expression's value must agree with the
 * feature's present state (875013), the feature must have none yet and the
 * expression control no other feature otherwise (875017). */
int ZY_MODL_set_suppress_exp_tag(zy_tag_t feature, zy_tag_t exp);
/* The feature's suppression expression, or 0 when it has none. */
int ZY_MODL_ask_suppress_exp_tag(zy_tag_t feature, zy_tag_t *exp);
int ZY_MODL_unset_suppress_exp_tag(zy_tag_t feature);

/* Moves the listed features before (1) or after (2) the reference feature,
 * then updates.  A move that would put a feature before one of its inputs
 * is refused (671258); a failing update takes the move back too. */
int ZY_MODL_reorder_feature(zy_tag_t reference, zy_list_p_t features, int method);

/* Blanks the feature's parent curves: those named by the curve records,
 * or all when curve_count is 0.  With display_states (the address of the
 * caller's array of display_count records), the records of the curves
 * hidden are written into the caller's array from its first entry on, at
 * most display_count of them. */
int ZY_MODL_hide_parent_curves(zy_tag_t feature, int curve_count, ZY_MODL_parent_disp_info_t *curves,
                               int display_count, ZY_MODL_parent_disp_info_t **display_states);
/* Shows (show true) or blanks the feature's parent curves; when the
 * customer default "Solids_MoveCurvesToOtherLayer" is set, curves shown
 * also move to the work layer.  The records of curves shown (A) and moved
 * (B) are merged into the caller's arrays: an entry of the same curve is
 * updated, another is appended, growing the array.  The arrays must come
 * from the host allocator (or be null with count 0; the argument's code
 * otherwise) and stay the caller's (ZY_free). */
int ZY_MODL_show_parent_curves(zy_tag_t feature, bool show, int *count_a, ZY_MODL_parent_disp_info_t **array_a,
                               int *count_b, ZY_MODL_parent_disp_info_t **array_b);

#ifdef __cplusplus
}
#endif

#endif
