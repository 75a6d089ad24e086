/* Display services: the displayed part's colours. */
#ifndef ZY_DISP_H
#define ZY_DISP_H

#include "zy_types.h"

ZY_BEGIN_C

/* The colour (1 to 216) of the displayed part's palette closest to the
 * colour name (0 to 426) of the colour dictionary. */
int ZY_DISP_ask_closest_color_in_displayed_part(int color_name, int *color);

ZY_END_C

#endif
