/* Modelling: measurement and checks.  Local properties of curves, edges,
 * faces and vectors; the dimensionality of an object; checks of bodies,
 * faces and edges for faults; interference of bodies, intersection of
 * objects, rays traced through bodies and the deviation of adjacent edges;
 * a curve copied from an edge; splines from poles and fitted to points,
 * isoparametric and isocline curves of faces, simplified curves.
 *
 * Curve parameters that go in and out are normalised: 0 at the curve's
 * start, 1 at its end.  Face parameters are the face's own (as
 * ZY_MODL_ask_face_uv_minmax gives their range).
 *
 * Arrays handed out are the caller's, released with ZY_free; the records
 * of ZY_MODL_intersect_objects are released one by one, then the array. */
#ifndef ZY_MODL_GEO_H
#define ZY_MODL_GEO_H

#include "zy_types.h"

ZY_BEGIN_C

/* Sizes of the caller's arrays. */
#define ZY_MODL_EVAL_CURVE_SIZE   9  /* ZY_MODL_evaluate_curve: point, then up to 2 derivatives */
#define ZY_MODL_MAX_CURVATURE_SIZE 5 /* ZY_MODL_ask_max_curvature: curvature, parameter, point */
#define ZY_MODL_MAX_MIN_RADII     8  /* ZY_MODL_ask_face_min_radii: radii; positions 3 each, parameters 2 each */

/* Dimensionality of an object. */
#define ZY_MODL_DIM_POINT  0
#define ZY_MODL_DIM_LINEAR 1
#define ZY_MODL_DIM_PLANAR 2
#define ZY_MODL_DIM_SPACE  3

/* Interference of a tool with the target. */
#define ZY_MODL_INTERF_CLASH 1
#define ZY_MODL_INTERF_APART 2
#define ZY_MODL_INTERF_TOUCH 3

/* Codes of these families. */
#define ZY_MODL_ERR_NO_PROJECTION  875030 /* no point of the curve found */
#define ZY_MODL_ERR_NOT_EVALUATED  875051 /* no evaluator, no dimensionality, or no curve from the edge */
#define ZY_MODL_ERR_EVAL_KIND      875120 /* evaluation kind outside 0 to 2 */
#define ZY_MODL_ERR_BODY_FAULTS    875343 /* the body check reported an error */
#define ZY_MODL_ERR_CHECK_FAILED   875186 /* a geometry check reported an error */
#define ZY_MODL_ERR_FACE_FAULT     875313 /* the face fails the kernel's face check */
#define ZY_MODL_ERR_NOT_AN_EDGE_OBJ 875004 /* ZY_MODL_create_curve_from_edge: not an edge */
#define ZY_MODL_ERR_EDGE_CURVE     875048 /* ZY_MODL_create_curve_from_edge: the copy failed */
#define ZY_MODL_ERR_DEVCHK_COUNT   674026 /* the deviation check failed with no record count to write */

/* --- Curve and face properties ------------------------------------------------ */

int ZY_MODL_ask_curve_parm(zy_tag_t curve, double ref_pnt[3], double* parm, double curve_pnt[3]);
int ZY_MODL_ask_curve_parm_no_ext(zy_tag_t curve, double ref_pnt[3], double* parm);
/* 1 closed, 0 otherwise (1105000 when the interface is not initialised). */
int ZY_MODL_ask_curve_closed(zy_tag_t curve);
/* 0 open, 1 closed and periodic, 2 closed and not periodic. */
int ZY_MODL_ask_curve_periodicity(zy_tag_t curve, int* periodicity);
/* A curve or edge at a normalised parameter: point, tangent (derivative by
 * the normalised parameter), binormal, principal normal, torsion, radius
 * of curvature (1/eps - 1 where the curve is straight). */
int ZY_MODL_ask_curve_props(zy_tag_t curve, double parm, double point[3], double tangent[3], double binormal[3],
                            double p_norm[3], double* torsion, double* rad_of_cur);
/* kind 0: the point; 1: and the first derivative; 2: and the second
 * (by the curve's own parameter); result: ZY_MODL_EVAL_CURVE_SIZE doubles. */
