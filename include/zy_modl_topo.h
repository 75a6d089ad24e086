/* Modelling: bodies, faces and edges.  Body inquiry and density, face and
 * edge topology, face data and evaluation, distances and extremes,
 * bounding boxes, point containment.
 *
 * Faces and edges are objects of type 70 with subtype 2 and 3, derived
 * from their body's solid.  A face or edge keeps its tag across an update
 * that leaves it as it was (a change elsewhere in the part); one that the
 * update removed is gone (its tag names no object).
 *
 * Occurrences (assembly instances) of bodies, faces and edges are accepted
 * by the topology inquiries, which answer with occurrences in the same part
 * occurrence; 1105024 when the prototype's part is not loaded.
 *
 * Lists handed out (zy_list_p_t) are the caller's: ZY_MODL_delete_list.
 * Loop lists: ZY_MODL_delete_loop_list.  Arrays of tags: ZY_free. */
#ifndef ZY_MODL_TOPO_H
#define ZY_MODL_TOPO_H

#include "zy_modl_list.h"
#include "zy_types.h"

ZY_BEGIN_C

#define ZY_MODL_ERR_NO_OBJECT        875027 /* the tag names no object */
#define ZY_MODL_ERR_NOT_A_FACE       875028
#define ZY_MODL_ERR_NOT_AN_EDGE      875031
#define ZY_MODL_ERR_NOT_A_BODY       875032
#define ZY_MODL_ERR_NOT_SOLID_OBJECT 875033 /* not a face or edge, or nothing further */
#define ZY_MODL_ERR_FACE_AND_EDGE    875034
#define ZY_MODL_ERR_BAD_COMPARISON   875035
#define ZY_MODL_ERR_NO_FEATURES      875253 /* the body (or face) has no features */
#define ZY_MODL_ERR_PROTO_NOT_LOADED 1105024

/* Body types. */
#define ZY_MODL_SOLID_BODY 5601
#define ZY_MODL_SHEET_BODY 5602

/* Density units: 1 lb/in^3, 2 lb/ft^3, 3 g/cm^3, 4 kg/m^3. */
#define ZY_MODL_pounds_inches 1
#define ZY_MODL_pounds_feet   2
#define ZY_MODL_grams_cm      3
#define ZY_MODL_kilograms_m   4

/* Public surface types of faces. */
#define ZY_MODL_CYLINDRICAL_FACE 16
#define ZY_MODL_CONICAL_FACE     17
#define ZY_MODL_SPHERICAL_FACE   18
#define ZY_MODL_TOROIDAL_FACE    19
#define ZY_MODL_REVOLVED_FACE    20
#define ZY_MODL_PLANAR_FACE      22
#define ZY_MODL_PARAMETRIC_FACE  43
#define ZY_MODL_OFFSET_FACE      65

/* Edge types. */
#define ZY_MODL_LINEAR_EDGE     3001
#define ZY_MODL_CIRCULAR_EDGE   3002
#define ZY_MODL_ELLIPTICAL_EDGE 3003
#define ZY_MODL_PARABOLIC_EDGE  3004
#define ZY_MODL_HYPERBOLIC_EDGE 3005
#define ZY_MODL_SPLINE_EDGE     3006
#define ZY_MODL_OTHER_EDGE      3009

/* Loop types of ZY_MODL_ask_face_loops. */
#define ZY_MODL_LOOP_PERIPHERAL 1
#define ZY_MODL_LOOP_HOLE       2
#define ZY_MODL_LOOP_OTHER      3

/* Face topology types: 1 one loop, 2 several loops, 3 no loop (a closed face). */

