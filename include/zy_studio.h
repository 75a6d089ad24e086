/* Styled blends: a free-form blend sheet between two walls, a feature of
 * the work part that makes a sheet body of its own.
 *
 * The record is the host's: ZY_STUDIO_init_styled_blend allocates it with
 * the defaults below and ZY_STUDIO_free_styled_blend releases it with its
 * wall arrays, texts and curve strings (and sets the caller's pointer to
 * NULL; a NULL pointer is no error).  Each text (shape expressions,
 * `expression`) is a buffer of ZY_STUDIO_TEXT_SIZE characters that init
 * allocates; a text without its terminator inside the buffer is refused
 * (1395137 for a shape text, 1395157 for the expression).
 *
 * Walls: faces of bodies of the work part, or exactly one smart face
 * container (kept as the wall's collector, so the wall follows what the
 * container gathers); the second wall may instead be one datum plane.  The
 * blend lies on the side the walls' outward normals point to (a wall flag
 * turns that wall's side).  A face newer than an edited blend is refused.
 *
 * Construction, by blend_type:
 *   0  the blend's edges are curve strings 2 (on the first wall) and 3 (on
 *      the second); between them each cross-section is a conic tangent to
 *      both walls (as near a circle as its edges allow for shape value 1
 *      of type 0, of rho 0.5 otherwise);
 *   1  a cross-section of the expression shapes rolled along curve string
 *      1 (without it, along every chain of the edges the two walls share,
 *      one face per chain): in each plane across the spine the section
 *      touches both walls, on their faces;
 *   2  the same with the shape values, rolled along curve string 4.
 * The cross-section by shape type: 0 a circular arc of radius value_1;
 * 1 a conic from the distances value_1 (along the first wall) and value_2
 * (along the second) from the walls' corner, rho 0.5; 2 the same
 * distances, and the conic passes through the point at value_3 from the
 * corner at `angle` degrees from the first wall; 3 the same distances, and
 * the conic passes through the point `percentage` of the way from the
 * chord to the corner on the line at `angle` degrees from the first wall.
 * The section goes from the first shape at the spine's start to the
 * second at its end (values in between linearly) when both are of one
 * type; else the first holds throughout.  `offsets` (types 1 and 2, -50
 * to 50) lengthen (above 0) or shorten the blend at the spine's start and
 * end by that percentage of the spine's length.  The sections are skinned
 * into one face.  The other options, the flags, the tolerances beyond
 * chaining, the adjacent settings (an adjacent blend must be a styled
 * blend of the part; it is built before this one), fields option_7,
 * expression_option, expression and final_option are kept and read back;
 * they shape nothing here.  A blend that cannot be made fails with 875361,
 * among them one whose section would touch a wall off its faces (too large
 * for its walls, or on the side away from them).  A number that is not
 * finite fails its field's range check.
 *
 * Create and edit check the whole record first (codes as listed at each
 * field; the first failing field decides), make or keep one face collector
 * per wall and one section per curve string; an edit deletes the
 * collectors and sections its new data no longer uses and is built at the
 * next update.  Both asks fill an initialised record (its old arrays and
 * curve strings are released or reused) and check it: walls as faces, or
 * with ZY_STUDIO_ask_styled_blend1 as the caller's container where the
 * wall was given as one.  All six have no trace hooks; all but free check
 * that the interface is initialised (1105000) and create, edit and the
 * asks that a part is active (1105012). */
#ifndef ZY_STUDIO_H_INCLUDED
#define ZY_STUDIO_H_INCLUDED

#include <stdbool.h>

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_STUDIO_TEXT_SIZE 1024

/* A cross-section shape given by expression texts (buffers of
 * ZY_STUDIO_TEXT_SIZE characters, default "10.0"). */
typedef struct ZY_STUDIO_blend_shape_s {
    int shape_type;    /* 0 to 3 */
    char *value_1;
    char *value_2;
    char *value_3;
    double percentage; /* default 50 */
    double angle;      /* degrees, default 50 */
} ZY_STUDIO_blend_shape_t;

