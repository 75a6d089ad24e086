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

/* The trim option of a trimmed extrusion, kept with the feature: 0 for
 * untrimmed extrusions, 1 by default for trimmed ones. */
typedef enum ZY_MODL_SWEEP_TRIM_OPTS_e {
    ZY_MODL_SWEEP_TRIM_NONE = 0,
    ZY_MODL_SWEEP_TRIM_TO_BOUNDS = 1
} ZY_MODL_SWEEP_TRIM_OPTS;

/* The modelling distance tolerance (part units). */
void ZY_MODL_ask_distance_tolerance(double *tolerance);
/* Frees both object arrays (ZY_free) where not NULL and sets them to NULL;
 * the counts are left.  A NULL record is refused with 1105004. */
int ZY_MODL_SWEEP_free_trim_data(ZY_MODL_SWEEP_trim_data_p_t trim_data);


/* Extrusions.  The profile's curves and edges (in any order and either way
 * round) chain into outlines: closed planar outlines in one plane give a
 * solid (an outline inside another is a hole in it, one inside a hole a
 * solid of its own), open outlines a sheet (sign none only: a signed open
 * profile is refused with 875136).  It is moved from limits[0] to
 * limits[1] along `direction` (expression texts; the end above the
 * start), its walls drafted by `taper_angle` degrees (positive narrows the
 * section along the direction, refused with 875136 when that closes the
 * section before the end; a tapered extrusion runs normal to the profile
 * and has no trim), and the result is combined with the target by `sign`
 * (none: a body of its own).
 *
 * `trim_data` may be NULL (no trim); its second object array and count
 * are cleared in the caller's record.  Trim kinds: 0 the limits; 1 from
 * the start limit up to the trim objects (faces and bodies; the first they
 * meet, whatever the end limit); 2 between the trim objects (whatever the
 * limits); 3 from the start limit through the trim objects (none given:
 * through the target body) and past them; other kinds 875165.  Trim
 * objects that do not cut the sweep across: 875136.  `offsets` may be
 * NULL or hold NULL texts (0): two offsets that differ give a thin wall
 * between the profile offset by each (outward of a closed outline; to the
 * left of an open one's run seen along the direction, which makes it a
 * solid).  `region_point` and the two option flags are kept with the
 * feature.  `features` receives a new array (ZY_free) of the feature
 * tags, `feature_count` its length. */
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

/* ZY_MODL_create_extrusion with the caller's trim option for trim kinds 1
 * and 2 (0 for the others). */
int ZY_MODL_create_extrude_trim_opts(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                     ZY_MODL_SWEEP_TRIM_OPTS trim_option, char *taper_angle, char *limits[2],
                                     char *offsets[2], double region_point[3], zy_logical_t option_flag_1,
                                     zy_logical_t option_flag_2, double direction[3], ZY_FEATURE_SIGNS sign,
                                     zy_tag_t **features, int *feature_count);
int ZY_MODL_create_extrude_trim_opts1(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                      ZY_MODL_SWEEP_TRIM_OPTS trim_option, char *taper_angle, char *limits[2],
                                      char *offsets[2], double region_point[3], zy_logical_t option_flag_1,
                                      zy_logical_t option_flag_2, double direction[3], ZY_FEATURE_SIGNS sign,
                                      zy_tag_t target_body, zy_tag_t **features, int *feature_count);
/* One extrusion per outline of the profile (the chains its objects make,
 * ordered by their first object), the features in outline order.  A
 * profile that cannot be sorted (an object that is no curve or edge)
 * returns the sort's code with nothing made; any failure leaves the part
 * as it was, `features` NULL and `feature_count` 0. */
int ZY_MODL_create_extrusion2(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                              char *taper_angle, char *limits[2], char *offsets[2], double region_point[3],
                              zy_logical_t option_flag_1, zy_logical_t option_flag_2, double direction[3],
                              ZY_FEATURE_SIGNS sign, zy_tag_t **features, int *feature_count);
