/* B-surfaces: sheet bodies of one face made from B-spline surface data
 * (poles in homogeneous form, x w, y w, z w, w, u running fastest), with or
 * without trimming loops, through rows of points; the four boundary curves
 * of such a surface; the surface data of a B-surface face read back, whole
 * or with its loops as parameter-space curves; the data repaired and
 * smoothed in the caller's arrays; the surface of a B-surface face replaced;
 * the display of its poles and knot lines.
 *
 * Levels: ZY_MODL_ask_2dtrim_bsurf is at the current level only; the knot
 * display pair is absent at the earliest level; all else at all three. */
#ifndef ZY_MODL_BSURF_H_INCLUDED
#define ZY_MODL_BSURF_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_bsurface_s {
    int num_poles_u;
    int num_poles_v;
    int order_u;      /* degree + 1, 2 to 25 */
    int order_v;
    int is_rational;  /* 1: the weights differ */
    double *knots_u;  /* num_poles_u + order_u knots */
    double *knots_v;  /* num_poles_v + order_v knots */
    double *poles;    /* num_poles_u x num_poles_v poles of 4 doubles, u fastest */
} ZY_MODL_bsurface_t, *ZY_MODL_bsurface_p_t;

typedef struct ZY_MODL_bsurf_row_s {
    int num_points;
    double *points;   /* num_points x 3 doubles */
    double *weights;  /* num_points doubles, read in mode 3 only */
} ZY_MODL_bsurf_row_t, *ZY_MODL_bsurf_row_p_t;

/* One state of a creation, repair or smoothing (see docs/host/feat.md,
 * "B-surfaces"): the code, its flags and up to three numbers. */
typedef struct ZY_MODL_state_s {
    int state_code;
    int state_flags;
    double value[3];
} ZY_MODL_state_t, *ZY_MODL_state_p_t;

/* Options of ZY_MODL_ask_2dtrim_bsurf: only the third and fourth are read. */
typedef struct ZY_MODL_bsurf_2dtrim_opts_s {
    int reserved1;
    int reserved2;
    int non_periodic; /* 1: the surface in non-periodic form */
    int keep_knots;   /* 0: the knots rescaled into the face's parameter box */
} ZY_MODL_bsurf_2dtrim_opts_t;

/* The legacy forms: the seven surface arguments are num_poles_u,
 * num_poles_v, order_u, order_v, knots_u, knots_v, poles (as the record). */
int ZY_MODL_create_bsurf(int num_poles_u, int num_poles_v, int order_u, int order_v, const double *knots_u,
                         const double *knots_v, const double *poles, zy_tag_t *body, int *report1, int *report2);
/* Loops: num_loops, the number of curves of each loop, a sense per curve
 * (1 or -1), the curves loop after loop; 3D curves are projected onto the
 * surface.  option is kept for the host (not read). */
int ZY_MODL_cre_trim_bsurf(int num_poles_u, int num_poles_v, int order_u, int order_v, const double *knots_u,
                           const double *knots_v, const double *poles, int num_loops, const int *curves_per_loop,
                           const int *senses, const zy_tag_t *curves, int option, double tolerance, zy_tag_t *body,
                           int *report1, int *report2);
/* The loops' curves are splines whose x and y are the surface's u and v. */
int ZY_MODL_cre_2dtrim_bsurf(int num_poles_u, int num_poles_v, int order_u, int order_v, const double *knots_u,
                             const double *knots_v, const double *poles, int num_loops, const int *curves_per_loop,
                             const int *senses, const zy_tag_t *curves, double tolerance, zy_tag_t *body,
                             int *report1, int *report2);
/* The four boundary curves (v start, u end, v end, u start) as new curve
 * objects: 3D isoparametric curves, or in the 2D form lines of parameter
 * space (x u, y v) as splines.  count: 4; pair: 0, 0. */
int ZY_MODL_create_bs_edges(int num_poles_u, int num_poles_v, int order_u, int order_v, const double *knots_u,
                            const double *knots_v, const double *poles, int *count, int pair[2], zy_tag_t edges[4],
                            int *report1, int *report2);
int ZY_MODL_create_bs_2d_edges(int num_poles_u, int num_poles_v, int order_u, int order_v, const double *knots_u,
                               const double *knots_v, const double *poles, int *count, int pair[2],
                               zy_tag_t edges[4], int *report1, int *report2);
/* states: allocated for the caller (ZY_free); NULL when there are none. */
int ZY_MODL_create_bsurface(const ZY_MODL_bsurface_t *record, zy_tag_t *body, int *num_states,
                            ZY_MODL_state_t **states);
/* mode 1 or 2: through the points; 3: rational, each point with its weight. */
int ZY_MODL_create_bsurf_thru_pts(int mode, int u_periodic, int v_periodic, int u_degree, int v_degree, int num_rows,
                                  const ZY_MODL_bsurf_row_t *rows, zy_tag_t *body);
/* Fills the record with arrays allocated for the caller (release them
 * with ZY_MODL_free_bsurf_data). */
int ZY_MODL_ask_bsurf(zy_tag_t face_or_body, ZY_MODL_bsurface_t *record);
/* The record as above; the loops: counts, senses and new spline curves
 * (x u, y v), the three arrays allocated for the caller (ZY_free). */
int ZY_MODL_ask_2dtrim_bsurf(zy_tag_t face_or_body, const ZY_MODL_bsurf_2dtrim_opts_t *options, double tolerance,
                             ZY_MODL_bsurface_t *record, int *num_loops, int **curves_per_loop, int **senses,
                             zy_tag_t **curves);
int ZY_MODL_free_bsurf_data(ZY_MODL_bsurface_t *record);
/* The result replaces the record's data in its own arrays, only when it is
 * no larger than they are (else 875046 and the record unchanged). */
int ZY_MODL_fix_bsurface_data(double tolerance, ZY_MODL_bsurface_t *record, int *num_states,
                              ZY_MODL_state_t **states);
int ZY_MODL_smooth_bsurface_data(int u_level, int v_level, double tolerance, double smoothing,
                                 ZY_MODL_bsurface_t *record, int *num_states, ZY_MODL_state_t **states);
int ZY_MODL_edit_bsurf(zy_tag_t face, const ZY_MODL_bsurface_t *record);
int ZY_MODL_ask_bsurf_pole_display(zy_tag_t face, unsigned char *shown);
int ZY_MODL_set_bsurf_pole_display(zy_tag_t face, unsigned char shown);
int ZY_MODL_ask_bsurf_knot_display(zy_tag_t face, unsigned char *shown);
int ZY_MODL_set_bsurf_knot_display(zy_tag_t face, unsigned char shown);

#ifdef __cplusplus
}
#endif

#endif
