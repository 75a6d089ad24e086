// The host's vector and matrix routines.  Matrices are stored row by row;
// the rows of a 3 x 3 orientation are its X, Y and Z axes; a 4 x 4
// transformation holds its translation in elements 3, 7 and 11 and its scale
// in element 15.  Angles are in radians.  Products follow the column-vector
// convention (a matrix acts on a vector as M.v), so the product of "A, then
// B" is B.A.  None of these routines raises: a degenerate input is reported
// by the result.
#pragma once

namespace TRX {
namespace Math {
struct Point3 {
    double x, y, z;
};
struct Vector3 {
    double x, y, z;
};
}  // namespace Math
}  // namespace TRX

struct MTX2_s {
    double m[4];
};
struct MTX3_s {
    double m[9];
};
struct MTX4_s {
    double m[16];
};

// The modelling code that callers report when a transformation cannot be
// built from degenerate data (a zero axis or normal, parallel axes).
constexpr int MTX_ERR_degenerate = 875053;

// Length below which an axis has no direction, for the matrix builders.
constexpr double MTX_length_tolerance = 1e-10;
// Largest cosine between two axes that still counts as perpendicular.
constexpr double MTX_angle_tolerance = 1e-8;

// --- vectors -------------------------------------------------------------

// Unit vector of `a` and its magnitude.  Fails (false) when the magnitude is
// not above |tolerance|; the magnitude is still written and `r` is left as
// it was.  `r` may be `a`.
bool VEC2_unitize(const double a[2], double tolerance, double* magnitude, double r[2]);
bool VEC3_unitize(const double a[3], double tolerance, double* magnitude, double r[3]);

// Parallel (either sense) when the sine of the angle between the vectors is
// at most `tolerance`; perpendicular when the cosine is at most `tolerance`.
// A zero vector is both parallel and perpendicular to every vector.
bool VEC2_is_parallel(const double a[2], const double b[2], double tolerance);
bool VEC3_is_parallel(const double a[3], const double b[3], double tolerance);
bool VEC2_is_perpendicular(const double a[2], const double b[2], double tolerance);
bool VEC3_is_perpendicular(const double a[3], const double b[3], double tolerance);

// A unit vector perpendicular to `a`: in 2D `a` turned a quarter turn
// counter-clockwise; in 3D `a` crossed with the axis of its smallest
// component.  A zero vector gives a zero vector.  `r` may be `a`.
void VEC2_ask_perpendicular(const double a[2], double r[2]);
void VEC3_ask_perpendicular(const double a[3], double r[3]);

// Angle from `a` to `b` in [0, 2 pi): counter-clockwise seen from the tip of
// `reference` (the angle is 2 pi minus the plain angle when (a x b) points
// away from the reference).  0 when either vector is zero.
double VEC3_angle_between(const double a[3], const double b[3], const double reference[3]);

// Decomposes `a` along `b` and `c`: a = s.b + t.c.  Fails (false, s = t = 0)
// when `b` and `c` are parallel within `tolerance` or either is zero.
bool VEC2_components(const double a[2], const double b[2], const double c[2], double tolerance, double* s, double* t);

// --- matrices ------------------------------------------------------------

// Orientation from two axes: both are unitized; fails (false, R untouched)
// when either is shorter than MTX_length_tolerance or they are not
// perpendicular within MTX_angle_tolerance.  The Y axis is then made exactly
// perpendicular to X, and the Z axis of a 3 x 3 is X x Y.
bool MTX2_init(const double x[2], const double y[2], MTX2_s* R);
bool MTX3_init(const TRX::Math::Vector3& x, const TRX::Math::Vector3& y, MTX3_s* R);
// Orientation with the given X (or Z) axis and the perpendicular of
// VEC3_ask_perpendicular as its Y (or X) axis.  Fails on a zero axis.
bool MTX3_init_x(const TRX::Math::Vector3& x, MTX3_s* R);
bool MTX3_init_z(const TRX::Math::Vector3& z, MTX3_s* R);
// The rotation by `angle` about `axis` (right hand): R.v turns v.  A zero
// axis gives the identity.
void MTX3_rot_about_axis(double angle, const TRX::Math::Vector3& axis, MTX3_s* R);

// R = B.A and R = B.(transpose of A); R may be A or B.
void MTX3_multiply(const MTX3_s& A, const MTX3_s& B, MTX3_s* R);
void MTX3_multiply_t(const MTX3_s& A, const MTX3_s& B, MTX3_s* R);
void MTX4_multiply(const MTX4_s& A, const MTX4_s& B, MTX4_s* R);
void MTX4_multiply_t(const MTX4_s& A, const MTX4_s& B, MTX4_s* R);
// The same for 3 x 4 transformations (12 doubles: a 4 x 4's first three
// rows, its last row taken as 0 0 0 1): R = B.A, A then B; R may be A or B.
void MTX34_multiply(const double A[12], const double B[12], double R[12]);

// Gram-Schmidt on the rows (X kept in direction, Y made perpendicular to it,
// Z = X x Y); a 4 x 4 keeps its translation and scale.  Fails (false, M
// untouched) when X and Y are degenerate.
bool MTX3_ortho_normalize(MTX3_s* M);
bool MTX4_ortho_normalize(MTX4_s* M);

// The orthonormality test of a 3 x 3 orientation: each row of unit length
// and the rows pairwise perpendicular, each within MTX_angle_tolerance; a
// reflection (determinant -1) passes too.  Any NaN or infinite value fails.
bool MTX3_is_ortho_normal(const double m[9]);
// An orthonormal 3 x 3 that is a rotation: determinant +1, no reflection.
bool MTX3_is_rotation(const double m[9]);

// Inverse by elimination with partial pivoting.  0 on success; 1 when M is
// singular (R untouched).  R may be M.
int MTX4_invert(const MTX4_s& M, MTX4_s* R);

// Rigid and affine transformations (scale element 1).  0 on success, 1 when
// the axis or normal is zero (R untouched).
int MTX4_rotation(const TRX::Math::Point3& point, const TRX::Math::Vector3& axis, double angle, MTX4_s* R);
int MTX4_mirror(const TRX::Math::Point3& point, const TRX::Math::Vector3& normal, MTX4_s* R);
// Scaling by factors along X, Y and Z about `point`.  Always 0.
int MTX4_scaling(const TRX::Math::Point3& point, const TRX::Math::Vector3& factors, MTX4_s* R);
// The transformation that carries the first coordinate system onto the
// second: a point with coordinates c in the first goes to the point with
// coordinates c in the second.  Each system's Y axis is made perpendicular
// to its X axis.  0 on success, 1 when either system's axes are degenerate.
int MTX4_csys_to_csys(const TRX::Math::Point3& from_origin, const TRX::Math::Vector3& from_x,
                      const TRX::Math::Vector3& from_y, const TRX::Math::Point3& to_origin,
                      const TRX::Math::Vector3& to_x, const TRX::Math::Vector3& to_y, MTX4_s* R);
