/* Analysis curves: lines and arcs made for the analysis model of the work
 * part (a FEM or simulation part) from the same line/arc record and with
 * the same builders as the modelling curves (zy_curve.h).  An analysis
 * curve is a plain line or arc with no feature: it is solved once from
 * the record and follows nothing afterwards (the record's associative
 * flag is not used).  It is stored with the part, saved and undone, and
 * marked as analysis geometry.
 *
 * Each call is one undo step under the visible mark "ZY CURVE create
 * line_arc object": a failure leaves the part as it was and no mark.  A
 * work part of another kind gives 1765054.  The builders check their
 * arguments as their modelling namesakes do (1105004, 1105005, 1105006 by
 * position, before any mark is set) and then call
 * ZY_SF_CURVE_create_line_arc; `out` receives the curve. */
#ifndef ZY_SF_CURVE_H
#define ZY_SF_CURVE_H

#include "zy_curve.h"
#include "zy_types.h"

ZY_BEGIN_C

int ZY_SF_CURVE_create_line_arc(const ZY_CURVE_line_arc_data_t *data, zy_tag_t *curve);
int ZY_SF_CURVE_create_line_point_point(zy_tag_t point1, zy_tag_t point2, ZY_CURVE_line_arc_limit_p_t limits[2],
                                        zy_tag_t support, unsigned char assoc, zy_tag_t *curve);
int ZY_SF_CURVE_create_arc_3point(zy_tag_t point1, zy_tag_t point2, zy_tag_t point3,
                                  ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support, unsigned char assoc,
                                  zy_tag_t *curve);
int ZY_SF_CURVE_create_arc_point_point_radius(zy_tag_t point1, zy_tag_t point2, double radius,
                                              ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                              unsigned char assoc, zy_tag_t *curve);
/* first is the centre, second a point on the circle (checked first: 1105004) */
int ZY_SF_CURVE_create_arc_point_center(zy_tag_t first, zy_tag_t second, ZY_CURVE_line_arc_limit_p_t limits[2],
                                        zy_tag_t support, unsigned char assoc, zy_tag_t *curve);
/* A full circle about center of the radius, starting towards point. */
int ZY_SF_CURVE_create_arc_center_radius(zy_tag_t center, double radius, zy_tag_t point,
                                         ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                         unsigned char assoc, zy_tag_t *curve);

ZY_END_C

#endif