/* --- Bodies ----------------------------------------------------------------- */
int ZY_MODL_ask_body_edges(zy_tag_t body, zy_list_p_t *edges);
int ZY_MODL_ask_body_faces(zy_tag_t body, zy_list_p_t *faces);
/* Features of the body in history order, each once. */
int ZY_MODL_ask_body_feats(zy_tag_t body, zy_list_p_t *features);
/* ZY_MODL_SOLID_BODY, ZY_MODL_SHEET_BODY or 0. */
int ZY_MODL_ask_body_type(zy_tag_t body, int *type);
/* Densities must be positive: zero or negative gives 1105006 (set) or the
 * density's argument code (default). */
int ZY_MODL_ask_body_density(zy_tag_t body, int units, double *density);
int ZY_MODL_set_body_density(zy_tag_t body, int units, double density);
int ZY_MODL_ask_default_density(int units, double *density);
int ZY_MODL_set_default_density(double density, int units);
/* results: count entries of the caller's; 1 valid, 2 invalid (the kernel's
 * checks fail, or the body is unbounded or a solid of it inside out). */
int ZY_MODL_validate_body(int count, zy_tag_t *bodies, int *results);
/* kind 2 faces, 3 edges: the first of that object name, or NULL_TAG. */
int ZY_MODL_ask_named_body_object(zy_tag_t *body, int *kind, char *name, zy_tag_t *object);

/* --- Topology ----------------------------------------------------------------- */
int ZY_MODL_ask_adjac_faces(zy_tag_t face, zy_list_p_t *faces);
int ZY_MODL_ask_face_edges(zy_tag_t face, zy_list_p_t *edges);
int ZY_MODL_ask_face_loops(zy_tag_t face, zy_loop_list_p_t *loops);
int ZY_MODL_ask_shared_edges(zy_tag_t face1, zy_tag_t face2, zy_list_p_t *edges);
int ZY_MODL_ask_face_body(zy_tag_t face, zy_tag_t *body);
int ZY_MODL_ask_face_feats(zy_tag_t face, zy_list_p_t *features);
int ZY_MODL_ask_face_type(zy_tag_t face, int *type);
/* 1 R > r, 2 0 < R < r, 3 R < 0 and |R| < r, 4 R = r, -1 otherwise. */
int ZY_MODL_ask_face_torus_type(zy_tag_t face, int *type);
/* Status per direction: 0 not periodic, 1 periodic (with its period). */
int ZY_MODL_ask_face_periodicity(zy_tag_t face, int *u_status, double *u_period, int *v_status, double *v_period);
int ZY_MODL_ask_face_topology(zy_tag_t face, int *topology);
int ZY_MODL_ask_face_grid_count(zy_tag_t face_or_body, int *u_count, int *v_count);
/* Arrays: ZY_free. */
int ZY_MODL_ask_split_faces(zy_tag_t face, int *count, zy_tag_t **faces);
int ZY_MODL_ask_merged_faces(zy_tag_t face, int *count, zy_tag_t **faces);
int ZY_MODL_ask_alive_face(zy_tag_t face, zy_tag_t *alive);
int ZY_MODL_ask_edge_faces(zy_tag_t edge, zy_list_p_t *faces);
int ZY_MODL_ask_edge_body(zy_tag_t edge, zy_tag_t *body);
int ZY_MODL_ask_edge_feats(zy_tag_t edge, zy_list_p_t *features);
int ZY_MODL_ask_edge_verts(zy_tag_t edge, double first[3], double second[3], int *count);
int ZY_MODL_ask_edge_type(zy_tag_t edge, int *type);
/* Edges meeting the edge at its two ends, the end nearer point first. */
int ZY_MODL_ask_cnnc_edges(zy_tag_t edge, double point[3], zy_list_p_t *first, zy_list_p_t *second);
int ZY_MODL_ask_split_edges(zy_tag_t edge, int *count, zy_tag_t **edges);
int ZY_MODL_ask_alive_edge(zy_tag_t edge, zy_tag_t *alive);

/* --- Face data and evaluation ------------------------------------------------
 * Parameters are the surface's own (ZY_MODL_ask_face_uv_minmax gives the
 * face's box of them). */
