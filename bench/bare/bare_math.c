/* libzybare: the benchmark's arithmetic as bare exported functions, the
 * baseline of a call into another shared library without the call frame. */
#include "bare_math.h"

#define ZYBARE_EXPORT __attribute__((visibility("default")))

ZYBARE_EXPORT void zybare_vec3_cross(const double* a, const double* b, double* r) { bare_cross(a, b, r); }
ZYBARE_EXPORT int zybare_vec3_unitize(const double* a, double tol, double* mag, double* r) {
    return bare_unitize(a, tol, mag, r);
}
ZYBARE_EXPORT void zybare_mtx4_vec3_multiply(const double* v, const double* m, double* r) { bare_transform(v, m, r); }
ZYBARE_EXPORT void zybare_mtx4_multiply(const double* a, const double* b, double* r) { bare_multiply4(a, b, r); }
