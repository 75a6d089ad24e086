/* Points, lines, arcs and conics.
 *
 * Wireframe objects of the work part: the point (object type 2), the line
 * (3), the arc (5) and the conic (6).  Arcs and conics lie in the XY plane
 * of a matrix object (type 55): their angles are measured in that plane
 * from the matrix's X axis, counterclockwise about its Z axis, and their
 * centres are given in the matrix's coordinates (component i is the dot
 * product of the absolute centre with row i of the matrix).  Everything is
 * saved with the part.
 *
 * Records passed in are read only unless said; records passed out are
 * filled by the function and belong to the caller.  No function here hands
 * memory to the caller. */
#ifndef ZY_CURVE_H
#define ZY_CURVE_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* Object types. */
#define ZY_point_type  2
#define ZY_line_type   3
#define ZY_arc_type    5
#define ZY_conic_type  6
#define ZY_spline_type 9
#define ZY_matrix_type 55

/* The module's codes (texts through ZY_get_fail_message). */
#define ZY_CURVE_err_not_point          1480000
#define ZY_CURVE_err_not_line           1480001
#define ZY_CURVE_err_not_arc            1480002
#define ZY_CURVE_err_not_matrix         1480003
#define ZY_CURVE_err_angle_span         1480004
#define ZY_CURVE_err_angle_order        1480005
#define ZY_CURVE_err_not_conic          1480006
#define ZY_CURVE_err_degenerate_conic   1480007
#define ZY_CURVE_err_start_angle        1480008
#define ZY_CURVE_err_conic_z            1480009
#define ZY_CURVE_err_conic_type         1480010
#define ZY_CURVE_err_not_spline         1480011
#define ZY_CURVE_err_spline_order       1480012
#define ZY_CURVE_err_spline_degenerate  1480013
#define ZY_CURVE_err_spline_weight      1480014
#define ZY_CURVE_err_spline_fix         1480015
#define ZY_CURVE_err_conic_sense        1480016
#define ZY_CURVE_err_smooth_continuity  1480018
/* Host codes: degenerate geometry; three points that define no plane;
 * an object that is a smart object and cannot be edited here. */
#define ZY_CURVE_err_degenerate         875136
#define ZY_CURVE_err_collinear          670035
#define ZY_CURVE_err_smart_object       1995000
/* Host codes of the curve edits: no live object; an object of another
 * kind than the call takes. */
#define ZY_CURVE_err_no_object          875027
#define ZY_CURVE_err_wrong_kind         875033

/* Create flags of ZY_CURVE_create_arc_thru_3pts. */
#define ZY_CURVE_ARC_THRU_3PTS 1 /* the arc from one outer point through the second to the other */
#define ZY_CURVE_CIRCLE_THRU_3PTS 2 /* the full circle, from angle 0 of its plane */

typedef struct ZY_CURVE_line_s {
    double start_point[3];
    double end_point[3];
} ZY_CURVE_line_t, *ZY_CURVE_line_p_t;

typedef struct ZY_CURVE_arc_s {
    zy_tag_t matrix_tag;  /* the arc lies in the XY plane of this matrix */
    double start_angle;   /* radians */
    double end_angle;
    double arc_center[3]; /* in the matrix's coordinates */
    double radius;
} ZY_CURVE_arc_t, *ZY_CURVE_arc_p_t;

/* Standard form of a conic, in the conic's own axes (origin at the centre,
 * X axis at rotation_angle in the matrix's XY plane):
 *   ellipse (2)   X^2/k1^2 + Y^2/k2^2 = 1, parameters the angle, in [0, 2 pi];
 *   parabola (3)  Y^2 = k1 X, parameters the Y coordinate (k2 not read);
 *   hyperbola (4) X^2/k1^2 - Y^2/k2^2 = 1, parameters t in [-pi/2, pi/2]
 *                 with Y = k2 tan t. */
typedef struct ZY_CURVE_conic_s {
    zy_tag_t matrix_tag;
    int conic_type;
    double rotation_angle;
    double start_param;
    double end_param;
    double center[3]; /* the vertex of a parabola; in the matrix's coordinates */
    double k1;
    double k2;
} ZY_CURVE_conic_t, *ZY_CURVE_conic_p_t;

/* General form: A x^2 + B x y + C y^2 + D x + E y + F = 0 in the XY plane
 * of the matrix (0: the absolute frame), and the two end points in the
 * matrix's coordinates. */
typedef struct ZY_CURVE_genconic_s {
    zy_tag_t matrix_tag;
    double A, B, C, D, E, F;
    double start_point[3];
    double end_point[3];
} ZY_CURVE_genconic_t, *ZY_CURVE_genconic_p_t;

/* Points.  `point` reads NULL_TAG after a failure. */
int ZY_CURVE_create_point(const double point_coords[3], zy_tag_t *point);
int ZY_CURVE_ask_point_data(zy_tag_t point, double point_coords[3]);
int ZY_CURVE_edit_point_data(zy_tag_t point, const double point_coords[3]);

/* Lines.  A line whose end points are within the length tolerance is
 * refused with 875136 and nothing is made.  ZY_CURVE_ask_line_data also
 * takes a straight edge of a body. */
