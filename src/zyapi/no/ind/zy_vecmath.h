// The vector and matrix arithmetic that the interface computes itself, as
// small inline helpers so that an export is its frame around a few
// instructions.  Every helper reads all of its inputs before it writes its
// result, so a result may be the same array as an input.  Matrices are
// stored row by row.
#pragma once

#include <cmath>
#include <cstring>

#include "host/math/vec3.h"

namespace zy {
namespace vm {

// --- N-vectors -----------------------------------------------------------

template <int N>
inline void copy(const double* a, double* r) {
    std::memmove(r, a, N * sizeof(double));
}

template <int N>
inline void add(const double* a, const double* b, double* r) {
    double t[N];
    for (int i = 0; i < N; ++i) t[i] = a[i] + b[i];
    copy<N>(t, r);
}

template <int N>
inline void sub(const double* a, const double* b, double* r) {
    double t[N];
    for (int i = 0; i < N; ++i) t[i] = a[i] - b[i];
    copy<N>(t, r);
}

template <int N>
inline void negate(const double* a, double* r) {
    double t[N];
    for (int i = 0; i < N; ++i) t[i] = -a[i];
    copy<N>(t, r);
}

template <int N>
inline void scale(double s, const double* a, double* r) {
    double t[N];
    for (int i = 0; i < N; ++i) t[i] = s * a[i];
    copy<N>(t, r);
}

// r = c1.a + c2.b
template <int N>
inline void linear_comb(double c1, const double* a, double c2, const double* b, double* r) {
    double t[N];
    for (int i = 0; i < N; ++i) t[i] = c1 * a[i] + c2 * b[i];
    copy<N>(t, r);
}

// r = a + s.b
template <int N>
inline void affine_comb(const double* a, double s, const double* b, double* r) {
    double t[N];
    for (int i = 0; i < N; ++i) t[i] = a[i] + s * b[i];
    copy<N>(t, r);
}

// r = (1 - t).a + t.b
template <int N>
inline void convex_comb(double t, const double* a, const double* b, double* r) {
    linear_comb<N>(1.0 - t, a, t, b, r);
}

template <int N>
inline void midpt(const double* a, const double* b, double* r) {
    double t[N];
    for (int i = 0; i < N; ++i) t[i] = (a[i] + b[i]) * 0.5;
    copy<N>(t, r);
}

template <int N>
inline double dot(const double* a, const double* b) {
    double s = 0.0;
    for (int i = 0; i < N; ++i) s += a[i] * b[i];
    return s;
}

template <int N>
inline double distance_squared(const double* a, const double* b) {
    double s = 0.0;
    for (int i = 0; i < N; ++i) {
        const double d = b[i] - a[i];
        s += d * d;
    }
    return s;
}

template <int N>
inline double mag(const double* a) {
    return std::sqrt(dot<N>(a, a));
}

template <int N>
inline double distance(const double* a, const double* b) {
    return std::sqrt(distance_squared<N>(a, b));
}

// Tolerance tests of 2- and 3-vectors compare squares: no square root.
template <int N>
inline bool is_equal(const double* a, const double* b, double tolerance) {
    return distance_squared<N>(a, b) <= tolerance * tolerance;
}

template <int N>
inline bool is_zero(const double* a, double tolerance) {
    return dot<N>(a, a) <= tolerance * tolerance;
}

inline double cross2(const double* a, const double* b) { return a[0] * b[1] - a[1] * b[0]; }

using TRX::Math::Cross3;

// a . (b x c)
inline double triple(const double* a, const double* b, const double* c) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Counter-clockwise by `angle`; sine and cosine are taken once each.
inline void rotate2(const double* a, double angle, double* r) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double x = a[0] * c - a[1] * s;
    const double y = a[0] * s + a[1] * c;
    r[0] = x;
    r[1] = y;
}

// 4-vector tests compare x, y and z one by one; w is not looked at.
inline bool is_equal4(const double* a, const double* b, double tolerance) {
    return std::fabs(a[0] - b[0]) <= tolerance && std::fabs(a[1] - b[1]) <= tolerance &&
           std::fabs(a[2] - b[2]) <= tolerance;
}

inline bool is_zero4(const double* a, double tolerance) {
    return std::fabs(a[0]) <= tolerance && std::fabs(a[1]) <= tolerance && std::fabs(a[2]) <= tolerance;
}

// The divisor of a homogeneous coordinate: w itself unless it lies within
// 1e-19 of zero, where it is moved out to +-1e-19 (w = 0 gives +1e-19), so a
// point at infinity becomes a very large point and never a division by zero.
constexpr double kHomogeneousFloor = 1e-19;
inline double homogeneous_divisor(double w) {
    if (w >= kHomogeneousFloor) return w;
    if (w >= 0.0) return kHomogeneousFloor;
    if (w > -kHomogeneousFloor) return -kHomogeneousFloor;
    return w;
}

// --- N x N matrices ------------------------------------------------------

template <int N>
inline void identity(double* r) {
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) r[N * i + j] = i == j ? 1.0 : 0.0;
}

