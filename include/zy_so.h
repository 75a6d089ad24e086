/* Smart objects: associative points, directions, axes, offsets and scalars
 * defined by a construction on other objects (their parents), which follow
 * those parents as their update option says, or keep their last value
 * (dumb) once a parent is gone.
 *
 * Common rules (each export states only where it differs):
 * - Every export returns 1105000 unless the interface is initialised, then
 *   checks its arguments in order: NULL_TAG or a null pointer at argument
 *   position n gives 1105004 for n = 1 to 4, then 1105013, 1105014,
 *   1105015, 1105016 for n = 5 to 8.  A host failure gives its code.
 * - A creator takes the object in part (any object of the part that is to
 *   own the new smart object, or the part itself), the update option, the
 *   inputs, and last the output.  It writes the output only when it makes
 *   the object: on every failure the caller's value stays.  Parents must be
 *   live objects of that part (671256 otherwise).  A parent given as a CAE
 *   geometry object (object type 183) makes the same construction on the
 *   design geometry behind it.
 * - Scalar inputs ("scalar" below) are smart scalars or expressions.
 *   Curve parameters and face (u, v) given by scalars are fractions of the
 *   curve's parameter range and of the face's parameter box (0 start, 1 end).
 * - The transformation of an extract is NULL_TAG (none) or a smart
 *   transformation that places the copy (its point mapped, its directions
 *   turned, an offset's displacement turned and scaled; a scalar's value is
 *   not changed); another object gives 875033.
 * - Booleans written by this module are one byte (bool).
 * - Arrays handed out (parents, children) are the caller's: ZY_free.
 * See docs/host/so.md for the constructions, update options and states. */
#ifndef ZY_SO_H
#define ZY_SO_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* How a smart object follows its parents. */
typedef enum ZY_SO_update_option_e {
    ZY_SO_dont_update = 0,            /* keeps its value until a setter or replace logs it */
    ZY_SO_update_within_modeling = 1, /* follows its parents whenever it is read */
    ZY_SO_update_after_modeling = 2,  /* follows at each model update, after the features */
    ZY_SO_update_tolerant = 3         /* as 2; a parent that goes leaves it associative */
} ZY_SO_update_option_t;

/* Whether a smart object is shown. */
typedef enum ZY_SO_visibility_option_e {
    ZY_SO_invisible = 0, /* a helper of another object (the creators' default) */
    ZY_SO_visible = 1
} ZY_SO_visibility_option_t;

/* Display marker of a smart point: the host's marker codes 1 to 114. */
typedef int ZY_SO_point_marker_t;
#define ZY_SO_POINT_MARKER_FIRST 1
#define ZY_SO_POINT_MARKER_LAST 114

/* How the distance of a point along a curve counts. */
typedef enum ZY_SO_point_along_curve_option_e {
    ZY_SO_point_along_curve_distance = 0, /* arc length */
    ZY_SO_point_along_curve_percent = 1   /* percent of the curve's length */
} ZY_SO_point_along_curve_option_t;

/* Which direction of a curve at a parameter. */
typedef enum ZY_SO_dirr_on_curve_option_e {
    ZY_SO_dirr_on_curve_tangent = 0,
    ZY_SO_dirr_on_curve_normal = 1,  /* principal normal */
    ZY_SO_dirr_on_curve_binormal = 2
} ZY_SO_dirr_on_curve_option_t;

/* Dimension of a smart scalar (stored with it, not used in its value). */
typedef enum ZY_SO_scalar_dim_option_e {
    ZY_SO_scalar_dim_none = 0,
    ZY_SO_scalar_dim_length = 1,
    ZY_SO_scalar_dim_angle = 2
} ZY_SO_scalar_dim_option_t;

/* Options of a direction on a face: the normal, along u, along v, or the
 * direction `sdir` laid into the tangent plane. */
#define ZY_SO_DIRR_ON_SURF_NORMAL 0
#define ZY_SO_DIRR_ON_SURF_U 1
#define ZY_SO_DIRR_ON_SURF_V 2
#define ZY_SO_DIRR_ON_SURF_SDIR 3
/* Options of an offset on a face: the unit normal, the unit u direction,
 * or `sdir` laid into the tangent plane (unit). */
