/* Geometric expressions: features of the work part that measure the model
 * and own an expression holding the measure.
 *
 * A distance is the least distance between two objects, an angle the
 * angle in degrees (0 to 180) between the directions of two objects, a
 * length the length of a curve or an edge.  Objects: points, curves, datum
 * planes and axes (angles only), bodies, faces and edges.  A direction is
 * a line's or straight edge's direction, an arc's or circular edge's axis,
 * a planar face's outward normal, a cylindrical or conical face's axis, a
 * datum plane's normal or a datum axis's direction; an angle's integer
 * other than 0 turns its object's direction round.  Each object has a
 * companion, the occurrence it is measured through: objects are measured
 * as they are in the work part, so the companion must be NULL_TAG (875033
 * otherwise).
 *
 * The expression is a system expression of the part (rename it to use it
 * by a name of your own); the feature sets its value and a user edit of it
 * is refused (1050015).  The update measures again at the feature's place
 * in the history: after the features that made what it measures, before
 * the features whose sizes rest on its expression, which follow in the
 * same update.  A measure whose object is gone fails at the update (its
 * code, 671256) and the features that read its expression are left out.
 *
 * A creation leaves its out-pointers as they were when it fails.  Codes:
 * 1105000 not initialised, 1105012 no work part, 1105004 a NULL_TAG
 * feature (edits and inquiries), 875233 a feature that is no measure of
 * that kind, 671256 an object that does not exist or is of another part,
 * 875033 an object the measure does not take, 671257 an edit whose object
 * rests on the feature's own expression, 671258 an edit whose object is
 * made after the feature; the position code of a NULL out-pointer.  The
 * same cycle closed from the other side, an expression edited (or
 * imported) so that a size the measure reads rests on the measure, is
 * refused by ZY_MODL_edit_exp with 671257 (875018 from ZY_MODL_import_exp). */
#ifndef ZY_GEXP_H_INCLUDED
#define ZY_GEXP_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

int ZY_GEXP_create_distance(zy_tag_t object_1, zy_tag_t companion_1, zy_tag_t object_2, zy_tag_t companion_2,
                            zy_tag_t *feature, zy_tag_t *expression);
int ZY_GEXP_create_angle(zy_tag_t object_1, int integer_1, zy_tag_t companion_1, zy_tag_t object_2, int integer_2,
                         zy_tag_t companion_2, zy_tag_t *feature, zy_tag_t *expression);
int ZY_GEXP_create_length(zy_tag_t object, zy_tag_t companion, zy_tag_t *feature, zy_tag_t *expression);
int ZY_GEXP_edit_distance(zy_tag_t feature, zy_tag_t object_1, zy_tag_t companion_1, zy_tag_t object_2,
                          zy_tag_t companion_2);
int ZY_GEXP_edit_angle(zy_tag_t feature, zy_tag_t object_1, int integer_1, zy_tag_t companion_1, zy_tag_t object_2,
                       int integer_2, zy_tag_t companion_2);
int ZY_GEXP_edit_length(zy_tag_t feature, zy_tag_t object, zy_tag_t companion);
int ZY_GEXP_ask_distance_parms(zy_tag_t feature, zy_tag_t *object_1, zy_tag_t *companion_1, zy_tag_t *object_2,
                               zy_tag_t *companion_2);
int ZY_GEXP_ask_angle_parms(zy_tag_t feature, zy_tag_t *object_1, int *integer_1, zy_tag_t *companion_1,
                            zy_tag_t *object_2, int *integer_2, zy_tag_t *companion_2);
int ZY_GEXP_ask_length_parms(zy_tag_t feature, zy_tag_t *object, zy_tag_t *companion);

#ifdef __cplusplus
}
#endif

#endif