/* The same shape as numbers. */
typedef struct ZY_STUDIO_blend_shape_value_s {
    int shape_type;
    double value_1;
    double value_2;
    double value_3;
    double percentage;
    double angle;
} ZY_STUDIO_blend_shape_value_t;

typedef struct ZY_STUDIO_styled_blend_data_s {
    int blend_type;                           /* 0, 1 or 2 (else 1395139); default 1 */
    int num_faces_1;                          /* at least 1 (else 1395097) */
    zy_tag_t *faces_1;                        /* faces or one face container (else 1395098); newer 1395100 */
    bool wall_flag_1;                         /* the blend on the inner side of wall 1 */
    int num_faces_2;                          /* at least 1 (else 1395101) */
    zy_tag_t *faces_2;                        /* as faces_1, or one datum plane (1395102, 1395104) */
    bool wall_flag_2;
    zy_tag_t adjacent_blend_1;                /* NULL_TAG for none */
    zy_tag_t adjacent_blend_2;
    double adjacent_value_1;                  /* 0 to 1 when given (else 1395168) */
    double adjacent_value_2;
    int adjacent_option_1;                    /* 0 to 3 when given (else 1395135) */
    int adjacent_option_2;
    string_list *string_1;                    /* may be NULL (1395117, 1395118, 1395121) */
    string_list *string_4;                    /* type 2 (1395159, 1395160, 1395161) */
    ZY_STUDIO_blend_shape_value_t shape_value_1;
    ZY_STUDIO_blend_shape_value_t shape_value_2;
    double tolerance_1;                       /* chaining distance, at least 1e-10 (else 1395149) */
    double tolerance_2;                       /* at least 1e-10 (else 1395149) */
    bool wall_second_flag_1;
    bool wall_second_flag_2;
    int options[6];                           /* 0-2, 0-2, 0-3, 0-3 (without string_1), 0-1, 0-3 */
    string_list *string_2;                    /* type 0 (1395105, 1395107, 1395110) */
    string_list *string_3;                    /* type 0 (1395111, 1395113, 1395116) */
    ZY_STUDIO_blend_shape_t shape_1;          /* type 1 */
    ZY_STUDIO_blend_shape_t shape_2;          /* type 1 */
    string_list *string_5;                    /* types 1 and 2, optional (1395122, 1395123, 1395126) */
    bool string_5_fallback;                   /* handed over when string_5 is NULL */
    int option_7;                             /* types 1 and 2 */
    double offsets[2];                        /* types 1 and 2, -50 to 50 (else 1395133) */
    int expression_option;                    /* 0, 1 or 2 (else 1395156) */
    char *expression;                         /* evaluated for option 1 or 2; negative 1395157; default "1.0" */
    int final_option;                         /* 3 or 5 (else 1395158) */
} ZY_STUDIO_styled_blend_data_t, *ZY_STUDIO_styled_blend_data_p_t;

int ZY_STUDIO_init_styled_blend(ZY_STUDIO_styled_blend_data_p_t *data);
int ZY_STUDIO_free_styled_blend(ZY_STUDIO_styled_blend_data_p_t *data);
/* 875386 for a NULL record. */
int ZY_STUDIO_create_styled_blend(ZY_STUDIO_styled_blend_data_p_t data, zy_tag_t *feature);
int ZY_STUDIO_edit_styled_blend(ZY_STUDIO_styled_blend_data_p_t data, zy_tag_t feature);
int ZY_STUDIO_ask_styled_blend(zy_tag_t feature, ZY_STUDIO_styled_blend_data_p_t data);
int ZY_STUDIO_ask_styled_blend1(zy_tag_t feature, ZY_STUDIO_styled_blend_data_p_t data);

#ifdef __cplusplus
}
#endif

#endif
