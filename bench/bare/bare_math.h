/* The vector and matrix arithmetic of the benchmarks, written plainly: the
 * benchmark inlines it, and libzybare exports it as bare C functions (no
 * frame), so that an export of the interface can be compared with both. */
#ifndef ZY_BENCH_BARE_MATH_H
#define ZY_BENCH_BARE_MATH_H
#include <math.h>

static inline void bare_cross(const double* a, const double* b, double* r) {
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

static inline int bare_unitize(const double* a, double tol, double* mag, double* r) {
    const double len = sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    *mag = len;
    if (!(len > tol)) return 1;
    r[0] = a[0] / len;
    r[1] = a[1] / len;
    r[2] = a[2] / len;
    return 0;
}

static inline void bare_transform(const double* v, const double* m, double* r) {
    double w = m[12] * v[0] + m[13] * v[1] + m[14] * v[2] + m[15];
    if (w >= 0 && w < 1e-19) w = 1e-19;
    if (w < 0 && w > -1e-19) w = -1e-19;
    r[0] = (m[0] * v[0] + m[1] * v[1] + m[2] * v[2] + m[3]) / w;
    r[1] = (m[4] * v[0] + m[5] * v[1] + m[6] * v[2] + m[7]) / w;
    r[2] = (m[8] * v[0] + m[9] * v[1] + m[10] * v[2] + m[11]) / w;
}

static inline void bare_multiply4(const double* a, const double* b, double* r) {
    double t[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            t[4 * i + j] =
                b[4 * i] * a[j] + b[4 * i + 1] * a[4 + j] + b[4 * i + 2] * a[8 + j] + b[4 * i + 3] * a[12 + j];
    for (int i = 0; i < 16; ++i) r[i] = t[i];
}

#ifdef __cplusplus
extern "C" {
#endif
/* The same arithmetic behind a plain exported function of libzybare. */
void zybare_vec3_cross(const double* a, const double* b, double* r);
int zybare_vec3_unitize(const double* a, double tol, double* mag, double* r);
void zybare_mtx4_vec3_multiply(const double* v, const double* m, double* r);
void zybare_mtx4_multiply(const double* a, const double* b, double* r);
#ifdef __cplusplus
}
#endif

#endif
