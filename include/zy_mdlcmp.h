/* Model comparison: two parts, or a body of each, compared face by face,
 * edge by edge, object by object and expression by expression. */
#ifndef ZY_MDLCMP_H
#define ZY_MDLCMP_H

#include "zy_types.h"

ZY_BEGIN_C

/* Change kinds of an entry:
 *   1 only on this side (no counterpart);
 *   2 the same surface or curve in the same place with another measure
 *     (an expression: another formula or value);
 *   3 another kind of surface or curve in the same place;
 *   5 the same shape moved (same kind, area or length and radii).
 * Unchanged faces and edges (4) are not listed.
 * Comparison types: 0 whole parts (no bodies given); 1 bodies (one given on
 * each side: the object and expression lists stay empty); 2 two parts of
 * one solid body each (no bodies given). */
typedef struct ZY_MODL_compare_entry_s {
    zy_tag_t object;
    zy_tag_t other;    /* the counterpart on the other side, NULL_TAG when none */
    int change;        /* 1, 2, 3 or 5 */
    double measure1;   /* faces: area; edges: length (part units); 0 for objects */
    double measure2;   /* the counterpart's, or measure1 again without one */
} ZY_MODL_compare_entry_t;

typedef struct ZY_MODL_compare_list_s {
    int count;
    ZY_MODL_compare_entry_t *entries; /* host allocation */
} ZY_MODL_compare_list_t;

/* One side: its faces, its edges, its objects (by class and name) and its
 * expressions (by name). */
typedef struct ZY_MODL_compare_side_s {
    ZY_MODL_compare_list_t faces;
    ZY_MODL_compare_list_t edges;
    ZY_MODL_compare_list_t objects;
    ZY_MODL_compare_list_t expressions;
} ZY_MODL_compare_side_t;

/* The outcome (caller-owned; ZY_MODL_free_compare_data empties it).
 * `same`: 1 after initialisation; after a comparison 1 when nothing differs. */
typedef struct ZY_MODL_compare_data_s {
    ZY_MODL_compare_side_t side[2];
    uint8_t same;
} ZY_MODL_compare_data_t;

/* Options of the second and third variants. */
typedef struct ZY_MODL_compare_options_s {
    int reserved;       /* not read */
    double tolerance;   /* of parameters and measures; -1e-10 or more */
    int option;
    uint8_t check_objects; /* collect objects and expressions (types 0 and 2) */
    int mode;           /* 3 the special setting */
    uint8_t allow_bad_geometry;
    uint8_t report;     /* 1: a report "<part 1's leaf>.cmp" in the default directory */
} ZY_MODL_compare_options_t;

/* The persistent copy of the third variant: each list a block of its own,
 * a list without entries has count 0 and NULL entries. */
typedef struct ZY_MODL_compare_result_side_s {
    ZY_MODL_compare_list_t *lists[4]; /* faces, edges, objects, expressions */
} ZY_MODL_compare_result_side_t;
typedef struct ZY_MODL_compare_result_s {
    ZY_MODL_compare_result_side_t *side0;
    ZY_MODL_compare_result_side_t *side1;
    uint8_t same;
} ZY_MODL_compare_result_t;

int ZY_MODL_initialize_compare_data(ZY_MODL_compare_data_t *data);
int ZY_MODL_free_compare_data(ZY_MODL_compare_data_t *data);
/* Matrices: 16 doubles, rigid, row by row (translation in 3, 7, 11): where
 * each side is placed for the comparison.  Bodies: both given or both
 * NULL_TAG.  `skip` non-zero sets everything up but does not compare. */
int ZY_MODL_model_compare(zy_tag_t part1, zy_tag_t body1, const double matrix1[16], zy_tag_t part2, zy_tag_t body2,
                          const double matrix2[16], int check_objects, int option_a, double tolerance, int option_b,
                          int option_c, int skip, ZY_MODL_compare_data_t *data);
int ZY_MODL_model_compare_2(zy_tag_t part1, zy_tag_t body1, const double matrix1[16], zy_tag_t part2,
                            zy_tag_t body2, const double matrix2[16], const ZY_MODL_compare_options_t *options,
                            ZY_MODL_compare_data_t *data);
/* As the second; *result is the caller's until ZY_MODL_free_compare_data_3. */
int ZY_MODL_model_compare_3(zy_tag_t part1, zy_tag_t body1, const double matrix1[16], zy_tag_t part2,
                            zy_tag_t body2, const double matrix2[16], const ZY_MODL_compare_options_t *options,
                            ZY_MODL_compare_result_t **result);
int ZY_MODL_free_compare_data_3(ZY_MODL_compare_result_t *result);

ZY_END_C

#endif
