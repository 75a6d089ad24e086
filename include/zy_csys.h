/* Coordinate systems and matrix objects.
 *
 * A matrix object (object type 55) holds an orientation: nine doubles, row
 * by row, the rows being the directions of the X, Y and Z axes, each of unit
 * length and pairwise perpendicular.  A coordinate system (type 45) is an
 * origin and a matrix object.  Each displayed part has one work coordinate
 * system (type 45, subtype 1) under its own tag: ZY_CSYS_set_wcs moves it to
 * the origin and orientation of another coordinate system.  Coordinate
 * systems and matrices are saved with their part; temporary coordinate
 * systems live for the session only.
 *
 * No function here hands memory to the caller. */
#ifndef ZY_CSYS_H
#define ZY_CSYS_H

#include "zy_types.h"

ZY_BEGIN_C

/* Coordinate spaces of ZY_CSYS_map_point.  The third space is the work
 * coordinate system's: a point's coordinates along the X, Y and Z axes of
 * the work coordinate system of the displayed part, measured from its
 * origin. */
#define ZY_CSYS_ROOT_COORDS     1 /* absolute space of the displayed (root) part */
#define ZY_CSYS_WORK_COORDS     2 /* absolute space of the work part */
#define ZY_CSYS_ROOT_WCS_COORDS 3 /* the work coordinate system of the displayed part */

/* Object types of the module. */
#define ZY_CSYS_csys_type   45
#define ZY_CSYS_matrix_type 55
#define ZY_CSYS_wcs_subtype 1

/* The module's one code: an unknown coordinate space. */
#define ZY_CSYS_err_invalid_csys 1100000

/* Host codes the module returns: a null matrix tag, a tag that is no matrix
 * object, an object that carries no matrix, a matrix of another part. */
#define ZY_CSYS_err_null_matrix    875027
#define ZY_CSYS_err_not_a_matrix   875033
#define ZY_CSYS_err_no_matrix      875035
#define ZY_CSYS_err_foreign_matrix 875036

/* A new matrix object in the work part.  1105004 (and NULL_TAG) unless the
 * values are orthonormal; NaN or infinite values never are. */
int ZY_CSYS_create_matrix(const double values[9], zy_tag_t *matrix);
/* The nine values of a matrix object, row by row. */
int ZY_CSYS_ask_matrix_values(zy_tag_t matrix, double values[9]);
/* The matrix object of an object that carries one (coordinate systems,
 * views; a matrix object gives itself); NULL_TAG with result 0 for a solid
 * body's object, whose faces give theirs when bodies exist. */
int ZY_CSYS_ask_matrix_of_object(zy_tag_t object, zy_tag_t *matrix);
/* Gives an object another matrix object of its part. */
int ZY_CSYS_edit_matrix_of_object(zy_tag_t object, zy_tag_t matrix);
/* A new coordinate system in the work part at `origin` with `matrix`, a
 * matrix object of the work part.  1105012 without a part; 875027 for
 * NULL_TAG, 875033 for a tag that is no matrix object; 1105004 for an
 * origin that is not finite. */
int ZY_CSYS_create_csys(const double origin[3], zy_tag_t matrix, zy_tag_t *csys);
/* The same, temporary: it is never saved with the part. */
int ZY_CSYS_create_temp_csys(const double origin[3], zy_tag_t matrix, zy_tag_t *csys);
/* A coordinate system's matrix object and origin. */
int ZY_CSYS_ask_csys_info(zy_tag_t csys, zy_tag_t *matrix, double origin[3]);
/* Moves a coordinate system's origin. */
int ZY_CSYS_set_origin(zy_tag_t csys, const double origin[3]);
/* The work coordinate system of the displayed part (NULL_TAG when no part
 * is displayed). */
int ZY_CSYS_ask_wcs(zy_tag_t *wcs);
/* Moves the work coordinate system to the origin and orientation of a
 * coordinate system.  1105004 for anything but a coordinate system. */
int ZY_CSYS_set_wcs(zy_tag_t csys);
/* Shows (1) or hides (0) the work coordinate system; the switch is saved
 * with the part. */
int ZY_CSYS_set_wcs_display(int display);
/* Maps a point from one space to another (ZY_CSYS_*_COORDS); 1100000 for
 * any other space code, the input code checked first.  `output` may be
 * `input`.  Callable before ZY_initialize. */
int ZY_CSYS_map_point(int input_space, const double input[3], int output_space, double output[3]);

ZY_END_C

#endif