int ZY_CURVE_create_line(const ZY_CURVE_line_t *line_coords, zy_tag_t *line);
int ZY_CURVE_ask_line_data(zy_tag_t line, ZY_CURVE_line_t *line_coords);
int ZY_CURVE_edit_line_data(zy_tag_t line, const ZY_CURVE_line_t *line_coords);

/* Arcs.  |end - start| may be at most 2 pi (+1e-10), end not below start;
 * radius and angle span above 1e-6.  ZY_CURVE_ask_arc_data on a circular
 * edge of a body makes a new matrix object each time it is called. */
int ZY_CURVE_create_arc(const ZY_CURVE_arc_t *arc_coords, zy_tag_t *arc);
int ZY_CURVE_ask_arc_data(zy_tag_t arc, ZY_CURVE_arc_t *arc_coords);
int ZY_CURVE_edit_arc_data(zy_tag_t arc, const ZY_CURVE_arc_t *arc_coords);
/* An arc (create_flag 1) or full circle (2) through three points, in their
 * plane: the arc gets a new matrix object of that plane. */
int ZY_CURVE_create_arc_thru_3pts(int create_flag, const double pt1[3], const double pt2[3],
                                  const double pt3[3], zy_tag_t *arc);

/* Conics.  The record given to create, edit and convert_conic_to_gen is
 * read and written: an ellipse's start parameter within 1e-11 outside
 * [0, 2 pi] is clamped into it, an end within 1e-11 beyond start + 2 pi is
 * set to start + 2 pi. */
int ZY_CURVE_create_conic(ZY_CURVE_conic_t *conic_data, zy_tag_t *conic);
int ZY_CURVE_ask_conic_data(zy_tag_t conic, ZY_CURVE_conic_t *conic_data);
int ZY_CURVE_edit_conic_data(zy_tag_t conic, ZY_CURVE_conic_t *conic_data);
/* The general form of a standard-form conic (matrix tag 0 accepted). */
int ZY_CURVE_convert_conic_to_gen(ZY_CURVE_conic_t *conic_data, ZY_CURVE_genconic_t *gen_conic_data);
/* The standard form of a general conic through its two end points (same Z,
 * else 1480009); *sense (one byte) is 1 when the end points run with the
 * conic's parameter, 0 against it.  The conic's own axes make k1 positive
 * (a parabola opens along its +X axis; a hyperbola's branch is chosen by
 * turning its axes half round).  The end points choose the branch and the
 * sense by their distances to the candidate conics' end points; an
 * ellipse runs counterclockwise from the start point to the end point
 * (sense 1; the same point twice: the whole ellipse), a parabola or
 * hyperbola from the lower to the higher Y of its own axes.  The end
 * points should lie on the conic.  1480007 for an equation that is no
 * conic, or a parabola with k1 below 0.001 (the record is not written);
 * 1480016 when the end points do not select one branch and sense (on two
 * branches of a hyperbola, or one far off the curve): the record is
 * written all the same, with the first candidate, and *sense is not. */
int ZY_CURVE_convert_conic_to_std(const ZY_CURVE_genconic_t *gen_conic_data, ZY_CURVE_conic_t *conic_data,
                                  unsigned char *sense);

/* The angle of `point` about `centre` in the XY plane (2 doubles each), in
 * [0, 2 pi), into *angle: 0 for a point on the centre or on the X axis
 * through it on the positive side (to within the precision of the X
 * coordinates), pi on the negative side.  Every argument by address;
 * needs no ZY_initialize.  A null address: nothing is done.  The earliest
 * interface level exports it as zy0235_. */
void zy0235(const double centre[2], const double point[2], double *angle);

/* B-splines.  The record points to the caller's arrays: num_poles + order
 * knots, non-decreasing, and num_poles poles of four doubles each in
 * homogeneous form (x*w, y*w, z*w, w).  start_param and end_param give the
 * used parameter range. */
typedef struct ZY_CURVE_spline_s {
    int num_poles;
    int order;       /* degree + 1 */
    int is_rational; /* 1 when some weight is not 1 */
    double *knots;
    double *poles;
    double start_param;
    double end_param;
} ZY_CURVE_spline_t, *ZY_CURVE_spline_p_t;

/* One repair of a spline, as the host reports it.  Code 52 with flag 1: the
 * knots were mapped linearly to [0, 1], value[0] the scale and value[1] the
 * offset (new = old * scale + offset).  Code 53 with flag 0: an interior
 * knot's multiplicity was lowered within the tolerance, value[0] the knot,
 * value[1] the multiplicity before and value[2] after. */
typedef struct ZY_CURVE_state_s {
    int state_code;
    int flag;
    double value[3];
} ZY_CURVE_state_t, *ZY_CURVE_state_p_t;

/* A spline object from the record.  *states (allocated, the caller frees it
 * with ZY_free; NULL when *num_states is 0) lists what the host repaired.
 * 1480015 when the record is refused; nothing is made then. */
int ZY_CURVE_create_spline(const ZY_CURVE_spline_t *spline_data, zy_tag_t *spline, int *num_states,
                           ZY_CURVE_state_t **states);
/* Fills the record: knots and poles are new arrays that the caller frees
 * with ZY_free; the parameter range reads 0.0 to 1.0. */
