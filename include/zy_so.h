/* Smart objects: associative geometry defined by its inputs (a direction
 * from numbers, a point that follows another), read back here. */
#ifndef ZY_SO_H
#define ZY_SO_H

#include "zy_types.h"

ZY_BEGIN_C

/* The vector of a smart direction (1105004 for NULL_TAG, 1105005 for a
 * null array; an object that is no smart direction: its code). */
int ZY_SO_ask_direction_of_dirr(zy_tag_t dirr, double direction[3]);

ZY_END_C

#endif
