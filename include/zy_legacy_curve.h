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
/* ---- Evaluation, end edits, intersections and 3 x 4 transformations ------
 *
 * Curve parameters are normalised: t = 0 at the start of the curve's
 * range, 1 at its end (the host parameter is s + (e - s) t).  A curve is a
 * curve object or an edge.  A curve whose range has no length is refused
 * where a parameter would be normalised (no output written).
 *
 * Transformations are 12 doubles, a 3 x 4 matrix row after row: elements
 * 0-2, 4-6, 8-10 the 3 x 3 part, 3, 7 and 11 the translation.  A point p
 * goes to (row 0 . p + t0, row 1 . p + t1, row 2 . p + t2).
 *
 * Dead tags and null addresses: nothing is done (a status argument with a
 * good address is left as it was, unless it is set before the checks as
 * told below).  A host failure is logged and the outputs stay as the
 * failure left them. */

/* The point of the curve at t. */
void zy5900(const zy_tag_t *curve, const double *t, double point[3]);
/* The first derivative with respect to t at t (the host derivative times
 * the range's length). */
void zy5901(const zy_tag_t *curve, const double *t, double derivative[3]);
/* Changes a line or arc at one end.  end: 1 the start, 2 the end (any other
 * value: 1).  mode: 1 the curve gets length `value`, 2 the end moves by
 * `value` along the curve (negative shortens), 3 the end goes to where
 * `point` lies on the curve's extension (measured along a line, round an
 * arc the way it runs); any other mode: 2.  status: 0 done (or nothing to
 * change), 1 the object is not a curve object (an edge, a face), 2 no length
 * would be left or the end cannot get there (an arc would close on itself),
 * 3 the curve is neither a line nor an arc, 4 the curve cannot be edited
 * (a smart object). */
void zy5903(const zy_tag_t *curve, const int *end, const double *value, const int *mode, const double point[3],
            int *status);
/* The point of a face's surface at its own (u, v); nothing written when the
 * object is no face (or a body without a modelling face). */
void zy5910(const zy_tag_t *face, const double uv[2], double point[3]);
/* The point, du and dv of a face's surface at (u, v), and in `extra` the
 * unit normal.  A face, or a body through its modelling face; nothing
 * written otherwise. */
void zy5911(const zy_tag_t *face, const double uv[2], double point[3], double du[3], double dv[3],
            double extra[3]);
/* The intersection of two curve objects nearest to `near`: status 1 found
 * (point and both normalised parameters), 2 none, -1 either object is not a
 * curve object. */
void zy5930(const zy_tag_t *curve1, const zy_tag_t *curve2, const double near[3], double *t1, double *t2,
            double point[3], int *status);
/* Where a curve (object or edge) meets a face nearest to `near`: status 1
 * found (normalised t, the face's (u, v), the point), 2 none, -1 not a
 * curve, -2 not a face.  A curve object that misses is taken beyond its
 * ends. */
void zy5931(const zy_tag_t *curve, const zy_tag_t *face, const double near[3], double *t, double uv[2],
            double point[3], int *status);
/* The curves where two faces' surfaces meet, made in the work part, at most
 * max_curves of them.  tolerance in [1e-6, 1]; start objects both 0 or both
 * given; option, values and the hints are passed to the host.  status 1
 * curves made, 8 the surfaces do not meet, 2 another host failure, -1
 * tolerance out of range, -2 the same surface twice or an object without a
 * surface, -3 start objects half given. */
void zy5932(const zy_tag_t *object1, const zy_tag_t *object2, const double *tolerance, const zy_tag_t *start1,
            const double hint1[], const zy_tag_t *start2, const double hint2[], const int *option,
            const double values[], const void *unused1, const void *unused2, const int *max_curves, int *status,
            int *n_curves, zy_tag_t curves[]);
/* The transformation carrying one coordinate system onto another; from and
 * to: origin, X axis, Y axis (9 doubles).  status 0, or 1 when an axis is
 * zero or the axes are parallel. */
void zy5940(const double from[9], const double to[9], double transform[12], int *status);
/* Maps a position by a transformation, in place. */
void zy5941(double position[3], const double transform[12]);
/* `first` applied, then `second`. */
void zy5942(const double first[12], const double second[12], double result[12]);
/* A translation by delta. */
void zy5943(const double delta[3], double transform[12]);
/* A scaling about origin: kind 1 uniform by scales[0]; kind 2 by scales[0],
 * scales[1], scales[2] along X, Y and Z.  status 0, 1 a scale not above 0,
 * 2 another kind. */
void zy5944(const int *kind, const double scales[], const double origin[3], double transform[12], int *status);
/* A rotation by angle (degrees, right hand) about the line through origin
 * along axis.  status 0, or 1 for a zero axis. */
void zy5945(const double origin[3], const double axis[3], const double *angle, double transform[12], int *status);
/* The transformation carrying the absolute coordinate system onto one from
 * a line: origin the line's start, X along it, Y the part of (0, 0, 1)
 * square to X.  status 0, 1 the
 * object is not a line, 2 the line runs along (0, 0, 1). */
void zy5946(const zy_tag_t *object, double transform[12], int *status);

ZY_END_C

#endif