template <int N>
inline void transpose(const double* m, double* r) {
    double t[N * N];
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) t[N * j + i] = m[N * i + j];
    copy<N * N>(t, r);
}

// r = M.v: each element is one row of M times v.
template <int N>
inline void mul_vec(const double* v, const double* m, double* r) {
    double t[N];
    for (int i = 0; i < N; ++i) t[i] = dot<N>(m + N * i, v);
    copy<N>(t, r);
}

// r = (transpose of M).v: each element is one column of M times v.
template <int N>
inline void mul_vec_t(const double* v, const double* m, double* r) {
    double t[N];
    for (int i = 0; i < N; ++i) {
        double s = 0.0;
        for (int k = 0; k < N; ++k) s += m[N * k + i] * v[k];
        t[i] = s;
    }
    copy<N>(t, r);
}

// R = B.A
inline void mul2(const double* a, const double* b, double* r) {
    const double t[4] = {b[0] * a[0] + b[1] * a[2], b[0] * a[1] + b[1] * a[3], b[2] * a[0] + b[3] * a[2],
                         b[2] * a[1] + b[3] * a[3]};
    copy<4>(t, r);
}

// R = B.(transpose of A)
inline void mul2_t(const double* a, const double* b, double* r) {
    const double t[4] = {b[0] * a[0] + b[1] * a[1], b[0] * a[2] + b[1] * a[3], b[2] * a[0] + b[3] * a[1],
                         b[2] * a[2] + b[3] * a[3]};
    copy<4>(t, r);
}

inline double det2(const double* m) { return m[0] * m[3] - m[1] * m[2]; }

// Expansion along the first column.
inline double det3(const double* m) {
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[3] * (m[1] * m[8] - m[2] * m[7]) + m[6] * (m[1] * m[5] - m[2] * m[4]);
}

// Point transform by a 4 x 4: (rows 0 to 2).(v, 1) over the homogeneous
// divisor of row 3.(v, 1).
inline void transform_point(const double* v, const double* m, double* r) {
    const double w = homogeneous_divisor(m[12] * v[0] + m[13] * v[1] + m[14] * v[2] + m[15]);
    const double x = (m[0] * v[0] + m[1] * v[1] + m[2] * v[2] + m[3]) / w;
    const double y = (m[4] * v[0] + m[5] * v[1] + m[6] * v[2] + m[7]) / w;
    const double z = (m[8] * v[0] + m[9] * v[1] + m[10] * v[2] + m[11]) / w;
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

// The same with the transpose of the 4 x 4: columns in place of rows.
inline void transform_point_t(const double* v, const double* m, double* r) {
    const double w = homogeneous_divisor(m[3] * v[0] + m[7] * v[1] + m[11] * v[2] + m[15]);
    const double x = (m[0] * v[0] + m[4] * v[1] + m[8] * v[2] + m[12]) / w;
    const double y = (m[1] * v[0] + m[5] * v[1] + m[9] * v[2] + m[13]) / w;
    const double z = (m[2] * v[0] + m[6] * v[1] + m[10] * v[2] + m[14]) / w;
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

}  // namespace vm
}  // namespace zy
