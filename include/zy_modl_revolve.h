/* Revolutions and tubes: swept features of a profile turned about an axis
 * and of a round section along a path. */
#ifndef ZY_MODL_REVOLVE_H_INCLUDED
#define ZY_MODL_REVOLVE_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_modl_sign.h"
#include "zy_modl_sweep.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Revolutions.  The profile (curves and edges, in any order and either way
 * round, chaining end to end) is turned about the axis through `axis_point`
 * along `direction` from limits[0] to limits[1] degrees (expression texts;
 * the end above the start, at most 360 beyond it; angles measured from
 * where the profile lies, positive by the right-hand rule about the
 * direction).  A closed planar loop gives a solid combined with the target
 * by `sign` (none: a body of its own); an open profile gives a sheet, only
 * with sign none.  The profile must not cross the axis.  `trim_data` may
 * be NULL (no trim): its second object array and count are cleared in the
 * caller's record.  Trim kinds: 0 the limits; 1 from the start limit up
 * to the trim objects (the first they meet); 2 between the trim objects
 * (whatever the limits); 3 (through the trim objects) is refused (875165);
 * any other kind (4, a negative one) gives an untrimmed revolution, as 0
 * does (an extrusion refuses it).  `offsets` may be NULL, or hold NULL or zero texts
 * (offset sweeps are refused with 671255).  `region_point` and the option
 * flags are kept with the feature.  `features` receives a new array
 * (ZY_free) of the feature tags, `feature_count` its length. */
int ZY_MODL_create_revolution(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                              char *limits[2], char *offsets[2], double region_point[3],
                              zy_logical_t option_flag_1, zy_logical_t option_flag_2, double axis_point[3],
                              double direction[3], ZY_FEATURE_SIGNS sign, zy_tag_t **features,
                              int *feature_count);
/* The same, combined with `target_body` (ignored for sign none); not
 * initialised: 1105000. */
int ZY_MODL_create_revolution1(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                               char *limits[2], char *offsets[2], double region_point[3],
                               zy_logical_t option_flag_1, zy_logical_t option_flag_2, double axis_point[3],
                               double direction[3], ZY_FEATURE_SIGNS sign, zy_tag_t target_body,
                               zy_tag_t **features, int *feature_count);
/* A revolution about a datum axis, which the feature follows from then on
 * (every rebuild takes the axis's point and direction as they stand).  An
 * object that is no datum axis: 875083, before anything is made. */
int ZY_MODL_create_revolution_dir(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                  char *limits[2], char *offsets[2], double region_point[3],
                                  zy_logical_t option_flag_1, zy_logical_t option_flag_2, zy_tag_t datum_axis,
                                  ZY_FEATURE_SIGNS sign, zy_tag_t **features, int *feature_count);
/* ZY_MODL_create_revolution of the objects of a list about the axis through
 * `point` (also the region point), with no trim and no offsets;
 * `features` receives a new list (NULL when no feature was made), released
 * with ZY_MODL_delete_list. */
int ZY_MODL_create_revolved(zy_list_p_t objects, char *limits[2], double point[3], double direction[3],
                            ZY_FEATURE_SIGNS sign, zy_list_p_t *features);
int ZY_MODL_create_revolved1(zy_list_p_t objects, char *limits[2], double point[3], double direction[3],
                             ZY_FEATURE_SIGNS sign, zy_tag_t target_body, zy_list_p_t *features);

/* Tubes.  A round section swept along the path (curves and edges chaining
 * end to end, in any order): limits[0] is the outer diameter, limits[1] the
 * inner (expression texts; "0" gives a solid rod; the inner must be below
 * the outer, else 671255).  The trim record's kind is not read (its second
 * array and count are cleared).  Outputs as for the revolution. */
int ZY_MODL_create_trimmed_tube(zy_tag_t *path_objects, int path_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                char *limits[2], ZY_FEATURE_SIGNS sign, zy_tag_t **features, int *feature_count);
int ZY_MODL_create_trimmed_tube1(zy_tag_t *path_objects, int path_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                 char *limits[2], ZY_FEATURE_SIGNS sign, zy_tag_t target_body, zy_tag_t **features,
                                 int *feature_count);
int ZY_MODL_create_tube(zy_list_p_t path, char *limits[2], ZY_FEATURE_SIGNS sign, zy_list_p_t *features);
int ZY_MODL_create_tube1(zy_list_p_t path, char *limits[2], ZY_FEATURE_SIGNS sign, zy_tag_t target_body,
                         zy_list_p_t *features);

#ifdef __cplusplus
}
#endif

#endif
