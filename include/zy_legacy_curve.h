/* Legacy numbered curve routines.
 *
 * Every argument by address; no status argument (failure shows as a result
 * tag 0 or unchanged data), no initialisation test.  A host failure inside
 * one of them is logged ("Routine <name> failed with error <code>") and
 * the call ends with its outputs as the failure left them.  At the earliest
 * level the routines are exported as zyNNNN_. */
#ifndef ZY_LEGACY_CURVE_H
#define ZY_LEGACY_CURVE_H

#include "zy_types.h"

ZY_BEGIN_C

/* --- Arcs through three points, conics ------------------------------------
 *
 * Conic data: 13 doubles, counted from 0:
 *   0, 1    start and end parameter (an ellipse's angle parameter; a
 *           parabola's or a hyperbola's ordinate in its own axes, that is
 *           b tan t for a hyperbola's parameter t)
 *   2       depth: the third coordinate of the conic's plane
 *   3, 4    start point (x, y) in the plane;  5, 6 the end point
 *   7, 8    centre (a parabola: its vertex) in the plane
 *   9, 10   a and b, the semi-axes (a parabola: its size value in 9)
 *   11, 12  sine and cosine of the angle of the conic's own X axis
 * All values count in the coordinates of the conic's matrix.  Conic kinds:
 * 2 ellipse, 3 parabola, 4 hyperbola.  zy5071, zy5072x and zy5075 give and
 * take a hyperbola's words 0 and 1 as angles t (zy5071: atan(y / b) + 2 pi). */
#define ZY_LEGACY_CONIC_WORDS 13

/* Arc (mode 1) or full circle (mode 2) through three points, in their
 * plane; mode 1 runs from the first point to the third through the second.
 * The model is updated after it; when the update fails
 * "zy5063: Update returned error %d" is logged and the arc is removed.
 * Arc 0 for another mode, coincident or collinear points. */
void zy5063(const int *mode, const double first[3], const double second[3], const double third[3],
            zy_tag_t *arc);
/* Conic of the general equation A x^2 + B xy + C y^2 + D x + E y + F = 0
 * in the work coordinate system between two end points (x, y), at the
 * depth; conic 0 when the equation gives no conic through them. */
void zy5070(const double *a, const double *b, const double *c, const double *d, const double *e,
            const double *f, const double first[2], const double second[2], const double *depth,
            zy_tag_t *conic);
/* Reads a conic's data (hyperbola: words 0 and 1 as angles). */
void zy5071(const zy_tag_t *conic, double data[ZY_LEGACY_CONIC_WORDS]);
/* Edits a conic to the data (its kind stays); a hyperbola's words 0 and 1
 * are angles and are replaced in the caller's array by b tan t.  The conic
 * is logged for the next update; zy5072 also runs that update. */
void zy5072x(const zy_tag_t *conic, double data[ZY_LEGACY_CONIC_WORDS]);
void zy5072(const zy_tag_t *conic, double data[ZY_LEGACY_CONIC_WORDS]);
/* The general equation of a conic, its end points and depth; all zero for
 * anything but an ellipse, parabola or hyperbola. */
void zy5073(const zy_tag_t *conic, double *a, double *b, double *c, double *d, double *e, double *f,
            double first[2], double second[2], double *depth);
/* Edits a conic to a general equation in the work coordinate system
 * (the conic takes that system's matrix); unchanged when the equation
 * gives no conic through the end points.  zy5074 also updates. */
void zy5074x(const zy_tag_t *conic, const double *a, const double *b, const double *c, const double *d,
             const double *e, const double *f, const double first[3], const double second[3],
             const double *depth);
void zy5074(const zy_tag_t *conic, const double *a, const double *b, const double *c, const double *d,
            const double *e, const double *f, const double first[3], const double second[3],
            const double *depth);
/* Conic of the kind from conic data on a matrix object (a hyperbola's
 * words 0 and 1 as angles; the caller's array is not changed). */
void zy5075(const int *kind, const double data[ZY_LEGACY_CONIC_WORDS], const zy_tag_t *matrix,
            zy_tag_t *conic);
/* General equation to conic data: kind, data and status 0 (the end points
 * run with the conic's parameter) or 1 (against it); status -1 when the
 * equation is no conic, -2 when the end points do not select one branch
 * and sense (nothing written for either).  The data count in the
 * coordinates of the given matrix values, which are left as they are. */
void zy0233(const double *a, const double *b, const double *c, const double *d, const double *e,
            const double *f, const double first[3], const double second[3], double matrix_values[9],
            const double *depth, int *kind, double data[ZY_LEGACY_CONIC_WORDS], int *status);

/* --- Splines through points ----------------------------------------------
 *
 * Points are three doubles each (absolute coordinates); closure 1 open,
 * 2 closed.  A spline made here keeps its point records (parameter, point,
 * direction; a zero direction: none), numbered from 1; a closed spline's
 * last record is its closing point, the first point again.  Edits refit
 * the spline in place (same tag); an edit the fit refuses leaves it as it
 * was.  Splines that keep no point records, and smart objects, are not
 * edited. */

/* Spline through the points: a point coinciding with the previous one is
 * skipped; closed, the first point is added at the end unless the last is
 * on it.  Spline 0 for another closure or fewer than two distinct points. */
void zy5080(const int *closure, const int *count, const double *points, zy_tag_t *spline);
/* Spline through points with a parameter (increasing) and a direction at
 * each; closed, a closing record (first point and direction, parameter the
 * last one plus the closing distance, or plus 1) is added unless the last
 * point is on the first.  Spline 0 for fewer than two points. */
void zy5081(const int *closure, const int *count, const double *points, const double *parameters,
            const double *directions, zy_tag_t *spline);
/* Reads record `number` (the direction of unit length, or zero). */
void zy5082(const zy_tag_t *spline, const int *number, double *parameter, double point[3], double direction[3]);
/* Replaces record `number`; on a closed spline the first and the closing
 * point move together.  Logged for the next update; zy5083 also updates. */
void zy5083x(const zy_tag_t *spline, const int *number, const double *parameter, const double point[3],
             const double direction[3]);
void zy5083(const zy_tag_t *spline, const int *number, const double *parameter, const double point[3],
            const double direction[3]);
/* Appends a record (a closed spline: before its closing point). */
void zy5084(const zy_tag_t *spline, const double *parameter, const double point[3], const double direction[3]);
/* The number of records of the spline (0 for anything else). */
int zy5085(const zy_tag_t *spline);

ZY_END_C

#endif
