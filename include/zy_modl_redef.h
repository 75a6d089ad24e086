/* Modelling: redefinition of the faces and references a feature is built
 * on (its placement, tool face and direction references, the through faces
 * of holes and slots, the trimming faces of trimmed features and sweeps,
 * the replaced faces of offset and hollow features), the re-pointing of a
 * positioning dimension, and the replacement of features by others with
 * their children following.  A redefinition changes the feature; the next
 * update (ZY_MODL_update) rebuilds it on the new faces, except where a
 * function says it updates itself. */
#ifndef ZY_MODL_REDEF_H
#define ZY_MODL_REDEF_H

#include <stdbool.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_REDEF_FAILED      875030 /* an inquiry or re-attachment could not run */
#define ZY_MODL_ERR_REF_WRONG_KIND    875033 /* a reference of a kind the feature cannot use */
#define ZY_MODL_ERR_REF_OTHER_BODY    875166 /* the reference is not on the feature's body */
#define ZY_MODL_ERR_REF_TIME_STAMP    875167 /* the reference is younger than the feature */
#define ZY_MODL_ERR_EDGE_NOT_LINEAR   875170 /* the direction edge is not straight */
#define ZY_MODL_ERR_NO_KERNEL_FACE    875288 /* the face has no kernel face now */
#define ZY_MODL_ERR_TOOL_NOT_OWN      875292 /* the tool is not the positioned feature's own */
#define ZY_MODL_ERR_NO_THRU_SUBTYPE   875306 /* the hole or slot takes no through face */
#define ZY_MODL_ERR_THRU_IS_TARGET    875307 /* the through face is the feature's target face */
#define ZY_MODL_ERR_NOT_REPLACEABLE   875363 /* an old feature cannot be replaced, or they lie on two bodies */
#define ZY_MODL_ERR_BAD_REPLACEMENT   875364 /* a replacement does not fit the old features */
#define ZY_MODL_ERR_REPLACE_FAILED    875304 /* replaced, but some features failed */

/* --- Faces and references ------------------------------------------------------ */

int ZY_MODL_ask_sketch_of_sweep(zy_tag_t feature, zy_tag_t *sketch);
/* The through faces of a hole or slot, the trimming faces of a sweep; 0
 * where there is none. */
int ZY_MODL_ask_thru_faces(zy_tag_t feature, zy_tag_t *first, zy_tag_t *second);
/* count: 1 for a hole, 2 for a slot (1105005 outside 1 to 2). */
int ZY_MODL_add_thru_faces(zy_tag_t feature, int count, zy_tag_t *faces);
int ZY_MODL_remove_thru_faces(zy_tag_t feature);
int ZY_MODL_reattach_thru_faces(zy_tag_t feature, int count, zy_tag_t *faces, int flag);
/* Re-trims a trimmed user-defined feature and updates (a failed update is
 * rolled back to the state that holds the new faces). */
int ZY_MODL_redefine_trim_faces(zy_tag_t feature, int count, zy_tag_t *faces, bool flag);
int ZY_MODL_redefine_replace_faces(zy_tag_t feature, int count, zy_tag_t *faces);
/* *flag: 1 when the direction reference is horizontal, 0 vertical; left
 * as it was when the feature has none. */
int ZY_MODL_ask_link_faces(zy_tag_t feature, zy_tag_t *target, zy_tag_t *tool, zy_tag_t *direction,
                           unsigned char *flag);
/* values, mode and flag are the host's re-attachment arguments. */
int ZY_MODL_reattach_target_face(zy_tag_t feature, zy_tag_t face, double *values, int mode, int flag);
int ZY_MODL_reattach_tool_face(zy_tag_t feature, zy_tag_t face, int flag);
/* horizontal nonzero: the X direction follows the reference, else Y. */
int ZY_MODL_reattach_dir_ref(zy_tag_t feature, zy_tag_t reference, int horizontal, int flag);
int ZY_MODL_reverse_dir_ref(zy_tag_t feature, zy_tag_t reference, int horizontal, int flag, int flip);
/* The reference's direction (an edge or datum axis) or normal (a face or
 * datum plane) projected into the plane of `face` and normalised; flag
 * reverses it. */
int ZY_MODL_calculate_ref_dir(zy_tag_t feature, zy_tag_t face, int flag, zy_tag_t reference, double direction[3]);

/* --- Positioning dimensions ---------------------------------------------------- */

/* Moves a positioning dimension onto a new target (on the feature's body)
 * and tool (the feature's own; 0: its centre line by the tool qualifier).
 * The feature is logged for update; the next update moves it. */
int ZY_MODL_redefine_rpo_constraint(zy_tag_t constraint, zy_tag_t target, int target_qualifier, zy_tag_t tool,
                                    int tool_qualifier);

/* --- Replacement --------------------------------------------------------------- */

/* listing true: *pairs (the caller's, ZY_free) receives the old parents
 * that need a new one, each followed by 0.  listing false: the caller's
 * filled pairs re-parent the children; replace true deletes the old
 * features (host mode 1), false keeps them suppressed (mode 2); then the
 * model is updated. */
int ZY_MODL_replace_features(zy_tag_t *old_features, int old_count, zy_tag_t *new_features, int new_count,
                             bool listing, bool replace, zy_tag_t **pairs, int *pair_count);

#ifdef __cplusplus
}
#endif

#endif /* ZY_MODL_REDEF_H */