int ZY_CURVE_ask_spline_data(zy_tag_t spline, ZY_CURVE_spline_t *spline_data);
/* Repairs the record in place: knots mapped to [0, 1] and interior knots
 * removed as far as the curve stays within `tolerance` (0: the host's
 * default).  The repaired spline never has more poles or knots than the
 * record had: the arrays are only written within their lengths on entry.
 * *states as for ZY_CURVE_create_spline, on failure too. */
int ZY_CURVE_fix_spline_data(ZY_CURVE_spline_t *spline_data, double tolerance, int *num_states,
                             ZY_CURVE_state_t **states);

/* Smooths the record in place to continuity C^continuity at its interior
 * knots (0 to order - 1; otherwise 1480018), after the repairs of
 * ZY_CURVE_fix_spline_data with the root mean square of the tolerances.
 * A knot that cannot be smoothed within the first tolerance is kept and
 * reported with code 56, flag 0: value[0] the knot, value[1] the distance
 * the smoothing would move the curve in units of that tolerance, value[2]
 * the knot's multiplicity.  The smoothing value is not used.  The arrays
 * are only written within their lengths on entry. */
int ZY_CURVE_smooth_spline_data_st(ZY_CURVE_spline_t *spline_data, int continuity, const double tolerances[3],
                                   double smoothing, int *num_states, ZY_CURVE_state_t **states);
/* The same with one tolerance; code-56 and code-57 states report value[1]
 * as a distance (times the tolerance). */
int ZY_CURVE_smooth_spline_data(ZY_CURVE_spline_t *spline_data, int continuity, double tolerance, double smoothing,
                                int *num_states, ZY_CURVE_state_t **states);

/* --- Splines through points ---------------------------------------------- */

/* One defining point of a spline through points.
 *
 * slope_type:
 *   -1  no slope at this point
 *    0  slope is the first derivative at the point, with respect to the
 *       spline's parameter
 *    1  slope is a direction: its length is not used; the derivative gets
 *       the chord speed of the points (the length of their chords over the
 *       parameter span)
 *    2  automatic: the slope of the parabola through the point and its two
 *       neighbours (at an end of an open spline, through the first or last
 *       three points) is used; the vector given is not read
 * crvatr_type (only at a point with a slope, else 875265):
 *   -1  no curvature
 *    1  crvatr is the second derivative, with respect to the parameter
 *    2  crvatr is the curvature vector (towards the centre of curvature, of
 *       length one over the radius); its part along the slope is not used
 * Read back (ZY_CURVE_ask_spline_thru_pts), slopes of types 1 and 2 hold
 * the derivative the fit used. */
typedef struct ZY_CURVE_pt_slope_crvatr_s {
    double point[3];
    int slope_type;
    double slope[3];
    int crvatr_type;
    double crvatr[3];
} ZY_CURVE_pt_slope_crvatr_t, *ZY_CURVE_pt_slope_crvatr_p_t;

/* Codes of the fit (texts through ZY_get_fail_message). */
#define ZY_CURVE_err_fit_too_few         875257 /* fewer points and conditions than degree + 1 */
#define ZY_CURVE_err_fit_degree          875258 /* degree above 25 */
#define ZY_CURVE_err_fit_periodicity     875259 /* periodicity neither 0 nor 1 (edit) */
#define ZY_CURVE_err_fit_parameters      875260 /* parameters not strictly increasing */
#define ZY_CURVE_err_fit_coincident      875261 /* two consecutive points coincide */
#define ZY_CURVE_err_fit_slope           875262 /* a slope of no length, or with degree 1 */
#define ZY_CURVE_err_fit_curvature       875263 /* a curvature with degree below 3 */
#define ZY_CURVE_err_fit_unsolvable      875264 /* no spline of the degree meets the conditions */
#define ZY_CURVE_err_fit_no_slope        875265 /* a curvature at a point without a slope */
#define ZY_CURVE_err_fit_not_finite      875266 /* a coordinate, vector or parameter not finite */
#define ZY_CURVE_err_no_defining_data    875267
#define ZY_CURVE_err_no_point_data       875268

/* A spline of `degree` (1 to 25) through the points, meeting each slope and
 * curvature exactly.  periodicity 0 open, 1 closed: a closed spline runs
 * back to its first point (given once; a last point equal to the first is
 * taken as the closing point).  parameters: one per point, strictly
 * increasing, or NULL for chord-length parameters from 0 to 1; a closed
 * spline's closing point gets the parameter after the last one at the
 * speed of the given ones.  save_def_data 1: the spline keeps its defining
 * data, read back by ZY_CURVE_ask_spline_thru_pts.
 * 1105004 degree < 1, 1105005 periodicity not 0 or 1, 1105006 fewer than 2
 * points, then the fit's codes above. */
int ZY_CURVE_create_spline_thru_pts(int degree, int periodicity, int num_points,
                                    const ZY_CURVE_pt_slope_crvatr_t point_data[], const double parameters[],
                                    int save_def_data, zy_tag_t *spline);
/* The defining data: *point_data (num_points records) and *parameters
 * (num_points values, one more for a closed spline: the closing point's)
 * are new arrays, the caller's (ZY_free).  875267 for a spline that keeps
 * none, 875033 for another object. */
int ZY_CURVE_ask_spline_thru_pts(zy_tag_t spline, int *degree, int *periodicity, int *num_points,
                                 ZY_CURVE_pt_slope_crvatr_t **point_data, double **parameters);