#define ZY_SO_OFFSET_ON_SURF_NORMAL 0
#define ZY_SO_OFFSET_ON_SURF_U 1
#define ZY_SO_OFFSET_ON_SURF_SDIR 2

/* A direction on a face at (u, v): `sdir` is needed by option 3 only;
 * `flag` reverses the direction. */
typedef struct ZY_SO_dirr_on_surf_s {
    zy_tag_t face;
    zy_tag_t uv[2]; /* two scalars */
    int option;     /* 0 to 3 */
    zy_tag_t sdir;  /* a smart direction, datum axis or line */
    bool flag;
} ZY_SO_dirr_on_surf_t, *ZY_SO_dirr_on_surf_p_t;

/* An offset along a curve: from the curve's start to its point at `t`. */
typedef struct ZY_SO_offset_curve_cvtr_s {
    zy_tag_t curve;
    zy_tag_t t; /* a scalar */
} ZY_SO_offset_curve_cvtr_t, *ZY_SO_offset_curve_cvtr_p_t;

/* An offset on a face at (u, v): `sdir` is needed by option 2 only. */
typedef struct ZY_SO_offset_surf_cvtr_s {
    zy_tag_t face;
    zy_tag_t uv[2];
    int option; /* 0 to 2 */
    zy_tag_t sdir;
} ZY_SO_offset_surf_cvtr_t, *ZY_SO_offset_surf_cvtr_p_t;

/* --- Any smart object ------------------------------------------------------ */

/* Whether the object is a smart object (of any kind; of a construction). */
int ZY_SO_is_so(zy_tag_t object, bool *answer);
int ZY_SO_is_subclass(zy_tag_t object, bool *answer);
int ZY_SO_ask_visibility_option(zy_tag_t so, ZY_SO_visibility_option_t *option);
/* 0 parents there, 1 a parent is gone, 2 the construction failed on them. */
int ZY_SO_ask_parent_status(zy_tag_t so, int *status);
/* The code of the failure that the last update met (0 none). */
int ZY_SO_ask_update_error_code(zy_tag_t so, int *code);
/* `so` takes the construction of `other` (a smart object of the same kind
 * and part), keeping its tag and children; it follows at the next update. */
int ZY_SO_replace_parms(zy_tag_t so, zy_tag_t other);
/* Removes the construction: the object keeps its value and becomes dumb. */
int ZY_SO_delete_parms(zy_tag_t so);
/* Deletes the object and its invisible smart parents that nothing else uses. */
int ZY_SO_delete_non_deletables(zy_tag_t so);
/* Children and parents: selector 0 the direct ones, any other all of them
 * (each once).  A face or edge parent is answered as the face's or edge's
 * tag.  ZY_SO_ask_parents refuses an object that is not smart (1105043). */
int ZY_SO_ask_children(zy_tag_t so, int selector, int *count, zy_tag_t **children);
int ZY_SO_ask_parents(zy_tag_t so, int selector, int *count, zy_tag_t **parents);
/* States; 875033 for an object that is no smart object. */
int ZY_SO_is_out_of_date(zy_tag_t so, bool *answer);
int ZY_SO_has_become_dumb(zy_tag_t so, bool *answer);
int ZY_SO_set_visibility_option(zy_tag_t so, ZY_SO_visibility_option_t option);
/* Draws the value (parents' values) as temporary graphics into the views of
 * view sequence `view` with colour `color` and, for points, marker `marker`;
 * `color` -1 takes away what was drawn for the object instead. */
int ZY_SO_display(zy_tag_t so, int view, int color, int marker);
int ZY_SO_display_parents(zy_tag_t so, int view, int color, int marker);

/* --- Points ------------------------------------------------------------------ */

/* On a curve at the fraction `t` (a scalar) of its range. */
int ZY_SO_create_point_on_curve(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve, zy_tag_t t,
                                zy_tag_t *point);
/* A point moved by a smart offset. */
int ZY_SO_create_point_offset(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point, zy_tag_t offset,
                              zy_tag_t *out);
/* The centre of a circle, ellipse or hyperbola (a parabola: its vertex); of
 * a CAE edge, or of a CAE spherical face (another CAE object: 875033). */
int ZY_SO_create_point_conic_center(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t conic, zy_tag_t *point);
/* Where two curves meet, the crossing nearest the help point `help1` (else
 * `help2`; both NULL_TAG: the first found). */
