/* Expert thickening of sheet bodies: each sheet becomes a solid between
 * its offsets by -second and first along its face normals (thickness
 * first + second; the options' `reverse` swaps the sides), a feature of
 * the history for each sheet, which keeps the sheet.  The third double is
 * the tolerance (its magnitude above 1e-7).  When the thickening fails the
 * result record lists the faces that do not thicken by themselves, each
 * with its code and the faces that share an edge with it (an array
 * allocated for the caller; release the record with
 * ZY_MODL_thicken_return_free).
 *
 * All levels. */
#ifndef ZY_MODL_THICKEN_H_INCLUDED
#define ZY_MODL_THICKEN_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_thicken_opts_s {
    int reverse;     /* 1: the first offset goes against the normals */
    int reserved[3]; /* 0 */
} ZY_MODL_thicken_opts_t, *ZY_MODL_thicken_opts_p_t;

typedef struct ZY_MODL_thicken_failure_s {
    zy_tag_t face;         /* a face that does not thicken */
    int code;              /* why */
    zy_tag_t *neighbours;  /* the faces that share an edge with it (caller's) */
    int num_neighbours;
} ZY_MODL_thicken_failure_t;

typedef struct ZY_MODL_thicken_return_s {
    int num_failures;
    ZY_MODL_thicken_failure_t *failures; /* caller's */
} ZY_MODL_thicken_return_t, *ZY_MODL_thicken_return_p_t;

/* features: room for 1 + num_bodies tags, one feature per sheet;
 * num_results and results: the solids (results allocated for the caller,
 * release with ZY_free).  options and failures may be NULL. */
int ZY_MODL_thicken_sheet_expert(zy_tag_t sheet, int num_bodies, zy_tag_t *bodies, double first, double second,
                                 double tolerance, ZY_MODL_thicken_opts_p_t options, zy_tag_t *features,
                                 int *num_results, zy_tag_t **results, ZY_MODL_thicken_return_p_t failures);
/* Frees each entry's array and the entry array; 0. */
int ZY_MODL_thicken_return_free(ZY_MODL_thicken_return_p_t failures);

#ifdef __cplusplus
}
#endif
#endif