/* Refits the spline from new defining data (as for create; no count check
 * here: the fit's codes decide).  With save_def_data other than 1, a spline
 * that was in step with its data drops them. */
int ZY_CURVE_edit_spline_thru_pts(zy_tag_t spline, int degree, int periodicity, int num_points,
                                  const ZY_CURVE_pt_slope_crvatr_t point_data[], const double parameters[],
                                  int save_def_data);
/* *in_sync (one byte): 0 when the spline's curve was changed by another
 * edit after its fit; 1 when it was not, or it keeps no defining data. */
int ZY_CURVE_is_spline_in_sync(zy_tag_t spline, unsigned char *in_sync);
/* *self_int (one byte): 1 when the spline crosses or touches itself. */
int ZY_CURVE_is_spline_self_int(zy_tag_t spline, unsigned char *self_int);

/* --- Curve edits --------------------------------------------------------- */

/* Moves of several points of a spline (ZY_CURVE_edit_move_mult_points).
 *   method 0: the poles of pole_indices (0-based) go to new_points;
 *   method 1: the points of the curve at `parameters` (the spline's own)
 *             go to new_points, the poles changing as little as they can
 *             (least squares of the pole moves).
 * new_points holds 3 doubles per point.  The arrays are the caller's. */
typedef struct ZY_CURVE_BCMMCP_s {
    int num_points;
    int method;
    const int *pole_indices;  /* method 0 */
    const double *parameters; /* method 1 */
    const double *new_points;
} ZY_CURVE_BCMMCP_t, *ZY_CURVE_BCMMCP_p_t;

/* Result of ZY_CURVE_edit_with_template. */
typedef struct ZY_CURVE_template_fit_s {
    double max_deviation;  /* largest distance of the spline's sample points to the fit */
    double mean_deviation; /* their mean distance */
    int num_poles;         /* poles of the refitted spline; -1 when the fit failed */
    int failed;            /* 1 when the fit failed (the spline is unchanged), else 0 */
} ZY_CURVE_template_fit_t, *ZY_CURVE_template_fit_p_t;

/* Codes of the edits. */
#define ZY_CURVE_err_bad_point         875029 /* a pole index or parameter outside the spline */
#define ZY_CURVE_err_move_failed       875051 /* the moves cannot be met, a value not finite, a method unknown */
#define ZY_CURVE_err_trim_failed       875148
#define ZY_CURVE_err_template          875356

/* Moves points of a spline; 875033 for another object, 1995000 for a
 * smart object, 1105004 for a record that is null, has no points or lacks
 * the arrays of its method.  The spline's defining data go out of step. */
int ZY_CURVE_edit_move_mult_points(zy_tag_t spline, const ZY_CURVE_BCMMCP_t *move_data);

/* Trims a line, arc, ellipse or parabola, or spline at its intersection
 * with `bounding_object` (a point: the curve's closest point to it; a
 * curve or edge: the meeting nearest to `help_point`).  `keep_point` lies
 * on or near the piece that option 0 keeps; option 1 keeps the other
 * piece.  875148 when they do not meet, the piece kept would have no
 * length, or the option is neither 0 nor 1; 875033 for an object that
 * cannot be trimmed or bound; 875029 for a point that is not finite. */
int ZY_CURVE_edit_trim_curve(zy_tag_t curve, zy_tag_t bounding_object, const double keep_point[3],
                             const double help_point[3], int option);

/* Refits the spline (least squares, ends kept) to the degree and knots of
 * the template spline, sampling it at 100 points.  875356 when the
 * template has more than 100 poles or is periodic (nothing changes then;
 * the record stays at zeros). */
int ZY_CURVE_edit_with_template(zy_tag_t spline, zy_tag_t template_spline, ZY_CURVE_template_fit_t *result);

/* Sets the length of a line, arc or spline.
 *   mode (1 total: the curve gets `length`; 2 incremental: it grows by
 *        `length`, shrinks when negative; anything else: 1)
 *   ends (0 both ends by half each; 1 the start moves; 2 the end moves;
 *        3 as 0; anything else: 2)
 *   shape (how a spline continues past an end: 0 with curvature
 *        continuity, 1 with tangent continuity, 2 with continuity of the
 *        third derivative; anything else: 0.  Lines and arcs continue as
 *        themselves.)
 * The length is used to full precision.  An arc may not pass a full
 * circle, a curve not shrink below the modelling distance tolerance
 * (875136).  Conics and other objects: 875033. */
int ZY_CURVE_edit_length(zy_tag_t curve, int mode, double length, int ends, int shape);

/* --- Fillets and bridges ------------------------------------------------- */

#define ZY_CURVE_err_fillet_radius     875189 /* a radius not above zero or not finite */
#define ZY_CURVE_err_fillet_plane      875190 /* the curves lie in no one plane */
#define ZY_CURVE_err_fillet_none       875191 /* no fillet of the radius meets both */