int ZY_MODL_evaluate_curve(zy_tag_t curve, double* parm, int* kind, double* result);
/* The largest curvature over a normalised range: result (ZY_MODL_MAX_CURVATURE_SIZE
 * doubles) its value, the normalised parameter where it is and the point
 * there; at_end 1 when that is an end of the range.  The third argument is
 * not read.  An object that is not a curve: 0, nothing written. */
int ZY_MODL_ask_max_curvature(zy_tag_t curve, double range[2], void* unused, double* result, int* at_end);
int ZY_MODL_ask_vector_angle(const double vec1[3], const double vec2[3], double* small_angle, double* large_angle);
int ZY_MODL_ask_face_parm(zy_tag_t face, double ref_pnt[3], double parm[2], double face_pnt[3]);
/* Point, du, dv, duu, duv, dvv, the face's unit normal, the two principal
 * radii of curvature (the smaller first; positive where the face bends
 * away from its normal, 1/eps - 1 for a flat direction). */
int ZY_MODL_ask_face_props(zy_tag_t face, double param[2], double point[3], double u1[3], double v1[3],
                           double u2[3], double v2[3], double unit_norm[3], double radii[2]);
/* dimensionality ZY_MODL_DIM_*; data: a point (0 to 2) and a direction or
 * normal (3 to 5). */
int ZY_MODL_ask_obj_dimensionality(zy_tag_t object, int* dimensionality, double data[6]);

/* --- Body and geometry checks ------------------------------------------------- */

int ZY_MODL_ask_body_boundaries(zy_tag_t body, int* num_boundaries, int** num_edges, zy_tag_t** edges);
int ZY_MODL_ask_body_structures(zy_tag_t body, int* num_faults, zy_tag_t** faults);
/* codes: 875311 to 875342, one per fault (see docs/host/kernel.md,
   "Measurement and checks"). */
int ZY_MODL_ask_body_consistency(zy_tag_t body, int* num_faults, int** codes, zy_tag_t** faults);
int ZY_MODL_ask_face_face_intersect(zy_tag_t body, int* num_faces, zy_tag_t** faces);
int ZY_MODL_ask_face_self_intersect(zy_tag_t face, int* code, double point[3]);
int ZY_MODL_ask_face_smoothness(zy_tag_t face, unsigned char* smooth);
int ZY_MODL_ask_edge_smoothness(zy_tag_t edge, double angle_tolerance, unsigned char* smooth);
int ZY_MODL_ask_face_spikes(zy_tag_t face, unsigned char* found);
/* radii: ZY_MODL_MAX_MIN_RADII doubles; positions 3 and parameters 2 per radius.
 * A face reversed against its surface gives negative radii. */
int ZY_MODL_ask_face_min_radii(zy_tag_t face, int* num_radii, double* radii, double* positions, double* params);
int ZY_MODL_ask_tiny_geometry(zy_tag_t object, double tolerance, unsigned char* found);
/* reference: three axes (9 doubles), null for the absolute axes. */
int ZY_MODL_ask_misalign_geometry(zy_tag_t object, double* reference, double angle_tolerance, unsigned char* found);
int ZY_MODL_ask_edge_tolerance(zy_tag_t edge, double* tolerance);

/* --- Interference, intersection and rays --------------------------------------- */

/* results: one per tool (caller's memory), ZY_MODL_INTERF_*. */
int ZY_MODL_check_interference(zy_tag_t target, int num_tools, zy_tag_t* tools, int* results);

/* One intersection: type 1 a point made in the work part, with the
 * parameters of the point on the first and on the second object (curves
 * and edges: normalised parameter, then 0; faces: u, v; else 0, 0); type 2
 * a curve made in the work part; type 0 (no object) is not given here. */
typedef struct ZY_MODL_intersection_s {
    int type;
    union {
        double values[7];
        struct {
            zy_tag_t object;
            double object_values[4];
        } obj;
    } data;
} ZY_MODL_intersection_t;
int ZY_MODL_intersect_objects(zy_tag_t object1, zy_tag_t object2, double tolerance, int* num_intersections,
                              ZY_MODL_intersection_t*** intersections);

