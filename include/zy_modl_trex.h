/* Trim and extend of sheets.  Roles of the record (the host's):
 *   sets_1: each set names an edge of a sheet of one face, which is
 *     extended by value_1 (option_2 0: a distance; 1: a percentage of the
 *     face's width across the edge; 2: up to the first plane of sets_2),
 *     or the sheet body (or one of its faces) to be trimmed; the first
 *     set's object names the sheet the feature changes;
 *   sets_2: each set names a planar face or datum plane that trims the
 *     sheet: flag 0 removes the side its normal points to, 1 the other
 *     side (with option_2 2 the planes only bound the extensions);
 *   option_1: the extension's continuity (0 natural, 1 tangent,
 *     2 curvature, 3 position);
 *   option_3, parm_1 to parm_4, tolerance, value_2 and the first list's
 *     flags are kept with the feature and handed back.
 * The record's arrays and sets must come from ZY_allocate_memory (or the
 * inquiry) when ZY_MODL_TREX_free_trex_data is to release them.
 *
 * Current and previous levels. */
#ifndef ZY_MODL_TREX_H_INCLUDED
#define ZY_MODL_TREX_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_TREX_data_set_s {
    zy_tag_t object;
    double value_1;
    double value_2;
    int flag;
} ZY_MODL_TREX_data_set_t, *ZY_MODL_TREX_data_set_p_t;

typedef struct ZY_MODL_TREX_data_s {
    int num_sets_1;
    ZY_MODL_TREX_data_set_p_t *sets_1;
    int num_sets_2;
    ZY_MODL_TREX_data_set_p_t *sets_2;
    int option_1; /* 0 to 3 */
    int option_2; /* 0 to 2 */
    int option_3; /* 0 or 1 */
    int parm_1, parm_2, parm_3;
    double tolerance;
    int parm_4;
} ZY_MODL_TREX_data_t, *ZY_MODL_TREX_data_p_t;

int ZY_MODL_TREX_init_trex_data(ZY_MODL_TREX_data_p_t data);
int ZY_MODL_TREX_init_trex_data_set(ZY_MODL_TREX_data_set_p_t set);
int ZY_MODL_TREX_free_trex_data(ZY_MODL_TREX_data_p_t data);
int ZY_MODL_TREX_create_trex_feature(ZY_MODL_TREX_data_p_t data, zy_tag_t *feature);
int ZY_MODL_TREX_edit_trex_feature(ZY_MODL_TREX_data_p_t data, zy_tag_t feature);
int ZY_MODL_TREX_ask_trim_extend(zy_tag_t feature, ZY_MODL_TREX_data_p_t data);

#ifdef __cplusplus
}
#endif
#endif
