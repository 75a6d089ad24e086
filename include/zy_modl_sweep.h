/* Sweep services: the modelling distance tolerance and the trim record of
 * extrusions and revolutions. */
#ifndef ZY_MODL_SWEEP_H_INCLUDED
#define ZY_MODL_SWEEP_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_modl_sign.h"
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


/* Extrusions.  The profile (curves and edges, in any order and either way
 * round) must chain into one closed planar loop; it is moved from limits[0]
 * to limits[1] along `direction` (expression texts; the end above the
 * start), its walls drafted by `taper_angle` degrees (positive narrows the
 * section along the direction; a tapered extrusion runs normal to the
 * profile), and the prism is combined with the target by `sign` (none: a
 * body of its own).  `trim_data` may be NULL (no trim): its second object
 * array and count are cleared in the caller's record; trim kinds other
 * than 0 are refused (875165).  `offsets` may be NULL, or hold NULL or zero
 * texts (offset sweeps are refused with 671255).  `region_point` and the
 * two option flags are kept with the feature.  `features` receives a new
 * array (ZY_free) of the feature tags, `feature_count` its length. */
int ZY_MODL_create_extrusion(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                             char *taper_angle, char *limits[2], char *offsets[2], double region_point[3],
                             zy_logical_t option_flag_1, zy_logical_t option_flag_2, double direction[3],
                             ZY_FEATURE_SIGNS sign, zy_tag_t **features, int *feature_count);
/* The same, combined with `target_body` (ignored for sign none); not
 * initialised: 1105000. */
int ZY_MODL_create_extrusion1(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                              char *taper_angle, char *limits[2], char *offsets[2], double region_point[3],
                              zy_logical_t option_flag_1, zy_logical_t option_flag_2, double direction[3],
                              ZY_FEATURE_SIGNS sign, zy_tag_t target_body, zy_tag_t **features, int *feature_count);
/* ZY_MODL_create_extrusion of the objects of a list, with no trim and no
 * offsets; `features` receives a new list of the features (NULL when none
 * was made), released with ZY_MODL_delete_list. */
int ZY_MODL_create_extruded(zy_list_p_t objects, char *taper_angle, char *limits[2], double region_point[3],
                            double direction[3], ZY_FEATURE_SIGNS sign, zy_list_p_t *features);
int ZY_MODL_create_extruded1(zy_list_p_t objects, char *taper_angle, char *limits[2], double region_point[3],
                             double direction[3], ZY_FEATURE_SIGNS sign, zy_tag_t target_body,
                             zy_list_p_t *features);

#ifdef __cplusplus
}
#endif

#endif
