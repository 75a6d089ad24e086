/* Point features: a smart point of the work part kept as a step of the
 * feature history.  Each creator makes the smart point with the smart-point
 * creator named beside it (zy_so.h; in the work part, update option 1,
 * visibility 1) and wraps it in a point feature, whose output is a point
 * object that the update gives the smart point's value at the feature's
 * place in the history (its tag kept).  The feature owns the smart point:
 * suppressed, the output stays where it was; deleted, the output and the
 * smart point go with it.  Absent at the earliest interface level.
 *
 * Common rules of the creators:
 * - 1105000 unless the interface is initialised; 1105012 without a work
 *   part; then the inputs each creator names are tested in order, NULL_TAG
 *   at argument position n giving 1105004 + n - 1; the output pointer is
 *   tested last (the code of its position: 1105004 to 1105007, then 1105013,
 *   1105014).  Inputs not named go to the smart-point creator unchecked.
 * - A failure of the smart-point creator is the result (its code); nothing
 *   is made and the output keeps the caller's value.  The new feature's tag
 *   is written only on success.
 * See docs/host/curve.md, "Point features". */
#ifndef ZY_POINT_H
#define ZY_POINT_H

#include "zy_so.h"
#include "zy_types.h"

ZY_BEGIN_C

/* On a curve at a parameter (a scalar: a fraction of the curve's range);
 * tests curve, t.  ZY_SO_create_point_on_curve. */
int ZY_POINT_create_on_curve(zy_tag_t curve, zy_tag_t t, zy_tag_t* feature);
/* A point moved by an offset; tests point, offset.  ZY_SO_create_point_offset. */
int ZY_POINT_create_with_offset(zy_tag_t point, zy_tag_t offset, zy_tag_t* feature);
/* At a conic's centre; tests conic.  ZY_SO_create_point_conic_center. */
int ZY_POINT_create_at_conic_center(zy_tag_t conic, zy_tag_t* feature);
/* Where two curves cross (nearest help1, else help2, both optional); tests
 * curve1, curve2.  ZY_SO_create_point_two_curves. */
int ZY_POINT_create_at_intersection_of_two_curves(zy_tag_t curve1, zy_tag_t curve2, zy_tag_t help1, zy_tag_t help2,
                                                  zy_tag_t* feature);
/* On a face at (u, v) (scalars: fractions of its parameter box); tests face,
 * u, v.  ZY_SO_create_point_on_surface. */
int ZY_POINT_create_on_surface(zy_tag_t face, zy_tag_t u, zy_tag_t v, zy_tag_t* feature);
/* At (x, y, z) given by three scalars; a null array or any NULL_TAG in it
 * gives 1105004.  ZY_SO_create_point_3_scalars. */
int ZY_POINT_create_3_scalars(zy_tag_t scalars[3], zy_tag_t* feature);
/* On an arc at an angle (a scalar, degrees; from the optional reference's
 * direction, else the arc's X axis); tests arc, angle.
 * ZY_SO_create_point_on_arc_angle. */
int ZY_POINT_create_on_arc_angle(zy_tag_t arc, zy_tag_t angle, zy_tag_t reference, zy_tag_t* feature);
/* Along a curve from its point nearest `from` by a distance or a percent of
 * its length (option); the low byte of `reverse` reverses; tests curve,
 * from, distance.  ZY_SO_create_point_along_curve. */
int ZY_POINT_create_along_curve(zy_tag_t curve, zy_tag_t from, zy_tag_t distance,
                                ZY_SO_point_along_curve_option_t option, int reverse, zy_tag_t* feature);
/* Where a curve meets a face (nearest help1, else help2, both optional);
 * tests face, curve.  ZY_SO_create_point_surface_crv. */
int ZY_POINT_create_surface_curve_intersection(zy_tag_t face, zy_tag_t curve, zy_tag_t help1, zy_tag_t help2,
                                               zy_tag_t* feature);
/* The output of a point feature (its point object), or of an associative
 * line or arc feature (its curve).  No trace lines.  1105000 unless
 * initialised, 1105012 without a work part; 1105004 for NULL_TAG or a tag
 * that names no feature; 1105005 for a null output; 875004 for a feature
 * of another kind (a block).  The output is written only on success. */
int ZY_POINT_ask_point_output(zy_tag_t feature, zy_tag_t* point);

ZY_END_C

#endif /* ZY_POINT_H */
