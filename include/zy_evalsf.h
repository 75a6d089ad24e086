/* Face evaluators: a handle on the surface of a face (or of a face seen
 * through an assembly occurrence), made once and asked for positions,
 * partial derivatives and normals at one or many (u, v) pairs, for the
 * face's parameter box, and for the closest point of its surface or of the
 * bounded face to a given point.
 *
 * Parameters are the face's own (ZY_EVALSF_ask_face_uv_minmax gives their
 * box).  Values are in the units of the part that owns the face; for a face
 * given by its occurrence, points and distances are in the assembly's
 * coordinates.
 *
 * The handle is the caller's from ZY_EVALSF_initialize (or _2) until
 * ZY_EVALSF_free, which sets the caller's variable to NULL. */
#ifndef ZY_EVALSF_H
#define ZY_EVALSF_H

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_EVALSF_face_eval_s *ZY_EVALSF_p_t;

/* Surface values at one (u, v).  Which members are written depends on the
 * derivative selector of the evaluate calls; the others keep the caller's
 * values:
 *   0  position
 *   1  position, first derivatives, unit normal, normal
 *   2  as 1 and second derivatives
 *   3  as 2 and third derivatives
 *   10 and 11 as 1
 *   33 everything
 * Every other selector is refused (875120). */
typedef struct ZY_EVALSF_value_s {
    double srf_pos[3];
    double srf_du[3];
    double srf_dv[3];
    double srf_unormal[3];
    double srf_d2u[3];
    double srf_dudv[3];
    double srf_d2v[3];
    double srf_d3u[3];
    double srf_d2udv[3];
    double srf_dud2v[3];
    double srf_d3v[3];
    double srf_normal[3]; /* du x dv, not normalised */
} ZY_EVALSF_value_t, *ZY_EVALSF_value_p_t;

/* A closest point: the distance, its (u, v) and the point. */
typedef struct ZY_EVALSF_closest_s {
    double distance;
    double uv[2];
    double pnt[3];
} ZY_EVALSF_closest_t, *ZY_EVALSF_closest_p_t;

/* Derivative selectors. */
#define ZY_EVALSF_POSITION 0
#define ZY_EVALSF_FIRST 1
#define ZY_EVALSF_SECOND 2
#define ZY_EVALSF_THIRD 3
#define ZY_EVALSF_UNIT_NORMAL 10
#define ZY_EVALSF_NORMAL 11
#define ZY_EVALSF_ALL 33

/* Builds an evaluator of the face (1105004 for no face or an object that is
 * not a face, 1105005 for a null out-parameter, which is set to NULL first
 * whenever it is given). */
int ZY_EVALSF_initialize(zy_tag_t face, ZY_EVALSF_p_t *evaluator);
/* The same; the host may map the caller's parameters to its own. */
int ZY_EVALSF_initialize_2(zy_tag_t face, ZY_EVALSF_p_t *evaluator);
/* Frees the evaluator and sets *evaluator to NULL (a NULL *evaluator: 0). */
int ZY_EVALSF_free(ZY_EVALSF_p_t *evaluator);
/* u minimum and maximum, then v minimum and maximum. */
int ZY_EVALSF_ask_face_uv_minmax(ZY_EVALSF_p_t evaluator, double uv_min_max[4]);
int ZY_EVALSF_evaluate(ZY_EVALSF_p_t evaluator, int deriv_flag, const double uv_pair[2], ZY_EVALSF_value_p_t value);
/* n evaluations: pair i (uv_pairs[2i], uv_pairs[2i + 1]) into values[i]. */
int ZY_EVALSF_evaluate_array(ZY_EVALSF_p_t evaluator, int deriv_flag, int n, const double uv_pairs[],
                             ZY_EVALSF_value_t values[]);
/* The closest point of the face's whole surface (beyond its edges too);
 * 1105032 when the kernel finds none. */
int ZY_EVALSF_find_closest_point(ZY_EVALSF_p_t evaluator, const double point[3], ZY_EVALSF_closest_p_t closest);
/* The closest point of the bounded face. */
int ZY_EVALSF_ask_minimum_face_dist(ZY_EVALSF_p_t evaluator, const double point[3], ZY_EVALSF_closest_p_t closest);

ZY_END_C

#endif