/* A fillet arc of `radius` between two curves (points, lines, arcs,
 * conics, splines; else 1105005), in their plane, tangent to each curve
 * (through each point), the one whose centre is nearest `center`: the
 * shorter arc between its two contacts, in a new matrix of that plane.
 * Lines and arcs count whole (a fillet may reach past their ends).
 * fillet_type must be 0 (else 1105004); trim_opts[i] 1 trims curve i (not
 * a point) at its contact, keeping the piece that the arc continues (a
 * curve of which nothing is left is deleted), 0 leaves it (else 1105015).
 * reserved is not read.  When a trim fails (875148: a conic cannot be
 * trimmed) nothing is left made or changed.  *fillet is NULL_TAG on every
 * failure. */
int ZY_CURVE_create_fillet(int fillet_type, const zy_tag_t curves[2], const double center[3], double radius,
                           const int trim_opts[2], const int reserved[], zy_tag_t *fillet);

/* A spline between two curves or edges (else 1105004 for the first,
 * 1105006 for the second) at normalised parameters (0 a curve's start, 1
 * its end): continuity 0 a cubic meeting the points and tangents, any
 * other value a quintic meeting the curvatures too.  The tangents are
 * taken as directions, at the length of the chord between the points; a
 * reverse flag other than 0 turns that curve's tangent round.  875136 when
 * the points coincide or a curve has no tangent there. */
int ZY_CURVE_create_bridge_curve(int continuity, const zy_tag_t curves[2], const double parms[2],
                                 const int reverse_flags[2], zy_tag_t *bridge);

/* --- Lines and arcs by constraints --------------------------------------- */

/* Lines and arcs solved by the host from up to three constraints, kept as
 * features (types "LINE" and "ARC") whose output is the curve; the update
 * solves them again when an input moves, the output keeping its tag.  The
 * curve lies in its support plane (a planar face) or in a plane inferred
 * from the inputs (else the XY plane of the work coordinate system through
 * the first point).  Angles are degrees.  Not at the earliest interface
 * level. */

/* Help data: where on a referenced object a constraint applies. */
typedef struct ZY_CURVE_line_arc_help_data_s {
    int help_type;         /* 0 none; 1 by parameter; 2 by help point */
    double help_point[3];  /* help_type 2 */
    double parameter;      /* help_type 1: 0 at the object's start, 1 at its end */
} ZY_CURVE_line_arc_help_data_t, *ZY_CURVE_line_arc_help_data_p_t;

/* Constraint types. */
#define ZY_CURVE_LINE_ARC_POINT   0 /* through object (a point) */
#define ZY_CURVE_LINE_ARC_TANGENT 1 /* tangent to object (a curve or edge) */
#define ZY_CURVE_LINE_ARC_OTHER   2 /* passed on; solves as nothing */
#define ZY_CURVE_LINE_ARC_ANGLE   3 /* a line at value degrees to object */
#define ZY_CURVE_LINE_ARC_X_AXIS  4 /* along object, a direction (the WCS X axis) */
#define ZY_CURVE_LINE_ARC_Y_AXIS  5
#define ZY_CURVE_LINE_ARC_Z_AXIS  6
#define ZY_CURVE_LINE_ARC_RADIUS  7 /* an arc of radius value */

typedef struct ZY_CURVE_line_arc_constraint_s {
    int constraint_type; /* above; -1 unset */
    int point_role;      /* 0 start, 1 end, 2 elsewhere, 3 the centre of an arc */
    zy_tag_t object;
    double value;        /* angle (degrees) or radius */
    ZY_CURVE_line_arc_help_data_t help_data;
} ZY_CURVE_line_arc_constraint_t, *ZY_CURVE_line_arc_constraint_p_t;

/* A limit at one end: type 0 default (the start as solved, the end as
 * solved), 1 by value (lines: the distance along the line from its solved
 * start; arcs: the angle in degrees from its solved start), 2 by object
 * (where the whole line or circle meets object, nearest the point of the
 * help data on it). */
typedef struct ZY_CURVE_line_arc_limit_s {
    int limit_type;
    double value;
    zy_tag_t object;
    ZY_CURVE_line_arc_help_data_t help_data;
} ZY_CURVE_line_arc_limit_t, *ZY_CURVE_line_arc_limit_p_t;

typedef struct ZY_CURVE_line_arc_data_s {
    int curve_type;   /* 0 line, 1 arc */
    int arc_subtype;  /* arcs: 0 by three constraints (roles 0, 1, 2), 1 by a centre */
    ZY_CURVE_line_arc_constraint_t constraints[3];
    ZY_CURVE_line_arc_limit_t start_limit;
    ZY_CURVE_line_arc_limit_t end_limit;
    zy_tag_t support_plane;     /* a planar face or a datum plane, or 0 to infer the plane */
    unsigned char plane_flag;   /* kept with the feature */
    unsigned char plane_mode;   /* kept with the feature */
    unsigned char associative;  /* 1: associative */
} ZY_CURVE_line_arc_data_t, *ZY_CURVE_line_arc_data_p_t;

/* Creates the curve and its feature from the record (feature: the new
 * feature).  875452 a bad curve_type or arc_subtype, 875002 a constraint
 * type outside 0..7, 875454 a limit type outside 0..2, 875453 a support
 * that is no planar face, 875455 constraints that admit no curve, 875144 a
 * constraint object of the wrong kind; nothing is left after a failure. */
