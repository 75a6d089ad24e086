/* Vector arithmetic on 2-, 3- and 4-component vectors of doubles (points,
 * directions and homogeneous coordinates): arrays of two (x, y), three
 * (x, y, z) or four (x, y, z, w) doubles.  Angles are in radians.
 *
 * Results go into the caller's arrays; a result may be the same array as an
 * input.  Logical results are 1 for true and 0 for false.  None of these
 * functions needs ZY_initialize.
 *
 * Functions without a status do nothing when an array is null (a scalar or
 * logical result that can be written is set to 0).  Functions with a status
 * return the code of the first null array (1105004 for the first argument,
 * 1105005 for the second, ...), otherwise 0 for success and 1 for failure. */
#ifndef ZY_VEC_H
#define ZY_VEC_H

#include "zy_types.h"

ZY_BEGIN_C

/* ---- 2-vectors ---------------------------------------------------------- */

void ZY_VEC2_add(const double vec1[2], const double vec2[2], double result[2]);      /* vec1 + vec2 */
void ZY_VEC2_sub(const double vec1[2], const double vec2[2], double result[2]);      /* vec1 - vec2 */
void ZY_VEC2_negate(const double vec[2], double result[2]);                          /* -vec */
void ZY_VEC2_scale(double scale, const double vec[2], double result[2]);             /* scale.vec */
/* vec1 + scale.vec2 */
void ZY_VEC2_affine_comb(const double vec1[2], double scale, const double vec2[2], double result[2]);
/* (1 - t).vec1 + t.vec2 */
void ZY_VEC2_convex_comb(double t, const double vec1[2], const double vec2[2], double result[2]);
/* c1.vec1 + c2.vec2 */
void ZY_VEC2_linear_comb(double c1, const double vec1[2], double c2, const double vec2[2], double result[2]);
void ZY_VEC2_midpt(const double vec1[2], const double vec2[2], double result[2]);    /* (vec1 + vec2)/2 */
void ZY_VEC2_copy(const double vec[2], double result[2]);
void ZY_VEC2_vec3(const double vec[2], double result[3]);                            /* (x, y, 0) */
void ZY_VEC2_dot(const double vec1[2], const double vec2[2], double *dot);
/* The z component of the cross product: x1.y2 - y1.x2. */
void ZY_VEC2_cross(const double vec1[2], const double vec2[2], double *cross);
void ZY_VEC2_mag(const double vec[2], double *magnitude);
void ZY_VEC2_distance(const double pt1[2], const double pt2[2], double *distance);
/* Turns vec counter-clockwise by angle. */
void ZY_VEC2_rotate(const double vec[2], double angle, double result[2]);
/* 1 when the distance is at most the tolerance (0 tolerance: exact). */
void ZY_VEC2_is_equal(const double vec1[2], const double vec2[2], double tolerance, zy_logical_t *is_equal);
/* 1 when the length is at most the tolerance. */
void ZY_VEC2_is_zero(const double vec[2], double tolerance, zy_logical_t *is_zero);
/* 1 when the sine of the angle between the vectors (either sense) is at most
 * the tolerance; a zero vector is parallel to every vector. */
void ZY_VEC2_is_parallel(const double vec1[2], const double vec2[2], double tolerance, zy_logical_t *is_parallel);
/* 1 when the cosine of the angle between the vectors is at most the
 * tolerance; a zero vector is perpendicular to every vector. */
void ZY_VEC2_is_perpendicular(const double vec1[2], const double vec2[2], double tolerance,
                              zy_logical_t *is_perp);
/* The unit vector a quarter turn counter-clockwise from vec; (0, 0) for a
 * zero vector. */
void ZY_VEC2_ask_perpendicular(const double vec[2], double perp[2]);
/* Unit vector and magnitude of vec.  1 when the magnitude is not above the
 * tolerance: the magnitude is written, unit_vec is left as it was. */
int ZY_VEC2_unitize(const double vec[2], double tolerance, double *magnitude, double unit_vec[2]);
/* Decomposes vec along two directions: vec = comp1.dir1 + comp2.dir2.
 * 1 when the directions are parallel within the tolerance (sine of their
 * angle) or either is zero; the components are then 0. */
