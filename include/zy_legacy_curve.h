/* Numbered routines on curves.  Every argument passes by address (see
 * zy_legacy.h); the earliest level exports each routine as zyNNNN_. */
#ifndef ZY_LEGACY_CURVE_H
#define ZY_LEGACY_CURVE_H

#include "zy_types.h"

ZY_BEGIN_C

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
