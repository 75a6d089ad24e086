/* Smart objects: associative geometry defined by its inputs (a direction
 * from numbers, a point that follows another), read back here. */
#ifndef ZY_SO_H
#define ZY_SO_H

#include "zy_types.h"

ZY_BEGIN_C

/* The vector of a smart direction (1105004 for NULL_TAG, 1105005 for a
 * null array; an object that is no smart direction: its code). */
int ZY_SO_ask_direction_of_dirr(zy_tag_t dirr, double direction[3]);
/* A smart direction of `part` along `direction` (any length but zero),
 * placed at the origin; `update_option` is the host's (1: within
 * modelling).  1105004 for a null part or a tag that is no part, 1105006
 * for a null direction, 1105007 for a null output; a zero direction: the
 * host's code. */
int ZY_SO_create_dirr_doubles(zy_tag_t part, int update_option, double direction[3], zy_tag_t *dirr);

ZY_END_C

#endif
