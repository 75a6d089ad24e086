/* Matrix arithmetic on 2 x 2 and 3 x 3 orientation matrices and 4 x 4
 * transformation matrices of doubles, stored row by row:
 *   2 x 2: four doubles; row 0 is the X axis, row 1 the Y axis.
 *   3 x 3: nine doubles; rows 0, 1 and 2 are the X, Y and Z axes.
 *   4 x 4: sixteen doubles; rows 0 to 2 hold the axes in their first three
 *          columns and the translation in the fourth (elements 3, 7 and 11);
 *          row 3 is (0, 0, 0, scale), the scale being element 15.
 * A matrix acts on a column vector: M.v, each element the product of one row
 * with v.  Products read "A, then B": R = B.A.  Angles are in radians.
 *
 * Results go into the caller's arrays; a result may be the same array as an
 * input.  None of these functions needs ZY_initialize.  Functions without a
 * status do nothing when an array is null (a scalar result that can be
 * written is set to 0); functions with a status return the code of the first
 * null argument (1105004 for the first, 1105005 for the second, ...). */
#ifndef ZY_MTX_H
#define ZY_MTX_H

#include "zy_types.h"

ZY_BEGIN_C

/* ---- building, copying, transposing ------------------------------------ */

void ZY_MTX2_identity(double mtx[4]);
void ZY_MTX3_identity(double mtx[9]);
void ZY_MTX4_identity(double mtx[16]);
void ZY_MTX2_copy(const double mtx_src[4], double mtx_dst[4]);
void ZY_MTX3_copy(const double mtx_src[9], double mtx_dst[9]);
void ZY_MTX4_copy(const double mtx_src[16], double mtx_dst[16]);
void ZY_MTX2_transpose(const double mtx[4], double mtx_transpose[4]);
void ZY_MTX3_transpose(const double mtx[9], double mtx_transpose[9]);
void ZY_MTX4_transpose(const double mtx[16], double mtx_transpose[16]);

/* Orientation from an X and a Y axis, both unitized.  0 on success; 1 when
 * an axis is (nearly) zero or the axes are not perpendicular. */
int ZY_MTX2_initialize(const double x_vec[2], const double y_vec[2], double mtx[4]);
/* Orientation from an X axis and a Y axis that need not be perpendicular:
 * the Y axis becomes the part of y_vec perpendicular to x_vec, the Z axis
 * X x Y.  1, with mtx untouched, when either axis is shorter than 1e-10 or
 * the axes are parallel. */
int ZY_MTX3_initialize(const double x_vec[3], const double y_vec[3], double mtx[9]);
/* Orientation with the given X (or Z) axis and some perpendicular Y (or X)
 * axis.  1 when the axis is zero. */
int ZY_MTX3_initialize_x(const double x_vec[3], double mtx[9]);
int ZY_MTX3_initialize_z(const double z_vec[3], double mtx[9]);
/* Rotation by angle about axis, right hand: ZY_MTX3_vec_multiply with it
 * turns a vector.  A zero axis gives the identity. */
void ZY_MTX3_rotate_about_axis(const double rotation_axis[3], double angle, double mtx[9]);
/* Makes the rows orthonormal in place: X keeps its direction, Y is made
 * perpendicular to it, Z = X x Y (a 4 x 4 keeps translation and scale).  A
 * degenerate matrix is left as it was. */
void ZY_MTX3_ortho_normalize(double mtx[9]);
void ZY_MTX4_ortho_normalize(double mtx[16]);
/* The 4 x 4 with mtx's rows, a fourth column of 0 and row 3 (0, 0, 0, 1). */
void ZY_MTX3_mtx4(const double mtx[9], double mtx4[16]);

/* ---- parts ----------------------------------------------------------- */

void ZY_MTX2_x_vec(const double mtx[4], double x_vec[2]);
void ZY_MTX2_y_vec(const double mtx[4], double y_vec[2]);
void ZY_MTX3_x_vec(const double mtx[9], double x_vec[3]);
void ZY_MTX3_y_vec(const double mtx[9], double y_vec[3]);
void ZY_MTX3_z_vec(const double mtx[9], double z_vec[3]);
void ZY_MTX4_x_vec(const double mtx[16], double x_vec[3]);
void ZY_MTX4_y_vec(const double mtx[16], double y_vec[3]);
void ZY_MTX4_z_vec(const double mtx[16], double z_vec[3]);
void ZY_MTX2_determinant(const double mtx[4], double *determinant);
void ZY_MTX3_determinant(const double mtx[9], double *determinant);

