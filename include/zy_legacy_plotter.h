/* The earliest level's numbered routines for a drawing's plotter data
 * (only libzyapi_early.so exports them): the drawing named by a C string
 * (at most ZY_COUNTED_NAME_MAX characters; empty: the current drawing) as
 * zy0640 resolves it (kind 2), then ZY_DRAW_ask_plotter_data and
 * ZY_DRAW_set_plotter_data (zy_draw.h) with the record split into
 * arguments.  Statuses: those of zy0640 for a drawing (21 no drawing of
 * that name, 22 an invalid or over-long name, 29 no current drawing), else
 * the drawing routine's result; zq6491 maps the setter's codes as
 * ZY_PLOTTER_* below.  A null output or input address gives its position
 * code.  No initialisation test of their own, no retiring count. */
#ifndef ZY_LEGACY_PLOTTER_H
#define ZY_LEGACY_PLOTTER_H

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_PLOTTER_NO_DRAWING  29 /* 1405048 */
#define ZY_PLOTTER_BAD_SCALE   31 /* 1405098 */
#define ZY_PLOTTER_BAD_COPIES  32 /* 1405099 */
#define ZY_PLOTTER_BAD_OPTION  33 /* 1405100 */
#define ZY_PLOTTER_BAD_PEN     34 /* 1405101 */

/* The plotter data of a drawing; nothing is written unless the result is
 * 0.  `name` holds 17 characters; the blocks two doubles each. */
int zq6490(const char *drawing, char name[17], double *scale, double *value_a, int *value_b, int *copies,
           double block_a[2], double block_b[2], int *pen_option, int pens[16], int *data_flag);
/* Sets it: at most 16 characters of `name` are taken, and the first 15
 * pens of `pens`. */
int zq6491(const char *drawing, const char *name, double scale, double value_a, int value_b, int copies,
           const double block_a[2], const double block_b[2], int pen_option, const int pens[15]);

ZY_END_C

#endif /* ZY_LEGACY_PLOTTER_H */
