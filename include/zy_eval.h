/* Curve evaluators: a handle on any curve or edge, made once and asked for
 * points, derivatives, unit vectors, closest points, the parameter range,
 * the kind of curve and its defining data.
 *
 * Parameters are the curve's own: a line runs from 0 at its start to its
 * length at its end; an arc, an ellipse and a circle by the angle from their
 * X axis; a parabola by its Y coordinate; a hyperbola by u with
 * Y = b sinh u; a spline by its knots.
 *
 * The handle is the caller's from ZY_EVAL_initialize (or ZY_EVAL_copy) until
 * ZY_EVAL_free.  Arrays handed out (knots, poles) are the caller's, to be
 * released with ZY_free.  Booleans here are one byte (0 or 1). */
#ifndef ZY_EVAL_H
#define ZY_EVAL_H

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_CURVE_struct_s *ZY_EVAL_p_t;
typedef unsigned char zy_bool8_t;

typedef struct ZY_EVAL_line_data_s {
    double length;
    double start[3];
    double end[3];
    double unit_dir[3];
} ZY_EVAL_line_data_t;

typedef struct ZY_EVAL_arc_data_s {
    zy_bool8_t is_periodic;
    double limits[2];
    double radius;
    double center[3];
    double x_axis[3];
    double y_axis[3];
} ZY_EVAL_arc_data_t;

typedef struct ZY_EVAL_ellipse_data_s {
    zy_bool8_t is_periodic;
    double limits[2];
    double major;
    double minor;
    double center[3];
    double x_axis[3];
    double y_axis[3];
} ZY_EVAL_ellipse_data_t;

typedef struct ZY_EVAL_parabola_data_s {
    double limits[2];
    double k;         /* Y^2 = 4 k X in the parabola's axes: k the focal length */
    double center[3]; /* the vertex */
    double x_axis[3];
    double y_axis[3];
} ZY_EVAL_parabola_data_t;

typedef struct ZY_EVAL_hyperbola_data_s {
    double limits[2];
    double k1; /* semi-transverse axis */
    double k2; /* semi-conjugate axis */
    double center[3];
    double x_axis[3];
    double y_axis[3];
} ZY_EVAL_hyperbola_data_t;

typedef struct ZY_EVAL_spline_data_s {
    zy_bool8_t is_periodic;
    zy_bool8_t is_rational;
    int order;
    int num_knots;
    int num_poles;
} ZY_EVAL_spline_data_t;

/* An evaluator of a curve or edge: 1105004 for a tag that names no live
 * object; the geometry service's code for an object without a curve. */
int ZY_EVAL_initialize(zy_tag_t curve, ZY_EVAL_p_t *evaluator);
int ZY_EVAL_initialize_2(zy_tag_t curve, ZY_EVAL_p_t *evaluator);
int ZY_EVAL_copy(ZY_EVAL_p_t evaluator, ZY_EVAL_p_t *copy);
int ZY_EVAL_free(ZY_EVAL_p_t evaluator);
int ZY_EVAL_ask_limits(ZY_EVAL_p_t evaluator, double limits[2]);
int ZY_EVAL_is_periodic(ZY_EVAL_p_t evaluator, zy_bool8_t *is_periodic);
/* The point and n_derivatives derivatives (3 doubles each; the array may be
 * NULL when n_derivatives is 0).  A negative n_derivatives returns 1105005,
 * more than 64 likewise. */
int ZY_EVAL_evaluate(ZY_EVAL_p_t evaluator, int n_derivatives, double parm, double point[3],
                     double derivatives[]);
/* The point and the unit tangent, principal normal and binormal.  Where the
 * curvature is zero the normal is a unit vector perpendicular to the
 * tangent. */
int ZY_EVAL_evaluate_unit_vectors(ZY_EVAL_p_t evaluator, double parm, double point[3], double tangent[3],
                                  double normal[3], double binormal[3]);
int ZY_EVAL_evaluate_closest_point(ZY_EVAL_p_t evaluator, const double point[3], double *parm,
                                   double closest_point[3]);
/* Whether two evaluators evaluate the same curve: the same geometry, or the
 * same kind, range and points. */
int ZY_EVAL_is_equal(ZY_EVAL_p_t evaluator1, ZY_EVAL_p_t evaluator2, zy_bool8_t *is_equal);
int ZY_EVAL_is_line(ZY_EVAL_p_t evaluator, zy_bool8_t *is_line);
int ZY_EVAL_is_arc(ZY_EVAL_p_t evaluator, zy_bool8_t *is_arc);
int ZY_EVAL_is_ellipse(ZY_EVAL_p_t evaluator, zy_bool8_t *is_ellipse);
int ZY_EVAL_is_parabola(ZY_EVAL_p_t evaluator, zy_bool8_t *is_parabola);
int ZY_EVAL_is_hyperbola(ZY_EVAL_p_t evaluator, zy_bool8_t *is_hyperbola);
int ZY_EVAL_is_spline(ZY_EVAL_p_t evaluator, zy_bool8_t *is_spline);
/* The defining data; 1105004 for an evaluator of another kind. */
int ZY_EVAL_ask_line(ZY_EVAL_p_t evaluator, ZY_EVAL_line_data_t *line);
int ZY_EVAL_ask_arc(ZY_EVAL_p_t evaluator, ZY_EVAL_arc_data_t *arc);
int ZY_EVAL_ask_ellipse(ZY_EVAL_p_t evaluator, ZY_EVAL_ellipse_data_t *ellipse);
int ZY_EVAL_ask_parabola(ZY_EVAL_p_t evaluator, ZY_EVAL_parabola_data_t *parabola);
int ZY_EVAL_ask_hyperbola(ZY_EVAL_p_t evaluator, ZY_EVAL_hyperbola_data_t *hyperbola);
int ZY_EVAL_ask_spline(ZY_EVAL_p_t evaluator, ZY_EVAL_spline_data_t *spline);
/* The full knot sequence; *knots is the caller's (ZY_free). */
int ZY_EVAL_ask_spline_knots(ZY_EVAL_p_t evaluator, int *n_knots, double **knots);
/* The poles, four doubles each in homogeneous form (x*w, y*w, z*w, w);
 * *poles is the caller's (ZY_free). */
int ZY_EVAL_ask_spline_control_pts(ZY_EVAL_p_t evaluator, int *n_poles, double **poles);

ZY_END_C

#endif