/* rows 0 to 2 = (rotation row i, translation i); row 3 = (0, 0, 0, scale) */
void ZY_MTX4_initialize(double scale, const double translation[3], const double rotation[9], double mtx[16]);
void ZY_MTX4_ask_rotation(const double mtx[16], double rotation[9]);
void ZY_MTX4_ask_translation(const double mtx[16], double translation[3]);  /* (m3, m7, m11) */
void ZY_MTX4_ask_scale(const double mtx[16], double *scale);                /* m15 */
void ZY_MTX4_edit_rotation(double mtx[16], const double rotation[9]);
void ZY_MTX4_edit_translation(double mtx[16], const double translation[3]);
void ZY_MTX4_edit_scale(double mtx[16], double scale);

/* ---- products -------------------------------------------------------- */

/* result = mtx.vec and result = (transpose of mtx).vec */
void ZY_MTX2_vec_multiply(const double vec[2], const double mtx[4], double result[2]);
void ZY_MTX2_vec_multiply_t(const double vec[2], const double mtx[4], double result[2]);
void ZY_MTX3_vec_multiply(const double vec[3], const double mtx[9], double result[3]);
void ZY_MTX3_vec_multiply_t(const double vec[3], const double mtx[9], double result[3]);
void ZY_MTX4_vec_multiply(const double vec[4], const double mtx[16], double result[4]);
void ZY_MTX4_vec_multiply_t(const double vec[4], const double mtx[16], double result[4]);
/* Transforms a point: (rows 0 to 2).(pt, 1) divided by w = row 3.(pt, 1)
 * (columns in place of rows for the _t form).  A w within 1e-19 of zero
 * divides by +-1e-19 (w = 0 by +1e-19), never by zero. */
void ZY_MTX4_vec3_multiply(const double pt[3], const double mtx[16], double result[3]);
void ZY_MTX4_vec3_multiply_t(const double pt[3], const double mtx[16], double result[3]);

/* result = mtx2.mtx1 (mtx1 applied first) and result = mtx2.(transpose of
 * mtx1); the same order for every size. */
void ZY_MTX2_multiply(const double mtx1[4], const double mtx2[4], double result[4]);
void ZY_MTX2_multiply_t(const double mtx1[4], const double mtx2[4], double result[4]);
void ZY_MTX3_multiply(const double mtx1[9], const double mtx2[9], double result[9]);
void ZY_MTX3_multiply_t(const double mtx1[9], const double mtx2[9], double result[9]);
void ZY_MTX4_multiply(const double mtx1[16], const double mtx2[16], double result[16]);
void ZY_MTX4_multiply_t(const double mtx1[16], const double mtx2[16], double result[16]);

/* ---- transformations ---------------------------------------------------- */

/* Inverse of mtx.  0 on success; 1 when mtx is singular (inverse untouched). */
int ZY_MTX4_invert(const double mtx[16], double inverse[16]);
/* Rotation by angle about the line through point along axis.  875053 when
 * the axis is zero, else 0. */
int ZY_MTX4_rotation(const double point[3], const double axis[3], double angle, double mtx[16]);
/* Mirror in the plane through point with the given normal.  875053 when the
 * normal is zero, else 0. */
int ZY_MTX4_mirror(const double point[3], const double normal[3], double mtx[16]);
/* Scaling by the factors along X, Y and Z about point.  0. */
int ZY_MTX4_scaling(const double point[3], const double scale_factors[3], double mtx[16]);
/* The transformation that carries the first coordinate system onto the
 * second: a point with coordinates c in the first goes to the point with
 * coordinates c in the second.  Each system's Y axis is made perpendicular
 * to its X axis.  875053 when either system's axes are zero or parallel. */
int ZY_MTX4_csys_to_csys(const double from_origin[3], const double from_x_axis[3], const double from_y_axis[3],
                         const double to_origin[3], const double to_x_axis[3], const double to_y_axis[3],
                         double mtx[16]);

ZY_END_C

#endif