typedef struct ZY_MODL_face_eval_s {
    double position[3];
    double du[3];
    double dv[3];
    double unit_normal[3];
    double duu[3];
    double duv[3];
    double dvv[3];
    double duuu[3];
    double duuv[3];
    double duvv[3];
    double dvvv[3];
    double normal[3]; /* du x dv, not unit */
} ZY_MODL_face_eval_t;

/* point: the plane's point nearest the face's box centre, or the axis
 * point nearest it; box: minima then maxima; norm_dir +1 or -1. */
int ZY_MODL_ask_face_data(zy_tag_t face, int *type, double point[3], double dir[3], double box[6], double *radius,
                          double *rad_data, int *norm_dir);
int ZY_MODL_ask_face_uv_minmax(zy_tag_t face, double uv_min_max[4]);
/* mode 0 position, 1 and first derivatives, 2 up to second, 3 up to third,
 * 10 first derivatives and unit normal, 11 first derivatives and normal,
 * 33 everything. */
int ZY_MODL_evaluate_face(zy_tag_t face, int mode, double parms[2], ZY_MODL_face_eval_t *eval);

/* --- Distances and comparisons ------------------------------------------------ */
int ZY_MODL_ask_minimum_dist_3(int mode, zy_tag_t object1, zy_tag_t object2, int guess1_given, double guess1[3],
                               int guess2_given, double guess2[3], double *distance, double point1[3],
                               double point2[3], double *accuracy);
int ZY_MODL_ask_minimum_dist_2(zy_tag_t object1, zy_tag_t object2, int guess1_given, double guess1[3],
                               int guess2_given, double guess2[3], double *distance, double point1[3],
                               double point2[3], double *accuracy);
int ZY_MODL_ask_minimum_dist(zy_tag_t object1, zy_tag_t object2, int guess1_given, double guess1[3],
                             int guess2_given, double guess2[3], double *distance, double point1[3],
                             double point2[3]);
int ZY_MODL_ask_extreme(zy_tag_t object, double dir1[3], double dir2[3], double dir3[3], zy_tag_t *edge,
                        double point[3]);
int ZY_MODL_ask_object(int type, int subtype, zy_tag_t *object);
/* kind must be 1; result 1 equal geometry, 0 not. */
int ZY_MODL_compare(zy_tag_t object1, zy_tag_t object2, int kind, int *result);
/* result 1 the same topology, 0 not. */
int ZY_MODL_compare_topology(zy_tag_t object1, zy_tag_t object2, double tolerance1, double tolerance2,
                             int *result);

/* --- Bounding boxes ------------------------------------------------------------ */
int ZY_MODL_ask_bounding_box(zy_tag_t object, double box[6]);
int ZY_MODL_ask_bounding_box_aligned(zy_tag_t object, zy_tag_t csys, int expand, double corner[3],
                                     double directions[3][3], double distances[3]);
int ZY_MODL_ask_bounding_box_exact(zy_tag_t object, zy_tag_t csys, double corner[3], double directions[3][3],
                                   double distances[3]);

/* --- Containment ------------------------------------------------------------------
 * Results: 1 inside, 2 outside, 3 on the boundary. */
int ZY_MODL_ask_point_containment(double point[3], zy_tag_t body, int *result);
int ZY_MODL_ask_uv_points_containment(int count, double *u, double *v, zy_tag_t face, int *results);

/* --- Points along a curve ------------------------------------------------------
 * Points of a curve or edge from its start to its end, close enough that
 * the curve strays from the chord between neighbours by at most chord,
 * turns between them by at most angle degrees and neighbours lie at most
 * step apart; a tolerance of 0 or less is not applied, but one must be
 * (else 875216).  points: count x 3 doubles, the caller's (ZY_free). */
int ZY_MODL_ask_curve_points(zy_tag_t curve, double chord, double angle, double step, int *count, double **points);

ZY_END_C

#endif