/* A hit of a ray: the body (as given), its face, the point, the face's unit
 * normal there and the distance from the ray's origin. */
typedef struct ZY_MODL_ray_hit_point_info_s {
    zy_tag_t hit_body;
    zy_tag_t hit_face;
    double hit_point[3];
    double hit_normal[3];
    double distance;
} ZY_MODL_ray_hit_point_info_t;
/* origin[3], direction[3], transform[16] (the ray's placement, a 4x4
 * matrix by rows; the identity to take the ray as given); at most
 * num_desired hits, the nearest first. */
int ZY_MODL_trace_a_ray(int num_bodies, zy_tag_t* bodies, double origin[3], double direction[3], double transform[16],
                        int num_desired, int* num_results, ZY_MODL_ray_hit_point_info_t** hit_list);

/* A deviation of adjacent edges: the two edges, the kind (1 a gap above
 * the distance tolerance, 2 a kink above the angle tolerance), the points
 * on the first and on the second edge (reals_1), and reals_2: the gap, the
 * angle in degrees, the tangent of the first edge and of the second there. */
typedef struct ZY_MODL_edge_deviation_s {
    int item_1;
    int item_2;
    double reals_1[6];
    int item_3;
    double reals_2[8];
} ZY_MODL_edge_deviation_t;
/* tolerances: distance, angle in degrees; option 0 gaps only, 1 gaps and
 * kinks.  Edges are adjacent where they share an end (within the distance
 * tolerance). */
int ZY_MODL_devchk_adjacent_edges(int num_edges, zy_tag_t* edges, double tolerances[2], int option,
                                  int* num_records, ZY_MODL_edge_deviation_t** records);

/* --- Curves from edges ---------------------------------------------------------- */

/* A line, arc or spline of the work part with the edge's geometry. */
int ZY_MODL_create_curve_from_edge(zy_tag_t edge, zy_tag_t* curve);

/* --- Splines and isoclines ---------------------------------------------------------- */

/* A spline of the work part from `num_poles` homogeneous poles (x*w, y*w,
 * z*w, w each), of `order` (degree + 1) over num_poles + order knots.
 * 875135 for an order outside 2 to 25, fewer poles than the order, a knot
 * below the one before it, a weight not above 1e-10, a pole that is not finite, or a NULL array; 875132
 * when the kernel refuses the spline.  `spline` is cleared first; the two
 * report words are 0. */
int ZY_MODL_create_spline(int num_poles, int order, double* knots, double* poles, zy_tag_t* spline, int* report_1,
                          int* report_2);
/* The isoclines of a face: curves of the work part where the face's normal
 * makes `angle` degrees (0 to 180) with `direction`.  The caller frees
 * `curves` (ZY_free); none found gives 0 and no array.  875027 for a tag
 * that names no object, 875028 for an object that is no face, 875036 for a
 * tolerance not above 1e-10, 875198 when the kernel finds none it can make
 * (a direction of no length, an angle outside 0 to 180). */
int ZY_MODL_create_isocline_curves(zy_tag_t face, double direction[3], double angle, double tolerance,
                                   zy_tag_t** curves, int* count);

/* A spline fitted to points.  `points`: num_points points (x, y, z);
 * `slopes`: with slope_type 1 the start slope (3 doubles), 2 the end
 * slope (3 doubles), 3 both (6 doubles, start first), 0 none (not read);
 * a slope is a direction, its length not used.  `weights` and
 * `weight_positions`: num_weights weights (each above 1e-10; 1 for the
 * points not named) and the 1-based numbers of the points they weigh.
 * num_segments of 1 or more: the spline's number of spans (at most
 * ZY_MODL_FIT_MAX_POLES - degree; one more where both slopes at degree 2
 * need it); below 1: the fewest spans (up to ZY_MODL_FIT_MAX_POLES poles)
 * whose largest deviation is within `tolerance` (0 or more).  `degree`:
 * 1 to 24 (the order, degree + 1, 2 to 25). */