int ZY_VEC2_components(const double vec[2], const double dir1[2], const double dir2[2], double tolerance,
                       double *comp1, double *comp2);

/* ---- 3-vectors ---------------------------------------------------------- */

void ZY_VEC3_add(const double vec1[3], const double vec2[3], double result[3]);
void ZY_VEC3_sub(const double vec1[3], const double vec2[3], double result[3]);
void ZY_VEC3_negate(const double vec[3], double result[3]);
void ZY_VEC3_scale(double scale, const double vec[3], double result[3]);
void ZY_VEC3_affine_comb(const double vec1[3], double scale, const double vec2[3], double result[3]);
void ZY_VEC3_convex_comb(double t, const double vec1[3], const double vec2[3], double result[3]);
void ZY_VEC3_linear_comb(double c1, const double vec1[3], double c2, const double vec2[3], double result[3]);
void ZY_VEC3_midpt(const double vec1[3], const double vec2[3], double result[3]);
void ZY_VEC3_copy(const double vec[3], double result[3]);
void ZY_VEC3_dot(const double vec1[3], const double vec2[3], double *dot);
void ZY_VEC3_mag(const double vec[3], double *magnitude);
void ZY_VEC3_distance(const double pt1[3], const double pt2[3], double *distance);
void ZY_VEC3_is_equal(const double vec1[3], const double vec2[3], double tolerance, zy_logical_t *is_equal);
void ZY_VEC3_is_zero(const double vec[3], double tolerance, zy_logical_t *is_zero);
void ZY_VEC3_is_parallel(const double vec1[3], const double vec2[3], double tolerance, zy_logical_t *is_parallel);
void ZY_VEC3_is_perpendicular(const double vec1[3], const double vec2[3], double tolerance,
                              zy_logical_t *is_perp);
/* A unit vector perpendicular to vec: vec crossed with the coordinate axis
 * of its smallest component; (0, 0, 0) for a zero vector. */
void ZY_VEC3_ask_perpendicular(const double vec[3], double perp[3]);
int ZY_VEC3_unitize(const double vec[3], double tolerance, double *magnitude, double unit_vec[3]);
void ZY_VEC3_cross(const double vec1[3], const double vec2[3], double result[3]);   /* vec1 x vec2 */
/* vec1 . (vec2 x vec3) */
void ZY_VEC3_triple(const double vec1[3], const double vec2[3], const double vec3[3], double *triple);
/* Angle from vec1 to vec2 in [0, 2 pi), counter-clockwise seen from the tip
 * of the reference vector; 0 when either vector is zero. */
void ZY_VEC3_angle_between(const double vec_from[3], const double vec_to[3], const double reference[3],
                           double *angle);
/* Signed distance of point from the plane through plane_pt with normal
 * plane_normal (positive on the normal's side).  1 when the normal is not
 * longer than the tolerance: the distance is then 0. */
int ZY_VEC3_distance_to_plane(const double point[3], const double plane_pt[3], const double plane_normal[3],
                              double tolerance, double *distance);
void ZY_VEC3_vec2(const double vec[3], double result[2]);                    /* (x, y) */
void ZY_VEC3_vec4(const double vec[3], double result[4]);                    /* (x, y, z, 1) */
void ZY_VEC3_vec4_homogen(const double vec[3], double weight, double result[4]); /* (w.x, w.y, w.z, w) */

/* ---- 4-vectors ---------------------------------------------------------- */

void ZY_VEC4_copy(const double vec[4], double result[4]);
void ZY_VEC4_scale(double scale, const double vec[4], double result[4]);     /* all four components */
void ZY_VEC4_vec3(const double vec[4], double result[3]);                    /* (x, y, z), w ignored */
/* (x, y, z) / w; a w within 1e-19 of zero divides by +-1e-19 (w = 0 by
 * +1e-19), never by zero. */
void ZY_VEC4_vec3_homogen(const double vec[4], double result[3]);
/* x, y and z each differ by at most the tolerance; w is not compared. */
void ZY_VEC4_is_equal(const double vec1[4], const double vec2[4], double tolerance, zy_logical_t *is_equal);
/* x, y and z each at most the tolerance in size; w is not looked at. */
void ZY_VEC4_is_zero(const double vec[4], double tolerance, zy_logical_t *is_zero);

ZY_END_C

#endif
