// The host's vector and matrix routines (see math.h for their contracts).
#include "host/math/math.h"
#include "host/math/vec3.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr double kMathTwoPi = 6.283185307179586476925286766559;

using TRX::Math::Cross3;
using TRX::Math::Dot3;


inline void to_array(const TRX::Math::Vector3& v, double r[3]) {
    r[0] = v.x;
    r[1] = v.y;
    r[2] = v.z;
}

inline void to_array(const TRX::Math::Point3& v, double r[3]) {
    r[0] = v.x;
    r[1] = v.y;
    r[2] = v.z;
}

// Unit vector when the length is above `tolerance`; NaN lengths fail too.
inline bool unit3(const double a[3], double tolerance, double r[3]) {
    const double len = std::sqrt(Dot3(a, a));
    if (!(len > tolerance)) return false;
    r[0] = a[0] / len;
    r[1] = a[1] / len;
    r[2] = a[2] / len;
    return true;
}

// Orthonormal rows from an X axis and a Y axis that is made perpendicular to
// it; false when either axis, or Y's part perpendicular to X, is degenerate.
bool frame3(const double x[3], const double y[3], double rows[9]) {
    double ux[3], uy[3];
    if (!unit3(x, MTX_length_tolerance, ux) || !unit3(y, MTX_length_tolerance, uy)) return false;
    const double d = Dot3(uy, ux);
    const double py[3] = {uy[0] - d * ux[0], uy[1] - d * ux[1], uy[2] - d * ux[2]};
    if (!unit3(py, MTX_length_tolerance, uy)) return false;
    double uz[3];
    Cross3(ux, uy, uz);
    std::memcpy(rows, ux, sizeof ux);
    std::memcpy(rows + 3, uy, sizeof uy);
    std::memcpy(rows + 6, uz, sizeof uz);
    return true;
}

// Cosine between two unit vectors small enough to call them perpendicular.
bool nearly_perpendicular_units(double cosine) { return std::fabs(cosine) <= MTX_angle_tolerance; }

void rotation3(double angle, const double u[3], double m[9]) {
    const double c = std::cos(angle), s = std::sin(angle), k = 1.0 - c;
    const double x = u[0], y = u[1], z = u[2];
    m[0] = c + x * x * k;
    m[1] = x * y * k - z * s;
    m[2] = x * z * k + y * s;
    m[3] = y * x * k + z * s;
    m[4] = c + y * y * k;
    m[5] = y * z * k - x * s;
    m[6] = z * x * k - y * s;
    m[7] = z * y * k + x * s;
    m[8] = c + z * z * k;
}

// A 4 x 4 with rotation part `rot` that takes the point `from` to the point
// `to` (t = to - rot.from).
void affine(const double rot[9], const double from[3], const double to[3], MTX4_s* R) {
    double* m = R->m;
    for (int i = 0; i < 3; ++i) {
        const double* row = rot + 3 * i;
        m[4 * i + 0] = row[0];
        m[4 * i + 1] = row[1];
        m[4 * i + 2] = row[2];
        m[4 * i + 3] = to[i] - Dot3(row, from);
    }
    m[12] = m[13] = m[14] = 0.0;
    m[15] = 1.0;
}

// The same about the fixed point `p`.
void affine_about_point(const double rot[9], const double p[3], MTX4_s* R) { affine(rot, p, p, R); }

}  // namespace

// --- vectors -------------------------------------------------------------

bool VEC2_unitize(const double a[2], double tolerance, double* magnitude, double r[2]) {
    const double len = std::sqrt(a[0] * a[0] + a[1] * a[1]);
    *magnitude = len;
    if (!(len > std::fabs(tolerance))) return false;
    const double x = a[0] / len, y = a[1] / len;
    r[0] = x;
    r[1] = y;
    return true;
}

bool VEC3_unitize(const double a[3], double tolerance, double* magnitude, double r[3]) {
    const double len = std::sqrt(Dot3(a, a));
    *magnitude = len;
    if (!(len > std::fabs(tolerance))) return false;
    const double x = a[0] / len, y = a[1] / len, z = a[2] / len;
    r[0] = x;
    r[1] = y;
    r[2] = z;
    return true;
}

