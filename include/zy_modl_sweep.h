/* Sweep services: the modelling distance tolerance and the trim record of
 * extrusions and revolutions. */
#ifndef ZY_MODL_SWEEP_H_INCLUDED
#define ZY_MODL_SWEEP_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The trim record of a sweep: the objects that bound it, the trim kind,
 * and a second object array.  Records that an inquiry fills are the
 * caller's: ZY_MODL_SWEEP_free_trim_data releases their arrays. */
typedef struct ZY_MODL_SWEEP_trim_data_s {
    zy_tag_t *trim_objects;
    int num_trim_objects;
    int trim_type;
    zy_tag_t *second_objects;
    int num_second_objects;
} ZY_MODL_SWEEP_trim_data_t, *ZY_MODL_SWEEP_trim_data_p_t;

/* The modelling distance tolerance (part units). */
void ZY_MODL_ask_distance_tolerance(double *tolerance);
/* Frees both object arrays (ZY_free) where not NULL and sets them to NULL;
 * the counts are left.  A NULL record is refused with 1105004. */
int ZY_MODL_SWEEP_free_trim_data(ZY_MODL_SWEEP_trim_data_p_t trim_data);

#ifdef __cplusplus
}
#endif

#endif
