/* Copy and paste of features, removing the parameters of bodies, curves
 * and points, and control features.
 *
 * Copy and paste: a program asks which outside objects (references) a group
 * of features reads, then pastes copies of the features with a replacement
 * for each reference (0 keeps the reference as it is).  The copies come
 * after the work part's current feature.
 *
 * Memory: the arrays and names handed out are the caller's (host
 * allocator): release arrays with ZY_free and the names with
 * ZY_free_string_array. */
#ifndef ZY_MODL_PASTE_H
#define ZY_MODL_PASTE_H

#include "zy_modl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- Copy and paste ------------------------------------------------------------------ */

/* True when the feature can be copied.  A null feature gives 1105004, a tag
 * of no live feature 875233. */
int ZY_MODL_feature_can_be_copied(zy_tag_t feature, bool *can_copy);

/* The outside objects the features read, each once, with a name each
 * ("<role> (<feature name>)", at most 255 bytes): the bodies they combine
 * with or change, their tool bodies, faces and edges (as they are now),
 * curves, datums and features outside the group.  `n` is 0 (and the two
 * arrays are not written) when there are none.  A face or edge a feature
 * reads that is gone gives 671256. */
int ZY_MODL_ask_references_of_features(zy_tag_t *features, int count, zy_tag_t **references, char ***names,
                                       int *n);

/* Copies the features and pastes the copies, each reference i read through
 * replacements[i] (0: kept; the last pair of a reference wins; a replaced
 * face or edge brings its body: the replacement's body stands for it).
 * expression_option: 0 the copies get copies of the features' size
 * expressions, 1 the copies' sizes follow the originals' expressions.
 * positioning_option: 0 the registered positioning routine is asked with
 * each copy (a nonzero answer rejects the paste), 1 it is not asked.
 * *new_features: a new array of `count` tags, the copy of each feature
 * given in the caller's order.  A feature that cannot be copied gives
 * 671254; a replacement of another kind than its reference 875439; the
 * routine's rejection -3; nothing is copied then. */
int ZY_MODL_copy_paste_features(zy_tag_t *features, int count, zy_tag_t *references, zy_tag_t *replacements, int n,
                                int expression_option, int positioning_option, zy_tag_t **new_features);
/* The same, without handing out the copies. */
int ZY_MODL_paste_features(zy_tag_t *features, int count, zy_tag_t *references, zy_tag_t *replacements, int n,
                           int expression_option, int positioning_option);

/* --- Removing parameters ----------------------------------------------------------------
 * The list is only read.  Each item must name an object (else 875027), not an
 * occurrence (875161), of a loaded part (641074).  A failure leaves the model
 * as it was.  Neither export makes an initialisation check of its own. */

/* Flattens the history of each solid body of the list: its features (with
 * their own expressions) are deleted and it keeps its solid as one
 * stored-shape feature, its faces and edges keeping their tags.  Anything but
 * a solid body gives 875032. */
int ZY_MODL_delete_body_parms(zy_list_p_t bodies);
/* The same for bodies; a curve or point made by a curve feature loses the
 * feature and stays a plain object (members of a sketch are skipped).
 * Anything else gives 875033. */
int ZY_MODL_delete_object_parms(zy_list_p_t objects);

/* --- Control features -----------------------------------------------------------------
 * An instance set controls its instances (its leading member first, then its
 * instance list); a feature set controls its members.  Neither export has
 * trace hooks. */

/* The features the control feature controls: *count, and when `features` is
 * not NULL a new array of them (NULL for none).  A tag that is not a control
 * feature gives 875004 with the count 0. */
int ZY_MODL_ask_features_of_cf(zy_tag_t control, zy_tag_t **features, int *count);
/* The control feature of a feature (an instance's set, else the earliest
 * feature set holding it), or 0 when none.  A tag of no feature gives 875004. */
int ZY_MODL_ask_cf_of_feature(zy_tag_t feature, zy_tag_t *control);

#ifdef __cplusplus
}
#endif

#endif