int ZY_CURVE_create_line_arc(const ZY_CURVE_line_arc_data_t *data, zy_tag_t *feature);
/* Rebuilds the feature from a new record (875004: not a line or arc feature). */
int ZY_CURVE_edit_line_arc(zy_tag_t feature, const ZY_CURVE_line_arc_data_t *data);
/* The record of a feature: curve_type, up to three constraints (a tangent
 * once, help_type 2 with its contact as help point), the limits' types and
 * values or objects, the support and plane bytes, associative 1; other
 * members are left as they were.  1105004 for a tag of no feature, 875004
 * for a feature of another kind. */
int ZY_CURVE_ask_line_arc_data(zy_tag_t feature, ZY_CURVE_line_arc_data_t *data);
/* The feature's output line or arc (1105012 without an active part). */
int ZY_CURVE_ask_line_arc_output(zy_tag_t feature, zy_tag_t *curve);

/* Builders: each fills a record for one construction (roles: start,
 * end, elsewhere, centre) and calls ZY_CURVE_create_line_arc.  limits is
 * an array of two pointers (start, end), either or both null (the default
 * stays); a limit by object without an object is 1105006.  help is one
 * help record, or for two or three tangents an array of as many pointers
 * (required; a null element, or help_type 0, takes the tangent's middle).
 * Object arguments must be non-zero (1105004, 1105005, 1105006 by
 * position, as each builder documents). */
