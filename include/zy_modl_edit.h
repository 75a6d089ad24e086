/* Edits of datums, faces and bodies in place: a datum's point or
 * direction, a datum made fixed, the display grid counts of faces, the
 * join of faces of one surface, and the body of a stored-shape (BREP)
 * feature.  Edits of features log them for the next update; the caller
 * runs ZY_MODL_update to make them take effect.  Every export tests the
 * initialisation first (1105000) and returns the code of a host failure,
 * with what it changed rolled back. */
#ifndef ZY_MODL_EDIT_H_INCLUDED
#define ZY_MODL_EDIT_H_INCLUDED

#include "zy_modl_place.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_NOT_A_DATUM       1105004 /* the feature is no datum (or no datum axis) */
#define ZY_MODL_ERR_FOREIGN_BODY      1105005 /* the new body is missing, the feature itself, or of another part */
#define ZY_MODL_ERR_JOIN_SURFACES     875171  /* the two faces are not of one surface or share no edge */
#define ZY_MODL_ERR_JOIN_RECTANGULAR  875172  /* a face is not a rectangle of its surface */

/* Moves a datum plane's origin, or a datum axis's point, to the point
 * object `point` ("Edit Datum"), so that the next update keeps it there: a
 * datum made through a point along a direction takes `point` as its point
 * (and follows it from then on; a smart point made after the datum:
 * 671258); a datum placed by other references (offset from a face,
 * relative, along a curve) is made fixed at its new place, as
 * ZY_MODL_convert_to_fixed_datum makes it.  A member of a datum coordinate
 * system, or a datum linked from another part, is placed by what owns it:
 * 671260, nothing changed.  A feature that is no datum: 1105004 (at the
 * earliest level the host's 875033; 875233 for no feature); an object that
 * is no point: 875033. */
int ZY_MODL_edit_datum_point(zy_tag_t datum_feature, zy_tag_t point);
/* Gives a datum axis (absolute, or made through a point along a direction)
 * the direction of `direction`: a smart direction, a datum axis or a line,
 * start to end ("Edit Datum"), kept through the update as the point is.
 * Any other datum feature: 1105004 (at the previous level a datum plane
 * takes it as its normal; at the earliest level the host decides, as for
 * the point); a direction of no length: 875136. */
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
 * out again at once (instances added or deleted; a position whose instance
 * was deleted stays empty); spacings, angles and the axis take effect at
 * the next update.  A count that drops an instance another feature reads
 * (a chamfer of its rim, a mirror of it) is refused with 671263, and a
 * layout whose new instances or dependents cannot be built with their
 * code (875146 an instance past the body, ...); the model as before.  A
 * count changed through its expression (ZY_MODL_edit_exp) is laid out by
 * the next ZY_MODL_update with the same rules: a refusal is the update's
 * failure with the same code under the update-failure option. */
int ZY_MODL_edit_circular_iset(zy_tag_t feature, char *number, char *angle, char *radius, zy_tag_t point);
int ZY_MODL_edit_linear_iset(zy_tag_t feature, char *number_x, char *number_y, char *offset_x, char *offset_y);
int ZY_MODL_edit_hole_type(zy_tag_t feature, int type);
int ZY_MODL_edit_slot_type(zy_tag_t feature, int type);

