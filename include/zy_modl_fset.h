/* Modelling: feature sets, mirror sets and instances of instance sets. */
#ifndef ZY_MODL_FSET_H
#define ZY_MODL_FSET_H

#include <stdbool.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_NOT_A_FEATURE_TAG 875033 /* not a feature, not a mirror set, or a member after its set */
#define ZY_MODL_ERR_NOT_A_SET         875004 /* the feature is not a set */
#define ZY_MODL_ERR_NO_SET_NAME       875014 /* empty set name, or no feature of that name */
#define ZY_MODL_ERR_NO_FACE_REFERENCE 875007 /* the plane is neither a datum plane nor a planar face */

/* --- Feature sets ---------------------------------------------------------
 * A set is a feature named `name` (its legacy name) grouping the features
 * of the array (count 0: an empty set); the option is the host's.  Members
 * must come before their set in the feature order.  Arrays handed out are
 * the caller's (ZY_free). */
int ZY_MODL_create_set_of_feature(char *name, zy_tag_t *features, int count, int option, zy_tag_t *set);
int ZY_MODL_edit_set_members(zy_tag_t set, zy_tag_t *features, int count);
/* Hides (non-zero) or shows the set; the flag now is written back. */
int ZY_MODL_edit_set_hide_state(zy_tag_t set, int *hide_state);
int ZY_MODL_ask_all_members_of_set(zy_tag_t set, zy_tag_t **members, int *count);
/* The sets that hold the feature; a null array when none. */
int ZY_MODL_ask_sets_of_member(zy_tag_t feature, zy_tag_t **sets, int *count);
/* The feature of the work part with that legacy name (875014: none). */
int ZY_MODL_ask_set_from_name(char *name, zy_tag_t *feature);
int ZY_MODL_is_feature_a_set_member(zy_tag_t feature, zy_logical_t *is_member);
int ZY_MODL_is_feature_a_hidden_set_member(zy_tag_t feature, bool *is_hidden_member);

/* --- Mirror sets ----------------------------------------------------------
 * A mirror set adds (or removes) the mirror image of its input features'
 * tools about a plane: a datum plane or a planar face.  The inputs must be
 * features that make tools (holes, bosses, primitives, pads, ...) of one
 * body and one sign, instances of instance sets, or instance sets of such
 * features (the set's master and its instances made before the mirror set
 * are mirrored).  The master of an instance set is mirrored at its own
 * place: given the set's leading member, the mirror set keeps its master.
 * An input that builds nothing to mirror, or is of another kind, gives
 * 875033 with nothing made.  An edit takes effect at the next update;
 * count 0 keeps the inputs and replaces the plane only. */
int ZY_MODL_create_mirror_set(zy_tag_t *features, int count, zy_tag_t plane, zy_tag_t *mirror_set);
int ZY_MODL_edit_mirror_set(zy_tag_t mirror_set, zy_tag_t *features, int count, zy_tag_t plane);
int ZY_MODL_ask_features_of_mirror_set(zy_tag_t mirror_set, zy_tag_t **features, int *count);
/* The datum plane or face the set mirrors about (NULL_TAG when the face is
 * gone). */
int ZY_MODL_ask_plane_of_mirror_set(zy_tag_t mirror_set, zy_tag_t *plane);

/* --- Instances ------------------------------------------------------------
 * The instances whose master is the feature, in feature order (the leading
 * member first); a feature that masters no instance set: count 0 and a null
 * array.  A master keeps its own faces while its set lives, and stands for
 * its leading member (which builds nothing of its own).  The matching face:
 * the instance's face of the same label as a face of its master or of
 * another instance of that master (the master's own face for the leading
 * member); NULL_TAG for any other pair. */
int ZY_MODL_ask_instances_of_feature(zy_tag_t feature, zy_tag_t **instances, int *count);
int ZY_MODL_ask_matching_face_in_instance(zy_tag_t face, zy_tag_t instance, zy_tag_t *matching_face);

#ifdef __cplusplus
}
#endif

#endif