int ZY_SO_create_point_two_curves(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve1, zy_tag_t curve2,
                                  zy_tag_t help1, zy_tag_t help2, zy_tag_t *point);
/* On a face at (u, v), two scalars. */
int ZY_SO_create_point_on_surface(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t face, zy_tag_t u,
                                  zy_tag_t v, zy_tag_t *point);
int ZY_SO_create_point_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point, zy_tag_t xform,
                               zy_tag_t *out);
/* The same with a display marker (1 to 114: 1105013 otherwise). */
int ZY_SO_create_point_extract_with_disp_marker(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point,
                                                zy_tag_t xform, ZY_SO_point_marker_t marker, zy_tag_t *out);
/* (x, y, z) from three scalars, absolute or in the frame of `csys`
 * (a coordinate system; note the order of the arguments). */
int ZY_SO_create_point_3_scalars(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t scalars[3], zy_tag_t *point);
int ZY_SO_create_point_3_scalars_csys(zy_tag_t part, zy_tag_t csys, zy_tag_t scalars[3],
                                      ZY_SO_update_option_t update, zy_tag_t *point);
/* On an arc (of a circle) at `angle` degrees (a scalar) from the arc's X
 * axis, or from the direction of the point `reference` when given. */
int ZY_SO_create_point_on_arc_angle(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t arc, zy_tag_t angle,
                                    zy_tag_t reference, zy_tag_t *point);
/* Where a curve meets a face or datum plane (taken beyond the curve's
 * ends), nearest the help points as for two curves. */
int ZY_SO_create_point_surface_crv(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t face, zy_tag_t curve,
                                   zy_tag_t help1, zy_tag_t help2, zy_tag_t *point);
/* Along a curve from the point of it nearest `from` by `distance` (a
 * scalar: length, or percent of the curve's length by `option`); `reverse`
 * (its low byte) goes towards the curve's start. */
int ZY_SO_create_point_along_curve(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve, zy_tag_t from,
                                   zy_tag_t distance, ZY_SO_point_along_curve_option_t option, int reverse,
                                   zy_tag_t *point);
/* On an axis (smart axis or direction, datum axis, line) at `distance`
 * (a scalar) from its point. */
int ZY_SO_create_point_on_axis(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t axis, zy_tag_t distance,
                               zy_tag_t *point);
/* The marker (1105005 outside 1 to 114). */
int ZY_SO_set_display_marker_of_point(zy_tag_t point, ZY_SO_point_marker_t marker);
int ZY_SO_ask_display_marker_of_point(zy_tag_t point, ZY_SO_point_marker_t *marker);
/* The three scalars of a point made by ZY_SO_create_point_3_scalars (any
 * other object: 875058). */
int ZY_SO_ask_3_scalars_of_point(zy_tag_t point, zy_tag_t scalars[3]);

/* --- Directions -------------------------------------------------------------- */

/* The vector of a smart direction (any other object: 875033). */
int ZY_SO_ask_direction_of_dirr(zy_tag_t dirr, double direction[3]);
/* A direction along `direction` (any length but zero) at the origin, or at
 * `point`; a zero or non-finite vector: the host's code.  The first form
 * takes a part itself (another object: 1105004) and clears its output
 * once its checks pass. */
int ZY_SO_create_dirr_doubles(zy_tag_t part, int update_option, double direction[3], zy_tag_t *dirr);
int ZY_SO_create_dirr_doubles_pnt(zy_tag_t part, ZY_SO_update_option_t update, double point[3],
                                  double direction[3], zy_tag_t *dirr);
/* From the first point to the second. */
int ZY_SO_create_dirr_two_points(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t points[2], zy_tag_t *dirr);
/* Along a line from its start to its end; `reverse` turns it round. */
int ZY_SO_create_dirr_line(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t line, bool reverse,
                           zy_tag_t *dirr);
/* The normal of a datum plane or planar face; the low byte of `reverse`. */
int ZY_SO_create_dirr_plane(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t plane, int reverse,
                            zy_tag_t *dirr);
/* The axis of a conic (a line: its direction), of a cylinder, cone,
 * sphere, torus or surface of revolution, or a plane's normal. */