// Squares throughout: sin^2 = |a x b|^2 / (|a|^2 |b|^2), cos^2 likewise.
bool VEC2_is_parallel(const double a[2], const double b[2], double tolerance) {
    const double c = a[0] * b[1] - a[1] * b[0];
    return c * c <= tolerance * tolerance * (a[0] * a[0] + a[1] * a[1]) * (b[0] * b[0] + b[1] * b[1]);
}

bool VEC3_is_parallel(const double a[3], const double b[3], double tolerance) {
    double c[3];
    Cross3(a, b, c);
    return Dot3(c, c) <= tolerance * tolerance * Dot3(a, a) * Dot3(b, b);
}

bool VEC2_is_perpendicular(const double a[2], const double b[2], double tolerance) {
    const double d = a[0] * b[0] + a[1] * b[1];
    return d * d <= tolerance * tolerance * (a[0] * a[0] + a[1] * a[1]) * (b[0] * b[0] + b[1] * b[1]);
}

bool VEC3_is_perpendicular(const double a[3], const double b[3], double tolerance) {
    const double d = Dot3(a, b);
    return d * d <= tolerance * tolerance * Dot3(a, a) * Dot3(b, b);
}

void VEC2_ask_perpendicular(const double a[2], double r[2]) {
    const double len = std::sqrt(a[0] * a[0] + a[1] * a[1]);
    if (!(len > 0.0)) {
        r[0] = r[1] = 0.0;
        return;
    }
    const double x = -a[1] / len, y = a[0] / len;
    r[0] = x;
    r[1] = y;
}

void VEC3_ask_perpendicular(const double a[3], double r[3]) {
    const double ax = std::fabs(a[0]), ay = std::fabs(a[1]), az = std::fabs(a[2]);
    double axis[3] = {0.0, 0.0, 0.0};
    if (ax <= ay && ax <= az)
        axis[0] = 1.0;
    else if (ay <= az)
        axis[1] = 1.0;
    else
        axis[2] = 1.0;
    double c[3];
    Cross3(a, axis, c);
    if (!unit3(c, 0.0, r)) r[0] = r[1] = r[2] = 0.0;
}

double VEC3_angle_between(const double a[3], const double b[3], const double reference[3]) {
    double c[3];
    Cross3(a, b, c);
    const double angle = std::atan2(std::sqrt(Dot3(c, c)), Dot3(a, b));
    if (Dot3(c, reference) < 0.0) return kMathTwoPi - angle;
    return angle;
}

bool VEC2_components(const double a[2], const double b[2], const double c[2], double tolerance, double* s, double* t) {
    if (VEC2_is_parallel(b, c, tolerance)) {
        *s = *t = 0.0;
        return false;
    }
    const double det = b[0] * c[1] - b[1] * c[0];
    *s = (a[0] * c[1] - a[1] * c[0]) / det;
    *t = (b[0] * a[1] - b[1] * a[0]) / det;
    return true;
}

// --- matrices ------------------------------------------------------------

bool MTX2_init(const double x[2], const double y[2], MTX2_s* R) {
    double ux[2], uy[2], len;
    if (!VEC2_unitize(x, MTX_length_tolerance, &len, ux) || !VEC2_unitize(y, MTX_length_tolerance, &len, uy))
        return false;
    const double d = ux[0] * uy[0] + ux[1] * uy[1];
    if (!nearly_perpendicular_units(d)) return false;
    const double py[2] = {uy[0] - d * ux[0], uy[1] - d * ux[1]};
    if (!VEC2_unitize(py, MTX_length_tolerance, &len, uy)) return false;
    R->m[0] = ux[0];
    R->m[1] = ux[1];
    R->m[2] = uy[0];
    R->m[3] = uy[1];
    return true;
}

