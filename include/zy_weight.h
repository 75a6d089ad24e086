/* Weights (mass properties): helpers shared by the mass-property functions. */
#ifndef ZY_WEIGHT_H
#define ZY_WEIGHT_H

#include "zy_types.h"

ZY_BEGIN_C

/* One-byte boolean: the 4 x 4 transform (16 doubles, row by row) has an
 * orthonormal rotation and a last row of 0, 0, 0, 1 within 1e-10 each (a
 * NaN fails).  No initialisation check, no side effects. */
uint8_t ZY_WEIGHT__is_rigid_transform(const double transform[16]);

ZY_END_C

#endif