/* Symbolic threads (made by ZY_MODL_create_symb_thread).  `data` is the
 * record ZY_MODL_ask_symb_thread_parms fills: cyl_face, start_face and
 * axis_direction must be the thread's as that inquiry gives them (875284,
 * 875285, 875286: each direction component within 1e-10), and nothing
 * changes before they are compared.  value_1, value_2, value_3 (full
 * length) and value_5 are taken.  A blank text (NULL, empty or blanks
 * only) keeps the thread's own: form (text_1) and method (text_2) as they
 * are, each size as its expression's formula.  With a callout (text_3, the
 * right side of its assignment) the sizes come from the thread table
 * (671261 for a callout it does not hold) and value_4 is not read;
 * without one value_4 is taken and the sizes are the right sides of the
 * texts (pitch expression_2, major diameter expression_4, minor
 * expression_5, tapped percentage expression_6, angle expression_3).  With
 * value_3 not 0 the length is "0.0" and expression_1 is not read.  The
 * thread's size expressions take the new formulas.  Codes: 875233 no
 * feature, 875004 a feature that is no symbolic thread, 1105005 no record
 * or a text of more than 132 characters (as the creation refuses), 875362
 * a text whose right side is empty, 671255 a length not above 0 without
 * full length, the expression service's code for a formula it refuses.
 * Under an unnamed visible undo mark, rolled back on a failure; the
 * thread is logged for the next update only when something changed.
 *
 * Hollows (made by ZY_MODL_create_variable_hollow).  `kind` 1 opens the
 * faces of set 1, 2 those of sets 1 and 2 (each must hold a face, else
 * 875245), 3 closes the wall round a void (sets 1 and 2 not read); the
 * faces of set 3 get walls of their own thickness, one text each.  The
 * thickness text is the default wall; a blank one takes `thickness` (its
 * "%.15g" text), so what ZY_MODL_ask_hollow_data gives edits the hollow
 * back as it was.  The hollow's own tolerance stays.  Each face must be a
 * face of the hollow's body, and each thickness a number above the
 * tolerance, as the creation asks (its codes: 875028, 671256, 875013).
 * 875008 no feature, 875004 a feature that is no hollow this system
 * built, 1105005 a kind other than 1 to 3; the position code of a null
 * array with a count above 0 (1105014, 1105016, 1105028, 1105037).  Under
 * the undo mark "Variable Hollow", rolled back on a failure.
 *
 * Sheet sews (ZY_MODL_create_sew).  The tools given are the sew's new
 * tools: those it had and are not given go back to being sheets of their
 * own at the next update, those given and not had are added (in the given
 * order, each once).  `target` 0 keeps the target.  The tolerance is taken
 * when it differs from the sew's by more than 1e-10.  An edit that
 * changes nothing logs nothing.  Refused as the creation refuses, the
 * model as before: 670374 no tools, a tool that is no built sheet of the
 * work part, the target, or another sew's tool; 672248 a new target that
 * is no built body of the work part; 670374 a new target another sew
 * takes; 1105013 a tolerance that is not above 0; 671256 or 671257 for a
 * body made after the sew.  The sew records of the older kind take their
 * new target, tools and tolerance as given.
 *
 * Solid sews (the sew records that glue faces).  A tolerance whose
 * absolute value is above 1e-10 replaces the sew's (1105014 for a
 * negative one); given target faces replace its target faces, given tool
 * faces its tool faces, each a face of a body of the work part (672248,
 * 670374).  Tolerance 0 and no faces change nothing.  875004 for a sheet
 * sew or a feature that is no sew.
 *
 * The sews run under the undo marks "ZYAPI Edit Sew Sheet Body" and
 * "ZYAPI Edit Sew Solid Body" (not visible), rolled back on a failure. */
int ZY_MODL_edit_symb_thread(zy_tag_t feature, ZY_MODL_symb_thread_data_p_t data);
int ZY_MODL_edit_hollow(zy_tag_t feature, int kind, double thickness, char *thickness_text, int count_1,
                        zy_tag_t *faces_1, int count_2, zy_tag_t *faces_2, int count_3, zy_tag_t *faces_3,
                        char **texts_3);
int ZY_MODL_edit_sew_sheet_body(zy_tag_t feature, zy_tag_t target, int num_tools, zy_tag_t *tools,
                                double tolerance);
int ZY_MODL_edit_sew_solid_body(zy_tag_t feature, int num_targets, zy_tag_t *targets, int num_tools,
                                zy_tag_t *tools, double tolerance);

#ifdef __cplusplus
}
#endif

#endif