bool MTX3_init(const TRX::Math::Vector3& x, const TRX::Math::Vector3& y, MTX3_s* R) {
    double vx[3], vy[3], ux[3], uy[3];
    to_array(x, vx);
    to_array(y, vy);
    if (!unit3(vx, MTX_length_tolerance, ux) || !unit3(vy, MTX_length_tolerance, uy)) return false;
    if (!nearly_perpendicular_units(Dot3(ux, uy))) return false;
    return frame3(ux, uy, R->m);
}

bool MTX3_init_x(const TRX::Math::Vector3& x, MTX3_s* R) {
    double vx[3], ux[3], uy[3], uz[3];
    to_array(x, vx);
    if (!unit3(vx, MTX_length_tolerance, ux)) return false;
    VEC3_ask_perpendicular(ux, uy);
    Cross3(ux, uy, uz);
    std::memcpy(R->m, ux, sizeof ux);
    std::memcpy(R->m + 3, uy, sizeof uy);
    std::memcpy(R->m + 6, uz, sizeof uz);
    return true;
}

bool MTX3_init_z(const TRX::Math::Vector3& z, MTX3_s* R) {
    double vz[3], ux[3], uy[3], uz[3];
    to_array(z, vz);
    if (!unit3(vz, MTX_length_tolerance, uz)) return false;
    VEC3_ask_perpendicular(uz, ux);
    Cross3(uz, ux, uy);
    std::memcpy(R->m, ux, sizeof ux);
    std::memcpy(R->m + 3, uy, sizeof uy);
    std::memcpy(R->m + 6, uz, sizeof uz);
    return true;
}

void MTX3_rot_about_axis(double angle, const TRX::Math::Vector3& axis, MTX3_s* R) {
    double v[3], u[3];
    to_array(axis, v);
    if (!unit3(v, 0.0, u)) {
        static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::memcpy(R->m, identity, sizeof identity);
        return;
    }
    rotation3(angle, u, R->m);
}

void MTX3_multiply(const MTX3_s& A, const MTX3_s& B, MTX3_s* R) {
    MTX3_s out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[3 * i + j] = B.m[3 * i] * A.m[j] + B.m[3 * i + 1] * A.m[3 + j] + B.m[3 * i + 2] * A.m[6 + j];
    *R = out;
}

void MTX3_multiply_t(const MTX3_s& A, const MTX3_s& B, MTX3_s* R) {
    MTX3_s out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[3 * i + j] =
                B.m[3 * i] * A.m[3 * j] + B.m[3 * i + 1] * A.m[3 * j + 1] + B.m[3 * i + 2] * A.m[3 * j + 2];
    *R = out;
}

void MTX4_multiply(const MTX4_s& A, const MTX4_s& B, MTX4_s* R) {
    const double* a = A.m;
    const double* b = B.m;
    MTX4_s out;
    for (int i = 0; i < 4; ++i) {
        const double* row = b + 4 * i;
        for (int j = 0; j < 4; ++j)
            out.m[4 * i + j] = row[0] * a[j] + row[1] * a[4 + j] + row[2] * a[8 + j] + row[3] * a[12 + j];
    }
    *R = out;
}

void MTX34_multiply(const double A[12], const double B[12], double R[12]) {
    double out[12];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = j == 3 ? B[4 * i + 3] : 0.0;
            for (int k = 0; k < 3; ++k) s += B[4 * i + k] * A[4 * k + j];
            out[4 * i + j] = s;
        }
    std::memcpy(R, out, sizeof out);
}

void MTX4_multiply_t(const MTX4_s& A, const MTX4_s& B, MTX4_s* R) {
    const double* a = A.m;
    const double* b = B.m;
    MTX4_s out;
    for (int i = 0; i < 4; ++i) {
        const double* row = b + 4 * i;
        for (int j = 0; j < 4; ++j) {
            const double* col = a + 4 * j;
            out.m[4 * i + j] = row[0] * col[0] + row[1] * col[1] + row[2] * col[2] + row[3] * col[3];
        }
    }
    *R = out;
}

bool MTX3_ortho_normalize(MTX3_s* M) {
    double rows[9];
    if (!frame3(M->m, M->m + 3, rows)) return false;
    std::memcpy(M->m, rows, sizeof rows);
    return true;
}