/* The profile swept along the path (its curves and edges chained into one
 * run); offsets as for ZY_MODL_create_extrusion; the trim record's objects
 * are not read. */
int ZY_MODL_create_extrusion_path(zy_tag_t *objects, int object_count, zy_tag_t *path_objects, int path_count,
                                  ZY_MODL_SWEEP_trim_data_p_t trim_data, char *offsets[2], double region_point[3],
                                  zy_logical_t option_flag_1, zy_logical_t option_flag_2, ZY_FEATURE_SIGNS sign,
                                  zy_tag_t **features, int *feature_count);
int ZY_MODL_create_extrusion_path1(zy_tag_t *objects, int object_count, zy_tag_t *path_objects, int path_count,
                                   ZY_MODL_SWEEP_trim_data_p_t trim_data, char *offsets[2], double region_point[3],
                                   zy_logical_t option_flag_1, zy_logical_t option_flag_2, ZY_FEATURE_SIGNS sign,
                                   zy_tag_t target_body, zy_tag_t **features, int *feature_count);
/* ZY_MODL_create_extrude_trim_opts along a datum axis, which the feature
 * then follows when the axis changes.  A tag that is no datum axis:
 * 875083 with nothing made; not exactly one feature: 1070013. */
int ZY_MODL_create_extrusion_dir(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                 ZY_MODL_SWEEP_TRIM_OPTS trim_option, char *taper_angle, char *limits[2],
                                 char *offsets[2], double region_point[3], zy_logical_t option_flag_1,
                                 zy_logical_t option_flag_2, zy_tag_t datum_axis, ZY_FEATURE_SIGNS sign,
                                 zy_tag_t **features, int *feature_count);
/* ZY_MODL_create_extrude_trim_opts along the normal of `sketch` (reversed
 * with `reverse_direction`).  An object that is no curve: 875083; curves
 * not in one plane: 670105; no profile curve in the sketch: 875084; not
 * exactly one feature: 1070013. */
int ZY_MODL_create_extrusion_default(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                     ZY_MODL_SWEEP_TRIM_OPTS trim_option, char *taper_angle, char *limits[2],
                                     char *offsets[2], double region_point[3], zy_logical_t option_flag_1,
                                     zy_logical_t option_flag_2, zy_tag_t sketch, zy_logical_t reverse_direction,
                                     ZY_FEATURE_SIGNS sign, zy_tag_t **features, int *feature_count);
int ZY_MODL_create_extrusion_default1(zy_tag_t *objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                      ZY_MODL_SWEEP_TRIM_OPTS trim_option, char *taper_angle, char *limits[2],
                                      char *offsets[2], double region_point[3], zy_logical_t option_flag_1,
                                      zy_logical_t option_flag_2, zy_tag_t sketch, zy_logical_t reverse_direction,
                                      ZY_FEATURE_SIGNS sign, zy_tag_t target_body, zy_tag_t **features,
                                      int *feature_count);
/* ZY_MODL_create_extrusion2 of the objects of a list; the output list is
 * NULL after a failure. */
int ZY_MODL_create_extruded2(zy_list_p_t objects, char *taper_angle, char *limits[2], double region_point[3],
                             double direction[3], ZY_FEATURE_SIGNS sign, zy_list_p_t *features);
/* ZY_MODL_create_extrusion_path of the objects of two lists; `unused` is
 * not read. */
int ZY_MODL_create_extruded_path(zy_list_p_t profile, zy_list_p_t path, double region_point[3], double unused[3],
                                 ZY_FEATURE_SIGNS sign, zy_list_p_t *features);
int ZY_MODL_create_extruded_path1(zy_list_p_t profile, zy_list_p_t path, double region_point[3], double unused[3],
                                  ZY_FEATURE_SIGNS sign, zy_tag_t target_body, zy_list_p_t *features);

#ifdef __cplusplus
}
#endif

#endif