int ZY_CURVE_create_line_point_point(zy_tag_t point1, zy_tag_t point2, ZY_CURVE_line_arc_limit_p_t limits[2],
                                     zy_tag_t support, unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_line_point_tangent(zy_tag_t point, zy_tag_t tangent, ZY_CURVE_line_arc_help_data_p_t help,
                                       ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support, unsigned char assoc,
                                       zy_tag_t *feature);
int ZY_CURVE_create_line_tangent_point(zy_tag_t tangent, zy_tag_t point, ZY_CURVE_line_arc_help_data_p_t help,
                                       ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support, unsigned char assoc,
                                       zy_tag_t *feature);
/* angle in degrees from the reference curve, about the plane's normal */
int ZY_CURVE_create_line_point_angle(zy_tag_t point, zy_tag_t reference, double angle,
                                     ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support, unsigned char assoc,
                                     zy_tag_t *feature);
/* axis 0 X, 1 Y, 2 Z of the work coordinate system (else 1105005) */
int ZY_CURVE_create_line_point_principal_axis(zy_tag_t point, int axis, ZY_CURVE_line_arc_limit_p_t limits[2],
                                              zy_tag_t support, unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_3point(zy_tag_t point1, zy_tag_t point2, zy_tag_t point3, ZY_CURVE_line_arc_limit_p_t limits[2],
                               zy_tag_t support, unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_point_point_radius(zy_tag_t point1, zy_tag_t point2, double radius,
                                           ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                           unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_point_point_tangent(zy_tag_t point1, zy_tag_t point2, zy_tag_t tangent,
                                            ZY_CURVE_line_arc_help_data_p_t help,
                                            ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                            unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_point_tangent_point(zy_tag_t point1, zy_tag_t tangent, zy_tag_t point2,
                                            ZY_CURVE_line_arc_help_data_p_t help,
                                            ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                            unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_tangent_point_point(zy_tag_t tangent, zy_tag_t point1, zy_tag_t point2,
                                            ZY_CURVE_line_arc_help_data_p_t help,
                                            ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                            unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_point_tangent_radius(zy_tag_t point, zy_tag_t tangent, double radius,
                                             ZY_CURVE_line_arc_help_data_p_t help,
                                             ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                             unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_tangent_tangent_radius(zy_tag_t tangent1, zy_tag_t tangent2, double radius,
                                               ZY_CURVE_line_arc_help_data_p_t help[2],
                                               ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                               unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_point_tangent_tangent(zy_tag_t point, zy_tag_t tangent1, zy_tag_t tangent2,
                                              ZY_CURVE_line_arc_help_data_p_t help[2],
                                              ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                              unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_tangent_point_tangent(zy_tag_t tangent1, zy_tag_t point, zy_tag_t tangent2,
                                              ZY_CURVE_line_arc_help_data_p_t help[2],
                                              ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                              unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_tangent_tangent_point(zy_tag_t tangent1, zy_tag_t tangent2, zy_tag_t point,
                                              ZY_CURVE_line_arc_help_data_p_t help[2],
                                              ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support,
                                              unsigned char assoc, zy_tag_t *feature);
int ZY_CURVE_create_arc_3tangent(zy_tag_t tangent1, zy_tag_t tangent2, zy_tag_t tangent3,
                                 ZY_CURVE_line_arc_help_data_p_t help[3], ZY_CURVE_line_arc_limit_p_t limits[2],
                                 zy_tag_t support, unsigned char assoc, zy_tag_t *feature);
/* A full circle about center of the radius, starting towards point. */
int ZY_CURVE_create_arc_center_radius(zy_tag_t center, double radius, zy_tag_t point,
                                      ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support, unsigned char assoc,
                                      zy_tag_t *feature);
int ZY_CURVE_create_arc_center_tangent(zy_tag_t center, zy_tag_t tangent, ZY_CURVE_line_arc_help_data_p_t help,
                                       ZY_CURVE_line_arc_limit_p_t limits[2], zy_tag_t support, unsigned char assoc,
                                       zy_tag_t *feature);
/* first is the centre, second a point on the circle (checked first: 1105004) */
int ZY_CURVE_create_arc_point_center(zy_tag_t first, zy_tag_t second, ZY_CURVE_line_arc_limit_p_t limits[2],
                                     zy_tag_t support, unsigned char assoc, zy_tag_t *feature);

/* Equality of two lines (start points, end points and directions each
 * within a squared distance of 1e-20) and of two arcs (radius and parameter
 * limits within 1e-10; centre, X and Y axis within a squared distance of
 * 1e-20): 0 equal, 1 different; another code when a tag is no line (no
 * arc), 875144, or names no curve.  No ZY_initialize needed.  Not at the
 * earliest interface level. */
int ZY_CURVE_LINE_ARC__is_line_equal(zy_tag_t line1, zy_tag_t line2);
int ZY_CURVE_LINE_ARC__is_arc_equal(zy_tag_t arc1, zy_tag_t arc2);

/* --- Evaluation, measures and intersection of curves and edges ----------- */

/* The evaluator object (zy_eval.h); opaque. */
struct ZY_CURVE_struct_s;

/* The evaluator of a curve or edge, as ZY_EVAL_initialize gives it (the
 * caller frees it with ZY_CURVE_free_curve_struct or ZY_EVAL_free). */
int ZY_CURVE_ask_curve_struct(zy_tag_t curve, struct ZY_CURVE_struct_s **curve_struct);
int ZY_CURVE_free_curve_struct(struct ZY_CURVE_struct_s *curve_struct);
/* The evaluator's kind (3 line, 5 arc, 6 conic, 9 spline) and its data as a
 * new array (the caller's, ZY_free): t0, dt, periodic, then for a line the
 * points at the lower and the upper parameter; for an arc start and end
 * angle, radius, centre, X and Y axis; for a conic its parameters (2), its
 * two shape values, its form (2 ellipse, 3 parabola, 4 hyperbola), centre,
 * X and Y axis; for a spline n, k, the n + k knots and n poles (x*w, y*w,
 * z*w, w). */
int ZY_CURVE_ask_curve_struct_data(struct ZY_CURVE_struct_s *curve_struct, int *kind, double **data);
/* The point at `parm`, then with deriv_flag 1 or 2 the derivatives up to
 * that order, 3 doubles each, in result. */
int ZY_CURVE_evaluate_curve_structure(struct ZY_CURVE_struct_s *curve_struct, double parm, int deriv_flag,
                                      double result[]);
int ZY_CURVE_evaluate_curve(zy_tag_t curve, double parm, int deriv_flag, double result[]);
/* The parameter range, and 0 for an open curve, 1 for a closed periodic
 * one, 2 for a closed one that is not periodic. */
int ZY_CURVE_ask_parameterization(zy_tag_t curve, double range[2], int *periodicity);
/* Units of ZY_CURVE_ask_arc_length. */
#define ZY_CURVE_UNIT_PART        0
#define ZY_CURVE_UNIT_INCH        1
#define ZY_CURVE_UNIT_MILLIMETER  2
#define ZY_CURVE_UNIT_CENTIMETER  3
#define ZY_CURVE_UNIT_METER       4
/* The length between two normalised parameters (0 the curve's start, 1 its
 * end), in the unit asked for; any other unit, negative ones included,
 * gives 1105007. */
int ZY_CURVE_ask_arc_length(zy_tag_t curve, double start, double end, int unit, double *length);
int ZY_CURVE_ask_centroid(zy_tag_t curve, double centroid[3]);

/* The turn angle of a curve object (line, arc, conic or spline; edges and
 * other objects: 875033): the angle in radians through which the curve's
 * tangent turns from its start to its end about the direction
 * `orientation`.
 *   orientation  3 doubles, read: the axis of the turning, of any length
 *                but zero (zero, or not finite, or null: 1105005).
 *   angle        one double, written (null: 1105006).
 * Seen with the orientation pointing at the viewer, the tangent of the
 * curve's projection onto the plane normal to the orientation turns by
 * *angle, counterclockwise positive; the angle is not wrapped into one
 * turn.  For a curve in a plane with the plane's normal as orientation: a
 * line 0, an arc its angle span (a full circle 2 pi, a quarter arc pi/2),
 * the negative of these with the opposite normal; an S-shaped curve the
 * difference of its two bends.  Where the tangent runs along the
 * orientation the projection has no direction: such stretches, and the
 * reversal of the projection they may make, add nothing (a curve seen edge
 * on turns by 0). */
int ZY_CURVE_ask_curve_turn_angle(zy_tag_t curve, const double orientation[3], double *angle);

/* One intersection: kind 0 none found, 1 a point where the two cross or
 * touch, 2 a point of a stretch where they overlap. */
typedef struct ZY_CURVE_intersect_s {
    int type_of_intersection;
    double curve_point[3];
    double curve_parm;
    double entity_parms[2];
} ZY_CURVE_intersect_t, *ZY_CURVE_intersect_p_t;
/* The intersection of a curve (or edge) with another curve or edge, a face,
 * a body of one face or a datum plane, nearest to `ref_point`.  With a face
 * the entity parameters are the face's u and v (a datum plane gives none);
 * a curve (not an edge) that misses the face or plane is taken beyond its
 * ends (a line without end, a whole circle) and tried again.  Nothing found is not an error: 0 with kind 0. */
int ZY_CURVE_intersect(zy_tag_t curve, zy_tag_t entity, const double ref_point[3], ZY_CURVE_intersect_t *out);

/* Curve analysis.  The display settings of a curve's shape analysis, kept
 * with the curve (the defaults until set): the comb's scale (1), five
 * switches (comb shown 1, inflections, peaks, knots, end labels 0), the
 * needles' density (10) and its method (0 per span, 1 over the whole
 * curve), the range shown (percent, 0 to 100), whether needles are cut
 * (0) at the maximum length (10), the projection (0 none, 1 onto the
 * plane normal to the vector) and its vector (0, 0, 1).  For lines, arcs,
 * conics and splines (1105004 for another object; 1105012 without a
 * part). */
typedef struct ZY_CURVE_analysis_display_s {
    double comb_scale;
    bool comb, inflections, peaks, knots, labels;
    double density;
    int density_method;
    double range[2];
    bool cut_at_max;
    double max_length;
    int projection;
    double vector[3];
} ZY_CURVE_analysis_display_t;
int ZY_CURVE_ask_analysis_display(zy_tag_t curve, ZY_CURVE_analysis_display_t *display);
/* Gives the curve the settings (what the inquiry then reads: the density
 * truncated toward zero).  The same refusals as the inquiry; 1105005 for
 * no record, a density that is no int, or a value that is not finite,
 * with the curve as it was.  Stored with the curve, covered by undo. */
int ZY_CURVE_set_analysis_display(zy_tag_t curve, const ZY_CURVE_analysis_display_t *display);
/* A spline's first four switches (0 or 1, else 1105005) and its comb
 * scale; the other settings stay the spline's.  1105004 for another
 * object. */
int ZY_CURVE_set_spline_sap(zy_tag_t spline, const int switches[4], double comb_scale);
/* A spline's first four switches as stored and its comb scale (1105004 for
 * another object). */
int ZY_CURVE_ask_spline_sap(zy_tag_t spline, int switches[4], double *comb_scale);
/* The points (3 doubles each, ZY_free) where the curve's curvature, seen
 * along direction (NULL: the curve's own plane), changes sign between
 * range[0] and range[1] percent of its parameter range.  1105004 for an
 * object that is no curve (edges included), 1105006 for a range below 0
 * or above 100 (within 1e-10 of an end counts as the end), which wins;
 * 1105005 for a zero direction. */
int ZY_CURVE_ask_curve_inflections(zy_tag_t curve, const double direction[3], const double range[2],
                                   int *num_points, double **points);

/* Silhouettes, shadows, outlines and simplified curves.
 *
 * ZY_CURVE_create_silhouette: the silhouette of a solid body seen in a
 * model view (along the view, or from its eye in a perspective view), as
 * curves that belong to that view.  The array (null when there is none) is
 * the caller's, released with ZY_free.  875456 with no displayed part,
 * 875455 with no work part, 875008 for a solid or view that is not a live
 * object (or a view that is no model view of the solid's part), 875457 for
 * a solid of another part than the work part while one works in context,
 * 875033 for an object that is not a solid body.
 *
 * ZY_CURVE_create_shadow_curves: the pieces of the edges and silhouettes
 * of the solids that the work view shows (on its shown layers, not
 * blanked) whose projection along the view bounds their shadow, as curves
 * of the view; of pieces that project onto each other only the one
 * nearest the viewer.  The array is the caller's (ZY_free).  770004 while
 * one works in context; 875008 and 875033 as above; 671303 "No Solids
 * Found" when the view shows none of them.  Nothing is made on failure.
 *
 * ZY_CURVE_create_shadow_outline: the shadow curves projected onto the
 * view plane (through the view's centre, square to the view) along
 * `direction` (null: square to the plane), grouped into loops by their
 * ends: closed loops first, then open chains, each in order along it.
 * The outline curves are model curves; the shadow curves are not kept.
 * `counts` and `loops` (and each loop's array) are the caller's: ZY_free
 * each loop, then both arrays.  A direction that lies in the plane or is
 * not finite: 1105015.
 *
 * ZY_CURVE_create_simplified_curve: lines and arcs within `tolerance` of a
 * chain of curves or edges.  875302 for a count below 1, 875036 for a
 * tolerance that is not above 0 (or not finite), 875033 for an object
 * that is no curve or edge, 875051 when no line or arc comes of them.
 * The array is the caller's (ZY_free). */
int ZY_CURVE_create_silhouette(zy_tag_t solid, zy_tag_t view, int *num_curves, zy_tag_t **curves);
int ZY_CURVE_create_shadow_curves(int num_solids, const zy_tag_t *solids, zy_tag_t view, int *num_curves,
                                  zy_tag_t **curves);
int ZY_CURVE_create_shadow_outline(int num_solids, const zy_tag_t *solids, zy_tag_t view, int *num_loops,
                                   int **counts, zy_tag_t ***loops, const double direction[3]);
int ZY_CURVE_create_simplified_curve(int num_curves, const zy_tag_t *curves, double tolerance, int *num_new,
                                     zy_tag_t **new_curves);

ZY_END_C

#include "zy_curve_feat.h"

#endif