int ZY_SO_create_dirr_axis_of_conic(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t conic, bool reverse,
                                    zy_tag_t *dirr);
int ZY_SO_create_dirr_surface_axis(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t face, bool reverse,
                                   zy_tag_t *dirr);
/* Tangent, normal or binormal of a curve at the fraction `t` (a scalar). */
int ZY_SO_create_dirr_on_curve(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve, zy_tag_t t,
                               ZY_SO_dirr_on_curve_option_t option, int reverse, zy_tag_t *dirr);
/* The normal of a face at its point nearest `point`, placed there. */
int ZY_SO_create_dirr_normal_to_surface_point(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t face,
                                              zy_tag_t point, int reverse, zy_tag_t *dirr);
/* The cross product of two directions. */
int ZY_SO_create_dirr_two_dirs(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t dirs[2], zy_tag_t *dirr);
int ZY_SO_create_dirr_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t dirr, zy_tag_t xform,
                              zy_tag_t *out);
/* On a face: 1105006 for a null record, a NULL_TAG face or (u, v), option
 * outside 0 to 3, or option 3 without `sdir`. */
int ZY_SO_create_dirr_on_surf(zy_tag_t part, ZY_SO_update_option_t update, ZY_SO_dirr_on_surf_p_t data,
                              zy_tag_t *dirr);
/* Sets the vector of a direction made from doubles; it moves at the next update. */
int ZY_SO_set_direction_of_dirr(zy_tag_t dirr, double direction[3]);
/* The record of a direction on a face (another object: 875033); `sdir` is
 * written only for option 3. */
int ZY_SO_ask_dirr_on_surf(zy_tag_t dirr, ZY_SO_dirr_on_surf_p_t data);

/* --- Axes ----------------------------------------------------------------------- */

int ZY_SO_create_axis_doubles(zy_tag_t part, ZY_SO_update_option_t update, double point[3], double direction[3],
                              zy_tag_t *axis);
/* Through a point along a direction. */
int ZY_SO_create_axis_point_dir(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point, zy_tag_t direction,
                                zy_tag_t *axis);
int ZY_SO_create_axis_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t axis, zy_tag_t xform,
                              zy_tag_t *out);
int ZY_SO_ask_point_of_axis(zy_tag_t axis, double point[3]);
int ZY_SO_ask_direction_of_axis(zy_tag_t axis, double direction[3]);
/* Set the numbers of an axis made from doubles (another: 875033). */
int ZY_SO_set_point_of_axis(zy_tag_t axis, double point[3]);
int ZY_SO_set_direction_of_axis(zy_tag_t axis, double direction[3]);

/* --- Offsets ---------------------------------------------------------------- */

int ZY_SO_create_offset_double(zy_tag_t part, ZY_SO_update_option_t update, double vector[3], zy_tag_t *offset);
int ZY_SO_create_offset_double_pnt(zy_tag_t part, ZY_SO_update_option_t update, double point[3], double vector[3],
                                   zy_tag_t *offset);
/* A direction's unit vector times a distance (a scalar). */
int ZY_SO_create_offset_dir_dist(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t direction,
                                 zy_tag_t distance, zy_tag_t *offset);
int ZY_SO_create_offset_3_scalars(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t scalars[3],
                                  zy_tag_t *offset);
/* Cylindrical (radius, angle in degrees from X about Z, z) and spherical
 * (radius, angle in degrees from X about Z, angle in degrees from Z). */
int ZY_SO_create_offset_cylindrical(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t radius, zy_tag_t angle,
                                    zy_tag_t z, zy_tag_t *offset);
int ZY_SO_create_offset_spherical(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t radius, zy_tag_t angle,
                                  zy_tag_t polar, zy_tag_t *offset);
int ZY_SO_create_offset_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t offset, zy_tag_t xform,
                                zy_tag_t *out);
int ZY_SO_create_offset_curve_cvtr(zy_tag_t part, ZY_SO_update_option_t update, ZY_SO_offset_curve_cvtr_p_t data,
                                   zy_tag_t *offset);
/* 1105006 for a null record, a NULL_TAG face or (u, v), option outside 0
 * to 2, or option 2 without `sdir`. */
int ZY_SO_create_offset_surf_cvtr(zy_tag_t part, ZY_SO_update_option_t update, ZY_SO_offset_surf_cvtr_p_t data,
                                  zy_tag_t *offset);
