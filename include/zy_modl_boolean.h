/* Booleans of solid bodies and boolean features.
 *
 * The booleans combine a tool body with a target body of the work part as a
 * boolean feature in the target's history (a tool of another part is first
 * copied into the work part; a body without features first gets a feature
 * of its stored solid).  Each runs under an undo mark: a failure leaves the
 * model as it was.  Body codes: 875027 a tag that names no body of the work
 * part, 875032 an object that is not a body, 875388 a sheet in a unite,
 * 875283 bodies that cannot be combined, 875288 a body without a solid.
 */
#ifndef ZY_MODL_BOOLEAN_H_INCLUDED
#define ZY_MODL_BOOLEAN_H_INCLUDED

#include <stdbool.h>

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Unites the tool into the target. */
int ZY_MODL_unite_bodies(zy_tag_t target, zy_tag_t tool);
/* Subtracts the tool from the target, or intersects the two.  `results`
 * receives the result bodies (the target first, then the further bodies a
 * result that falls apart makes; none when nothing is left), a new array of
 * `count` tags that the caller releases with ZY_free, also when `count` is 0. */
int ZY_MODL_subtract_bodies(zy_tag_t target, zy_tag_t tool, int *count, zy_tag_t **results);
int ZY_MODL_intersect_bodies(zy_tag_t target, zy_tag_t tool, int *count, zy_tag_t **results);

/* Boolean features that may keep a copy of the target (a body of its own,
 * of the target as it was) and keep the tool as a body of its own. */
int ZY_MODL_unite_bodies_with_retained_options(zy_tag_t target, zy_tag_t tool, bool keep_target, bool keep_tool,
                                               zy_tag_t *feature);
int ZY_MODL_subtract_bodies_with_retained_options(zy_tag_t target, zy_tag_t tool, bool keep_target, bool keep_tool,
                                                  zy_tag_t *feature);
int ZY_MODL_intersect_bodies_with_retained_options(zy_tag_t target, zy_tag_t tool, bool keep_target,
                                                   bool keep_tool, zy_tag_t *feature);
/* Reads a boolean feature: operation (1 unite, 2 subtract, 3 intersect),
 * target, first tool, and the retained options. */
int ZY_MODL_ask_boolean_with_retained_options(zy_tag_t feature, int *operation, zy_tag_t *target, zy_tag_t *tool,
                                              bool *keep_target, bool *keep_tool);
/* Replaces the target and/or the tool (NULL_TAG: kept); the next update
 * builds the feature with them. */
int ZY_MODL_edit_boolean_with_retained_options(zy_tag_t feature, zy_tag_t new_target, zy_tag_t new_tool);
/* Unites (1), subtracts (2) or intersects (3) by code. */
int ZY_MODL_operations(zy_tag_t target, zy_tag_t tool, int operation);
/* Replaces the target (`which` 0) or the first tool (any other value) of a
 * boolean feature; the next update builds it. */
int ZY_MODL_replace_boolean_body(zy_tag_t feature, int which, zy_tag_t new_body);
/* Makes the body the target of the part's next feature creations;
 * `highlight` not 0 highlights it. */
int ZY_MODL_active_part(zy_tag_t body, int highlight);
/* The features of the feature's tool bodies, in a new list that the caller
 * deletes with ZY_MODL_delete_list. */
int ZY_MODL_ask_nested_frecs(zy_tag_t feature, zy_list_p_t *features);

#ifdef __cplusplus
}
#endif

#endif
