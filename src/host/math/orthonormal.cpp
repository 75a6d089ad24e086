// The orthonormality and rigidity tests of a 4 x 4 transformation.
#include <cmath>

#include "host/assy/assy.h"

// The rows of the rotation (elements 0-2, 4-6, 8-10) are unit vectors at
// right angles to each other, within 1e-8; a NaN fails.
bool MTX4_is_orthonormal(const double m[16]) {
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) {
            double d = m[i * 4] * m[j * 4] + m[i * 4 + 1] * m[j * 4 + 1] + m[i * 4 + 2] * m[j * 4 + 2];
            double want = i == j ? 1.0 : 0.0;
            if (!(std::fabs(d - want) <= 1e-8)) return false;
        }
    return true;
}

bool MTX4_is_rigid(const double m[16]) {
    if (!MTX4_is_orthonormal(m)) return false;
    const double last[4] = {0.0, 0.0, 0.0, 1.0};
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(m[12 + i] - last[i]) <= 1e-10)) return false;
    return true;
}