int ZY_SO_ask_offset_of_offset(zy_tag_t offset, double vector[3]);
/* Sets the vector of an offset made from doubles (another: 875033). */
int ZY_SO_set_offset_of_offset(zy_tag_t offset, double vector[3]);
/* The records (another kind of object: 875033); `sdir` only for option 2. */
int ZY_SO_ask_offset_curve_cvtr(zy_tag_t offset, ZY_SO_offset_curve_cvtr_p_t data);
int ZY_SO_ask_offset_surf_cvtr(zy_tag_t offset, ZY_SO_offset_surf_cvtr_p_t data);

/* --- Scalars ------------------------------------------------------------------- */

int ZY_SO_create_scalar_double(zy_tag_t part, ZY_SO_update_option_t update, double value, zy_tag_t *scalar);
int ZY_SO_create_scalar_double_dim(zy_tag_t part, ZY_SO_update_option_t update, double value,
                                   ZY_SO_scalar_dim_option_t dim, zy_tag_t *scalar);
/* The value of an expression, following its edits. */
int ZY_SO_create_scalar_exp(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t exp, zy_tag_t *scalar);
int ZY_SO_create_scalar_exp_dim(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t exp,
                                ZY_SO_scalar_dim_option_t dim, zy_tag_t *scalar);
int ZY_SO_create_scalar_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t scalar, zy_tag_t xform,
                                zy_tag_t *out);
int ZY_SO_create_scalar_extract_dim(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t scalar, zy_tag_t xform,
                                    ZY_SO_scalar_dim_option_t dim, zy_tag_t *out);
/* The distance of two points; the length of a curve. */
int ZY_SO_create_scalar_dist_2_pnts(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t points[2],
                                    zy_tag_t *scalar);
int ZY_SO_create_scalar_length_crv(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve, zy_tag_t *scalar);
/* Sets the value of a scalar made from a double (another: 875033). */
int ZY_SO_set_double_of_scalar(zy_tag_t scalar, double value);
int ZY_SO_ask_double_of_scalar(zy_tag_t scalar, double *value);
/* The expression of an expression scalar (another scalar: 1105004). */
int ZY_SO_ask_exp_of_scalar(zy_tag_t scalar, zy_tag_t *exp);

/* --- Transformations ------------------------------------------------------------ */

/* A smart transformation is a coordinate frame with a scale: an origin, X,
 * Y and Z axes (unit, orthogonal, right-handed), a scale and the 4 x 4
 * matrix made of them (row by row: column j < 3 is the j-th axis times the
 * scale, the last column the origin, the last row 0 0 0 1; it maps a point
 * given in the frame to absolute coordinates).  Object type 247.
 * Constructions, each checked as the common rules say and further:
 * - a second axis is orthogonalised against the first (its part along the
 *   first dropped); parallel axes, collinear points and planes that do not
 *   meet in one point give 875136; a scale of 0 gives 875143;
 * - a scale tag is a smart scalar or expression, NULL_TAG for 1;
 * - the output pointer must not be null (the code of its position). */
int ZY_SO_create_xform_doubles(zy_tag_t part, ZY_SO_update_option_t update, double origin[3], double x_dir[3],
                               double y_dir[3], double scale, zy_tag_t *xform);
/* From a point and two directions: X and Y, X and Z, or Y and Z. */
int ZY_SO_create_xform_pnt_xy_dirs(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point, zy_tag_t x_dir,
                                   zy_tag_t y_dir, zy_tag_t scale, zy_tag_t *xform);
int ZY_SO_create_xform_pnt_xz_dirs(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point, zy_tag_t x_dir,
                                   zy_tag_t z_dir, zy_tag_t scale, zy_tag_t *xform);
int ZY_SO_create_xform_pnt_yz_dirs(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point, zy_tag_t y_dir,
                                   zy_tag_t z_dir, zy_tag_t scale, zy_tag_t *xform);
/* Origin the first point, X towards the second, the XY plane through the
 * third (Y on the third point's side). */
int ZY_SO_create_xform_three_points(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point1, zy_tag_t point2,
                                    zy_tag_t point3, zy_tag_t scale, zy_tag_t *xform);
