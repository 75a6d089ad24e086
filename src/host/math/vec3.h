// The two 3-vector products every vector routine stands on, inline for the
// host's math routines and for the interface's own arithmetic.  Each reads
// all of its inputs before it writes, so `r` may be `a` or `b`.
#pragma once

namespace TRX {
namespace Math {

inline double Dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline void Cross3(const double* a, const double* b, double* r) {
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

}  // namespace Math
}  // namespace TRX
