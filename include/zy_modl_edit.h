/* Edits of datums, faces and bodies in place: a datum's point or
 * direction, a datum made fixed, the display grid counts of faces, the
 * join of faces of one surface, and the body of a stored-shape (BREP)
 * feature.  Edits of features log them for the next update; the caller
 * runs ZY_MODL_update to make them take effect.  Every export tests the
 * initialisation first (1105000) and returns the code of a host failure,
 * with what it changed rolled back. */
#ifndef ZY_MODL_EDIT_H_INCLUDED
#define ZY_MODL_EDIT_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_NOT_A_DATUM       1105004 /* the feature is no datum (or no datum axis) */
#define ZY_MODL_ERR_FOREIGN_BODY      1105005 /* the new body is missing, the feature itself, or of another part */
#define ZY_MODL_ERR_JOIN_SURFACES     875171  /* the two faces are not of one surface or share no edge */
#define ZY_MODL_ERR_JOIN_RECTANGULAR  875172  /* a face is not a rectangle of its surface */

/* Moves a datum plane's origin, or a datum axis's point, to the point
 * object `point` ("Edit Datum").  A feature that is no datum: 1105004 (at
 * the earliest level the host's 875033; 875233 for no feature); an object
 * that is no point: 875033. */
int ZY_MODL_edit_datum_point(zy_tag_t datum_feature, zy_tag_t point);
/* Gives a datum axis the direction of `direction`: a smart direction, a
 * datum axis or a line, start to end ("Edit Datum").  Any other datum
 * feature: 1105004 (at the previous level a datum plane takes it as its
 * normal; at the earliest level the host decides, as for the point); a
 * direction of no length: 875136. */
int ZY_MODL_edit_datum_direction(zy_tag_t datum_feature, zy_tag_t direction);
/* Makes a datum fixed: it keeps its place and follows no input ("Make
 * Fixed Datum").  An absolute datum is fixed already.  Not a datum: the
 * host's 875033 (875233 for no feature). */
int ZY_MODL_convert_to_fixed_datum(zy_tag_t datum_feature);
/* Replaces the points of a points feature.  This system makes no points
 * features yet: 875233 for a tag that is no feature, 875033 for any
 * feature. */
int ZY_MODL_edit_points_parms(zy_tag_t points_feature, int count, zy_tag_t *points);
/* Sets the display grid counts (u, v) of a face, or of every face of a
 * body.  They are kept with the body against each face's name: saved,
 * undone, and read back by ZY_MODL_ask_face_grid_count.  875027 for a tag
 * without object, 875028 for one that is neither a face nor a body. */
int ZY_MODL_edit_face_grid_count(zy_tag_t face_or_body, int u_count, int v_count);
/* Replaces a dividing curve of a subdivided-face feature (edit kind 1).
 * Another kind: 875120.  This system makes no subdivided-face features
 * yet: 875233 for a tag that is no feature, 875033 for any feature. */
int ZY_MODL_edit_subdiv_face(int edit_kind, zy_tag_t feature, zy_tag_t old_curve, zy_tag_t new_curve);
/* Joins faces that lie on one surface: method 1 every such pair of faces
 * of `body` that share an edge (`faces` is not read), any other method the
 * two rectangular faces faces[0] and faces[1] of one body.  The join is a
 * feature (FACE_JOIN) of the body's history, built at once; `result`
 * receives its tag.  Method 1: 875027 for a body that does not exist,
 * 875032 for another object; otherwise 875027 for a face that does not
 * exist, 875028 for an object that is no face, 875171 for faces not of one
 * surface (or of two bodies, or sharing no edge), 875172 for a face that
 * is not a rectangle of its surface. */
int ZY_MODL_edit_face_join(int method, zy_tag_t body, zy_tag_t faces[2], zy_tag_t *result);
/* Gives a stored-shape (BREP) feature the solid of `new_body` (copied:
 * the body stays); the next update builds the feature's body from it.
 * 1105004 for feature 0 or a feature of another kind, 1105005 for a new
 * body 0, equal to the feature, or of another part than the feature. */
int ZY_MODL_replace_body_data(zy_tag_t feature, zy_tag_t new_body);
/* Gives a hole another hole type (2 simple, 3 counterbored, 4 countersunk)
 * or a slot another slot type (8 rectangular, 11 T, 12 ball, 13 U, 14
 * dovetail), in place: its tag, placement and positioning stay.  The sizes
 * go over by role (diameter, depth and tip angle of a hole; width, depth
 * and length of a slot); those the new type adds start from them: the
 * counterbore or countersink diameter 1.5 x the diameter, the counterbore
 * depth a quarter of the depth, the countersink angle 90, the dovetail
 * angle 60, the U corner radius the least of a quarter of the width and
 * half the depth, the T foot twice the neck's width and half its depth.
 * An instance of a set edits the master it stands for (every instance
 * follows).  The next update builds it.  875008 for a tag that is no hole
 * (slot), 671255 for a type number of no hole (slot); the model as
 * before. */
/* Instance sets' expressions.  Each string is an assignment ("name=value")
 * or a value; a blank (or NULL) string leaves its expression.  A circular
 * set: number, angle, then the radius (read only when the set has one: a
 * set made by ZY_MODL_create_circular_iset has none); with a point (a
 * point object), the axis moves through it.  A linear set: number along X,
 * number along Y, offset along X, offset along Y.  A string whose name is
 * already an expression of the part gives 875013 and nothing changes;
 * 875004 for a feature that is no such set.  Changed counts lay the set
 * out again at once (instances added or deleted); spacings, angles and the
 * axis take effect at the next update. */
int ZY_MODL_edit_circular_iset(zy_tag_t feature, char *number, char *angle, char *radius, zy_tag_t point);
int ZY_MODL_edit_linear_iset(zy_tag_t feature, char *number_x, char *number_y, char *offset_x, char *offset_y);
int ZY_MODL_edit_hole_type(zy_tag_t feature, int type);
int ZY_MODL_edit_slot_type(zy_tag_t feature, int type);

#ifdef __cplusplus
}
#endif

#endif