/* Planes are datum planes, plane objects, planar faces or CAE faces.
 * Origin the three planes' common point, X the first plane's normal, Y the
 * second's orthogonalised against it, Z = X x Y (the third plane fixes the
 * origin only). */
int ZY_SO_create_xform_three_planes(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t plane1, zy_tag_t plane2,
                                    zy_tag_t plane3, zy_tag_t scale, zy_tag_t *xform);
/* An offset of another transformation: its origin moved by the offset (a
 * smart offset whose displacement is taken along the base's axes, times its
 * scale), its axes then turned about their own X, then the new Y, then the
 * new Z by the three angles (scalars in degrees; a null array or a
 * NULL_TAG angle turns by 0), its scale the scale scalar (NULL_TAG: 1).
 * `object` is kept with it (NULL_TAG for none).  1105016 for a null
 * output.  Absent at the earliest level; at the previous level a NULL_TAG
 * scale gives 1105015.  No trace lines. */
int ZY_SO_create_xform_offset_xform(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t base, zy_tag_t object,
                                    zy_tag_t offset, zy_tag_t angles[3], zy_tag_t scale, zy_tag_t *xform);
/* A copy of another transformation, placed by `by` when it is given
 * (origin and axes mapped, the scales multiplied). */
int ZY_SO_create_xform_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t source, zy_tag_t by,
                               zy_tag_t *xform);
/* The transformation between two part occurrences of one assembly, made in
 * the part of `object` (which must load fully: 1105004): it maps the
 * coordinates of `from`'s part to those of `to`'s part, and follows the two
 * placements at each update.  `to`'s prototype must be `object`'s part
 * (1105006); a NULL_TAG one stands for the root occurrence of the other's
 * assembly; both NULL_TAG: 0 and NULL_TAG, nothing made.  Not part
 * occurrences: 1105005 / 1105006; of two assemblies: 1105006.  The output
 * is cleared first; the work part is as it was after the call. */
int ZY_SO_create_xform_assy_ctxt(zy_tag_t object, zy_tag_t from, zy_tag_t to, zy_tag_t *xform);
/* Values (NULL_TAG: the identity, scale 1).  Another object than a
 * transformation: 1105004. */
int ZY_SO_ask_point_of_xform(zy_tag_t xform, double origin[3]);
int ZY_SO_ask_x_direction_of_xform(zy_tag_t xform, double x_dir[3]);
int ZY_SO_ask_y_direction_of_xform(zy_tag_t xform, double y_dir[3]);
int ZY_SO_ask_z_direction_of_xform(zy_tag_t xform, double z_dir[3]);
int ZY_SO_ask_scale_of_xform(zy_tag_t xform, double *scale);
int ZY_SO_ask_matrix_of_xform(zy_tag_t xform, double matrix[16]);
/* One byte, cleared first; NULL_TAG or another object: 1105004. */
int ZY_SO_is_assy_ctxt_xform(zy_tag_t xform, bool *is_context);
/* The part occurrence that stands, seen from `occ` (a part occurrence of
 * the transformation's part, 1105005 otherwise), where the context's `from`
 * stands seen from its `to` (NULL_TAG when that tree has none).  The
 * output is cleared first; a transformation without context: 1105004. */
int ZY_SO_ask_assy_ctxt_part_occ(zy_tag_t xform, zy_tag_t occ, zy_tag_t *part_occ);
/* Set the numbers of a transformation made from doubles (another: 875033);
 * it moves at the next update. */
int ZY_SO_set_point_of_xform(zy_tag_t xform, double origin[3]);
int ZY_SO_set_xy_direction_of_xform(zy_tag_t xform, double x_dir[3], double y_dir[3]);
int ZY_SO_set_scale_of_xform(zy_tag_t xform, double scale);

/* --- Arcs, lines and curves ------------------------------------------------------ */

/* Their results are curves (arcs object type 5, lines 3, an extracted
 * curve the type of what it copies: 3, 5, 6 or 9): the evaluators, measures
 * and inquiries of curves take them, and the plain curve edits refuse them
 * with 1995000.  Angles are in degrees. */
/* Through the three points, from the first through the second to the third
 * (points on one line: 875136). */
int ZY_SO_create_arc_three_points(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t points[3], zy_tag_t *arc);
/* About the first point (the centre), radius the distance of the second,
 * from the second's direction counterclockwise about (second - centre) x
 * (third - centre) to the third's: always the part below half a turn (the
 * three in one line: 875136). */
