/* Edge blends: edges of a solid rounded with one radius, a radius varying
 * along each edge (through points, or from a registered routine), limits
 * per edge, cliff edges, and an edge collector standing for a set of edges.
 * A blend is a feature of the history: read it back, edit it, and make the
 * edit take effect with ZY_MODL_update.
 *
 * The modelling kernel has no setbacks, stop-shorts, edge limits or cliff
 * blends of its own: limits are kept and reported back; a cliff edge gives
 * its edge the radius of its distance across the face. */
#ifndef ZY_MODL_BLEND_H_INCLUDED
#define ZY_MODL_BLEND_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_edge_blend_point_s {
    char radius[256];  /* a value or expression text */
    double parameter;  /* the position on the edge, 0 its start, 1 its end */
} ZY_MODL_edge_blend_point_t;

typedef struct ZY_MODL_edge_blend_edge_s {
    zy_tag_t edge;       /* an edge of a body, or an edge collector (type 113) */
    zy_tag_t cliff_edge; /* used when the blend's type is 1 */
    int num_points;
    char limit1[256];
    char limit2[256];
    ZY_MODL_edge_blend_point_t *points;
} ZY_MODL_edge_blend_edge_t;

typedef struct ZY_MODL_edge_blend_s {
    int type;          /* 1: each edge carries a cliff edge; no collector then */
    char flag;
    char limits_given; /* non-zero: the limit texts are used and reported */
    double tolerance;
    char radius[256];
    char options[3];
    int num_edges;
    ZY_MODL_edge_blend_edge_t *edges;
} ZY_MODL_edge_blend_t;

/* The variable-radius routine: fills at most 100 points (x, y, z) and
 * radius texts for the edge and sets their count; returns 0, or a code
 * that ends the creation. */
typedef int (*ZY_MODL_var_blend_routine_t)(zy_tag_t edge, double points[][3], char radii[][256], int options[3],
                                           double tolerance, int *num_points);
/* The cliff routine: sets the cliff edge of the edge; returns 0, or a code
 * that ends the creation. */
typedef int (*ZY_MODL_cliff_blend_routine_t)(zy_tag_t edge, zy_tag_t *cliff_edge);

int ZY_MODL_register_var_blend(ZY_MODL_var_blend_routine_t routine);
int ZY_MODL_unregister_var_blend(void);
int ZY_MODL_register_cliff_blend(ZY_MODL_cliff_blend_routine_t routine);
int ZY_MODL_unregister_cliff_blend(void);
int ZY_MODL_create_blend(char *radius, zy_list_p_t edges, int options[3], double tolerance, zy_tag_t *feature);
int ZY_MODL_create_edge_blend(ZY_MODL_edge_blend_t *blend, zy_tag_t *feature);
int ZY_MODL_edit_edge_blend(zy_tag_t feature, ZY_MODL_edge_blend_t *blend);
int ZY_MODL_ask_edge_blend(zy_tag_t feature, ZY_MODL_edge_blend_t *blend);
int ZY_MODL_ask_edge_blend1(zy_tag_t feature, ZY_MODL_edge_blend_t *blend);
/* The text is the library's, valid until the next call; do not free it. */
int ZY_MODL_ask_blend_parms(zy_tag_t feature, int unused, char **radius);
unsigned char ZY_MODL_ask_edge_blend_is_mult(zy_tag_t feature);

/* The multi-radius form: sets of edges, each with its own radius, with
 * variable-radius points, setbacks and stop-shorts on single edges.  Preset
 * the records with the init calls.  Setbacks and stop-shorts are kept with
 * the blend and reported back; the modelling kernel does not apply them. */
typedef struct ZY_MODL_edge_blend_set_mult_s {
    zy_tag_t edge_collector; /* the set's edge collector; 0: one is made from edges */
    int num_edges;
    zy_tag_t *edges;
    char radius[256];    /* a value or expression text */
    zy_tag_t radius_exp; /* 0: an expression is created; else it is edited to radius */
    int option;
} ZY_MODL_edge_blend_set_mult_t;

typedef struct ZY_MODL_edge_blend_point_mult_s {
    char radius[256];
    double parameter; /* the position on the edge, 0 its start, 1 its end */
    zy_tag_t radius_exp;
    int option;
} ZY_MODL_edge_blend_point_mult_t;

typedef struct ZY_MODL_edge_blend_setback_mult_s {
    zy_tag_t edge;
    char first_end; /* non-zero: the edge's first end; zero: its second end */
    char value[259];
    zy_tag_t value_exp;
    int option; /* 0: no value */
} ZY_MODL_edge_blend_setback_mult_t;

typedef struct ZY_MODL_edge_blend_stopshort_mult_s {
    zy_tag_t edge;
    char first_end;
    char value[259];
    zy_tag_t value_exp;
    int option;
} ZY_MODL_edge_blend_stopshort_mult_t;

typedef struct ZY_MODL_edge_blend_mult_s {
    char option1;
    double tolerance;
    char option2;
    char option3;
    char option4;
    char option6;
    char option5;
    int num_sets;
    ZY_MODL_edge_blend_set_mult_t **sets;
    int num_points;
    zy_tag_t *point_edges; /* the edge of each point */
    ZY_MODL_edge_blend_point_mult_t *points;
    int num_setbacks;
    ZY_MODL_edge_blend_setback_mult_t **setbacks;
    int num_stopshorts;
    ZY_MODL_edge_blend_stopshort_mult_t **stopshorts;
} ZY_MODL_edge_blend_mult_t;

void ZY_MODL_init_edge_blend_mult(ZY_MODL_edge_blend_mult_t *blend);
void ZY_MODL_init_edge_blend_set_mult(ZY_MODL_edge_blend_set_mult_t *set);
void ZY_MODL_init_edge_blend_point_mult(ZY_MODL_edge_blend_point_mult_t *point);
void ZY_MODL_init_edge_blend_setback_mult(ZY_MODL_edge_blend_setback_mult_t *setback);
void ZY_MODL_init_edge_blend_stopshort_mult(ZY_MODL_edge_blend_stopshort_mult_t *stopshort);
/* Sets given by edges come back with their collector, sets given by a
 * collector with their edges (an array the caller frees with ZY_free). */
int ZY_MODL_create_edge_blend_mult(ZY_MODL_edge_blend_mult_t *blend, zy_tag_t *feature);
int ZY_MODL_edit_edge_blend_mult(zy_tag_t feature, ZY_MODL_edge_blend_mult_t *blend);
/* The arrays and the records they point to are the caller's (ZY_free). */
int ZY_MODL_ask_edge_blend_mult(zy_tag_t feature, ZY_MODL_edge_blend_mult_t *blend);

#ifdef __cplusplus
}
#endif

#endif
