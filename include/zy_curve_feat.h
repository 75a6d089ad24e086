/* Curve features that follow their inputs: offset curves.  Included by
 * zy_curve.h. */
#ifndef ZY_CURVE_FEAT_H
#define ZY_CURVE_FEAT_H

#include "zy_modl_list.h"
#include "zy_types.h"

ZY_BEGIN_C

/* --- Offset curves ----------------------------------------------------------
 *
 * A chain of curves and edges (each string of input_curves, run in its order,
 * or reversed when its direction is -1) offset in its plane, or moved along a
 * smart direction.  offset_type and the record offset_data points to:
 *   1 ZY_CURVE_offset_distance_s        by a distance, corners filled with arcs
 *   2 ZY_CURVE_offset_distance_s        by a distance, each curve on its own
 *                                       (plain curves only)
 *   3 ZY_CURVE_offset_distance_s        by a distance, sharp corners
 *   4 ZY_CURVE_offset_distance_value_s  as 3 with a corner value (plain only)
 *   5, 6, 7, 8                          as 1 to 4 with two expressions: the
 *                                       distance in the plane, then a height
 *                                       along the chain's normal
 *                                       (ZY_CURVE_offset_pair_s, _pair_value_s)
 *   9 ZY_CURVE_offset_axial_s           moved by the distance along a smart
 *                                       direction
 * A positive distance goes to the right of the chain's run seen from +Z
 * (the chain plane's normal on the side of +Z): outward for a chain that
 * runs counterclockwise.  Expressions are texts of at most 1039 bytes: a formula
 * ("5", "2*w") or an assignment ("d=5") that names its expression.
 * distance_tolerance is answered by the record inquiry and not used on
 * creation. */
typedef struct ZY_CURVE_offset_distance_s {
    char *distance;
    int flag;
} ZY_CURVE_offset_distance_t;
typedef struct ZY_CURVE_offset_distance_value_s {
    char *distance;
    double corner_value;
    int flag;
} ZY_CURVE_offset_distance_value_t;
typedef struct ZY_CURVE_offset_pair_s {
    char *first_expression;
    char *second_expression;
    int flag;
} ZY_CURVE_offset_pair_t;
typedef struct ZY_CURVE_offset_pair_value_s {
    char *first_expression;
    char *second_expression;
    double corner_value;
    int flag;
} ZY_CURVE_offset_pair_value_t;
typedef struct ZY_CURVE_offset_axial_s {
    char *distance;
    zy_tag_t direction;
} ZY_CURVE_offset_axial_t;

typedef struct ZY_CURVE_offset_data_s {
    string_list *input_curves;
    double tolerance;
    double distance_tolerance;
    int offset_type;
    void *offset_data;
} ZY_CURVE_offset_data_t, *ZY_CURVE_offset_data_p_t;

/* Plain offset curves; *curves is the caller's (ZY_free). */
int ZY_CURVE_create_offset_curve(ZY_CURVE_offset_data_p_t data, int *count, zy_tag_t **curves);
/* An offset-curve feature (types 1, 3, 5, 7 and 9 only: 1105004). */
int ZY_CURVE_create_offset_object(ZY_CURVE_offset_data_p_t data, zy_tag_t *feature);
int ZY_CURVE_edit_offset_object(ZY_CURVE_offset_data_p_t data, zy_tag_t feature);
/* The feature's record: members allocated, released by
 * ZY_CURVE_free_offset_parms. */
int ZY_CURVE_ask_offset_parms(zy_tag_t feature, ZY_CURVE_offset_data_p_t data);
int ZY_CURVE_free_offset_parms(ZY_CURVE_offset_data_p_t data);
/* The feature's output curves; *curves is the caller's (ZY_free). */
int ZY_CURVE_ask_offset_curves(zy_tag_t feature, int *count, zy_tag_t **curves);
/* The offset direction at the start of the first chain (to the right of
 * its run), the chain's normal (second) and its start tangent (third); the
 * retiring form negates the direction of a reversed chain. */
int ZY_CURVE_ask_offset_direction(string_list *curves, double direction[3], double second[3], double third[3]);
int ZY_CURVE_ask_offset_direction_2(string_list *curves, double direction[3], double second[3], double third[3]);


/* Projected curves.  proj_type: 1 along the face normals, 2 toward a
 * point, 3 along a vector, 4 at an angle (degrees, -90..90) to a vector,
 * 5 toward a line, 6 by arc length. */
typedef struct ZY_CURVE_proj_curves_data_s {
    int proj_type;
    zy_tag_t proj_object;
    double proj_vec[3];
    double xvec[3];
    int multiplicity;
    int arcl_opt;
    double angle;
    double angle_point[3];
} ZY_CURVE_proj_curves_data_t, *ZY_CURVE_proj_curves_data_p_t;
typedef struct ZY_CURVE_proj_curves_data1_s {
    int proj_type;
    zy_tag_t proj_object;
    double proj_vec[3];
    double xvec[3];
    int multiplicity;
    int arcl_opt;
    double angle;
    double angle_point[3];
    int option_1;
    int option_2;
    int option_3;
    int fit_method;
    int fit_degree;
    int fit_segments;
} ZY_CURVE_proj_curves_data1_t, *ZY_CURVE_proj_curves_data1_p_t;

int ZY_CURVE_init_proj_curves_data(ZY_CURVE_proj_curves_data_p_t data);
int ZY_CURVE_init_proj_curves_data1(ZY_CURVE_proj_curves_data1_p_t data);
/* output 3: a projection feature in *result; 2: the curves moved (the
 * originals deleted), else copied, *result a group of the new curves. */
int ZY_CURVE_create_proj_curves(int num_curves, zy_tag_t *curves, int num_faces, zy_tag_t *faces, int output,
                                ZY_CURVE_proj_curves_data_p_t data, zy_tag_t *result);
int ZY_CURVE_create_proj_curves1(int num_curves, zy_tag_t *curves, int num_faces, zy_tag_t *faces, int output,
                                 ZY_CURVE_proj_curves_data1_p_t data, zy_tag_t *result);
/* The feature's output curves; *curves is the caller's (ZY_free). */
int ZY_CURVE_ask_proj_curves(zy_tag_t feature, int *count, zy_tag_t **curves);

ZY_END_C

#endif