int ZY_SO_create_arc_center_2_pnts(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t points[3], zy_tag_t *arc);
/* Radius (a scalar, above 0) in the XY plane of the transformation `xform`
 * about its origin (times its scale), from the first angle to the second
 * (scalars: measured from its X about its Z; the second above the first by
 * at most a full turn: 875143 otherwise). */
int ZY_SO_create_arc_radius_angles(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t radius, zy_tag_t xform,
                                   zy_tag_t angles[2], zy_tag_t *arc);
/* In the XY plane of the transformation about its origin, radius the first
 * point's distance in that plane, from the first point's direction
 * counterclockwise about its Z to the second's (a full circle when they
 * agree). */
int ZY_SO_create_arc_xform_2_points(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t xform,
                                    zy_tag_t points[2], zy_tag_t *arc);
/* From the first point to the second (coincident points: 875136). */
int ZY_SO_create_line_two_points(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t points[2], zy_tag_t *line);
/* A copy of a curve or an edge (held by its persistent name, so it follows
 * the body's edits), placed by `xform` when it is given.  The two integers
 * are kept with the copy and choose nothing here.  The modelling distance
 * tolerance current at the call is kept with it: a source no longer than it
 * is refused (875136). */
int ZY_SO_create_curve_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve, int first, int second,
                               zy_tag_t xform, zy_tag_t *out);

/* The general spline through smart points, with conditions per point.
 * Point kinds say which condition arrays apply to a point: 0 none; 1 the
 * first (a slope: a smart offset's displacement as the first derivative,
 * or a direction's unit vector times the points' chord length); 2 the
 * first and the second (a curvature: a smart offset's displacement as the
 * second derivative); 3 the first and the third (a scalar giving the
 * slope's length); 4 all three (the rules: first for kinds 1 and up, second
 * for 2 and 4, third for 3 and up).  `mode` 0 takes chord-length
 * parameters, 1 uniform ones, unless `parameters` gives them (num_points
 * values, num_points + 1 when closed: the closing point last).  `closed`
 * makes a periodic spline through the points back to the first.  Degree
 * 1 to 24 (the fit needs more points than the degree: 1005309).  `options` are kept
 * and choose nothing. */
typedef struct ZY_SO_spline_s {
    int mode;
    int degree;
    int closed;
    int num_points;
    int *point_kinds;           /* num_points */
    zy_tag_t *points;           /* num_points */
    double *parameters;         /* may be NULL */
    zy_tag_t *first_kind_tags;  /* num_points: one per point, NULL_TAG where its kind takes none */
    zy_tag_t *second_kind_tags;
    zy_tag_t *third_kind_tags;
    int options[2];
} ZY_SO_spline_t, *ZY_SO_spline_p_t;

/* A B-curve through `count` points (the array is checked: 1105006; a count
 * below 2 or a degree out of 1 to 24: 875143), at `parameters` (count
 * values, count + 1 when closed; NULL for chord length), of `degree`,
 * closed when `closed` is not 0, with an optional start and end slope
 * (offsets or directions, as the spline's first kind; the end slope is not
 * used when closed); the two last integers are kept and choose nothing.
 * Made in the first point's part.  1105037 for a null output. */
int ZY_SO_create_bcurve_thru_points(ZY_SO_update_option_t update, int count, zy_tag_t *points, double *parameters,
                                    int degree, int closed, zy_tag_t start_slope, zy_tag_t end_slope, int kept1,
                                    int kept2, zy_tag_t *bcurve);
/* Made in the first point's part.  1105005 for a null record, mode or
 * closed other than 0 and 1, a degree outside 1 to 24, fewer than 2 points,
 * null kinds or points; 1105006 for a null output. */
int ZY_SO_create_spline(ZY_SO_update_option_t update, ZY_SO_spline_p_t spline, zy_tag_t *out);
/* The record back; its six arrays are the caller's (ZY_free each);
 * `parameters` NULL unless the spline holds exactly num_points (+ 1 when
 * closed) of them.  Another object: 875033. */
int ZY_SO_ask_spline(zy_tag_t spline, ZY_SO_spline_p_t data);

ZY_END_C

#endif