bool MTX4_ortho_normalize(MTX4_s* M) {
    const double x[3] = {M->m[0], M->m[1], M->m[2]};
    const double y[3] = {M->m[4], M->m[5], M->m[6]};
    double rows[9];
    if (!frame3(x, y, rows)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) M->m[4 * i + j] = rows[3 * i + j];
    return true;
}

int MTX4_invert(const MTX4_s& M, MTX4_s* R) {
    double a[4][8];
    double largest = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = M.m[4 * i + j];
            a[i][4 + j] = i == j ? 1.0 : 0.0;
            largest = std::fmax(largest, std::fabs(a[i][j]));
        }
    if (!(largest > 0.0) || !std::isfinite(largest)) return 1;
    const double tiny = largest * 1e-14;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (!(std::fabs(a[pivot][col]) > tiny)) return 1;
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
        const double inv = 1.0 / a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const double f = a[r][col];
            if (f == 0.0) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[col][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) R->m[4 * i + j] = a[i][4 + j];
    return 0;
}

int MTX4_rotation(const TRX::Math::Point3& point, const TRX::Math::Vector3& axis, double angle, MTX4_s* R) {
    double v[3], u[3], p[3], rot[9];
    to_array(axis, v);
    to_array(point, p);
    if (!unit3(v, MTX_length_tolerance, u)) return 1;
    rotation3(angle, u, rot);
    affine_about_point(rot, p, R);
    return 0;
}

int MTX4_mirror(const TRX::Math::Point3& point, const TRX::Math::Vector3& normal, MTX4_s* R) {
    double v[3], n[3], p[3];
    to_array(normal, v);
    to_array(point, p);
    if (!unit3(v, MTX_length_tolerance, n)) return 1;
    double rot[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) rot[3 * i + j] = (i == j ? 1.0 : 0.0) - 2.0 * n[i] * n[j];
    affine_about_point(rot, p, R);
    return 0;
}

int MTX4_scaling(const TRX::Math::Point3& point, const TRX::Math::Vector3& factors, MTX4_s* R) {
    double p[3];
    to_array(point, p);
    const double rot[9] = {factors.x, 0, 0, 0, factors.y, 0, 0, 0, factors.z};
    affine_about_point(rot, p, R);
    return 0;
}

int MTX4_csys_to_csys(const TRX::Math::Point3& from_origin, const TRX::Math::Vector3& from_x,
                      const TRX::Math::Vector3& from_y, const TRX::Math::Point3& to_origin,
                      const TRX::Math::Vector3& to_x, const TRX::Math::Vector3& to_y, MTX4_s* R) {
    double fx[3], fy[3], tx[3], ty[3], from[9], to[9];
    to_array(from_x, fx);
    to_array(from_y, fy);
    to_array(to_x, tx);
    to_array(to_y, ty);
    if (!frame3(fx, fy, from) || !frame3(tx, ty, to)) return 1;
    // Coordinates in the first system are from.(p - o1); the point with the
    // same coordinates in the second is o2 + transpose(to).c.
    double rot[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rot[3 * i + j] = to[i] * from[j] + to[3 + i] * from[3 + j] + to[6 + i] * from[6 + j];
    double o1[3], o2[3];
    to_array(from_origin, o1);
    to_array(to_origin, o2);
    affine(rot, o1, o2, R);
    return 0;
}

bool MTX3_is_ortho_normal(const double m[9]) {
    for (int i = 0; i < 9; ++i)
        if (!std::isfinite(m[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) {
            double d = TRX::Math::Dot3(m + 3 * i, m + 3 * j);
            double want = i == j ? 1.0 : 0.0;
            if (!(std::fabs(d - want) <= MTX_angle_tolerance)) return false;
        }
    return true;
}

bool MTX3_is_rotation(const double m[9]) {
    if (!MTX3_is_ortho_normal(m)) return false;
    double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                 m[2] * (m[3] * m[7] - m[4] * m[6]);
    return det > 0;
}