typedef struct ZY_MODL_fitted_spline_s {
    double *points;
    double *slopes;
    double *weights;
    double tolerance;
    int num_points;
    int slope_type;
    int num_weights;
    int *weight_positions;
    int num_segments;
    int degree;
} ZY_MODL_fitted_spline_t, *ZY_MODL_fitted_spline_p_t;

#define ZY_MODL_FIT_MAX_POLES      256     /* poles of a fitted spline at most */
#define ZY_MODL_FIT_MAX_POINTS     1000000 /* points of a fitted spline at most */
#define ZY_MODL_ERR_FIT_ORDER      875107 /* order outside 2 to 25, or order 2 with slopes */
#define ZY_MODL_ERR_FIT_TOLERANCE  875108 /* no spline within the tolerance: nothing made */
#define ZY_MODL_ERR_FIT_POINTS     875109 /* more order than points (plus 2 with slopes) */
#define ZY_MODL_ERR_FIT_WEIGHTS    875110 /* more weights than points */
#define ZY_MODL_ERR_FIT_POSITION   875111 /* no positions, or one outside 1 to num_points */
#define ZY_MODL_ERR_FIT_WEIGHT     875405 /* no weights, or one not above 1e-10 */

/* The spline of the work part that passes through the first and the last
 * point and as near the others as its degree and spans allow (least
 * squares, each point's squared distance counted by its weight; points
 * parameterised by chord length).  max_error: the largest distance from a
 * point to the spline, max_error_point the 1-based number of that point;
 * both written once the fit is made, also when it misses the tolerance
 * (875108: no spline is made then).  `spline` is written only when a
 * spline is made.  Checks in order: 875107, 875109, 875110, 875111 and
 * 875405 (positions, then weights, then each weight in turn); then the
 * record's other fields (1105004: no points, a slope type outside 0 to 3
 * or its slopes missing, a negative number of weights or points over
 * ZY_MODL_FIT_MAX_POINTS, too many segments, a tolerance below 0 or not
 * finite); the kernel's fitting codes (a point not finite 1005320, a slope
 * of no length 1005317, all points at one place 1005311) as they are. */
int ZY_MODL_create_fitted_spline(ZY_MODL_fitted_spline_t *spline_data, double *max_error, int *max_error_point,
                                 zy_tag_t *spline);

/* The isoparametric curves of a face: with direction 1 the curve of
 * constant u (running along v), 2 of constant v, at `parameter` of the
 * face's own parameters (ZY_MODL_ask_face_uv_minmax gives their range; a
 * parameter within 1e-10 of an end is taken as that end), cut to the face:
 * one curve of the work part per piece inside the face or on its
 * boundary.  The caller frees `curves` (ZY_free).  Outputs cleared first;
 * 875027 a tag that names no object, 875028 an object that is no face,
 * 875041 a direction other than 1 and 2, 875030 no parameter box, 875042
 * a parameter outside the range, 875036 a tolerance not above 1e-10,
 * 875029 a curve that misses the face, 875043 a kernel failure. */
int ZY_MODL_create_isocurve(zy_tag_t face, int direction, double parameter, double tolerance, zy_tag_t **curves,
                            int *count);

/* The most curves ZY_MODL_create_simplified_curve writes: the size of the
 * caller's new_curves array. */
#define ZY_MODL_SIMPLIFIED_CURVES_MAX 1000

/* Curves and edges replaced by lines and arcs of the work part within
 * `tolerance` of them: each input in turn, neighbouring pieces of one
 * input joined while one line or arc holds them.  `curves` is read only
 * (it is as given on every path).  new_curves: the caller's array of
 * ZY_MODL_SIMPLIFIED_CURVES_MAX tags.  num_new is cleared first; fewer
 * than one input gives 0 and nothing; 875036 a tolerance not above 0,
 * 875033 an input that is neither a curve nor an edge, 875051 no curve
 * made, or more than ZY_MODL_SIMPLIFIED_CURVES_MAX (nothing made then). */
int ZY_MODL_create_simplified_curve(int num_curves, zy_tag_t *curves, double tolerance, int *num_new,
                                    zy_tag_t *new_curves);

ZY_END_C

#endif
