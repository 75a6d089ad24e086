/* The defining data of extruded and revolved features, and the direction
 * in which their offset acts. */
#ifndef ZY_MODL_SWEEP_INQUIRY_H_INCLUDED
#define ZY_MODL_SWEEP_INQUIRY_H_INCLUDED

#include <stdbool.h>

#include "zy_modl_sweep.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* An extruded feature's data.  `objects` receives a new array (ZY_free) of
 * the profile's objects as they stand (an edge by its name in its body;
 * NULL_TAG for one that is gone), `object_count` its length; `trim_data` a
 * new trim record (ZY_MODL_SWEEP_free_trim_data, then ZY_free) for a
 * trimmed extrusion, else NULL; `taper_angle`, `limits` and `offsets` new
 * copies (ZY_free each) of the expression texts (a named expression by its
 * name, "0.0" where there is none); the region point and whether one was
 * given; `solid` whether the sweep makes a solid (its profile closes); the
 * unit direction.  875008 for a tag that names no object, 875004 for an
 * object that is no extrusion; not initialised 1105000. */
int ZY_MODL_ask_extrusion(zy_tag_t feature, int *object_count, zy_tag_t **objects,
                          ZY_MODL_SWEEP_trim_data_p_t *trim_data, char **taper_angle, char *limits[2],
                          char *offsets[2], double region_point[3], bool *region_given, bool *solid,
                          double direction[3]);
/* A revolved feature's data, as above without the taper; the direction is
 * the unit direction of the axis it turns about (a datum axis's as it
 * stands, for one that follows it).  875004 for an object that is no
 * revolution. */
int ZY_MODL_ask_revolution(zy_tag_t feature, int *object_count, zy_tag_t **objects,
                           ZY_MODL_SWEEP_trim_data_p_t *trim_data, char *limits[2], char *offsets[2],
                           double region_point[3], bool *region_given, bool *solid, double direction[3]);
/* The direction in which the offset of an extruded or revolved feature
 * acts, at the middle of its first profile curve (`point`): the curve's
 * tangent there (a line's at its start) crossed with the sweep direction
 * (a revolution's axis), reversed when the first curve runs against the
 * profile's chain (its start, not its end, meets the second curve).
 * 875008 for a tag that names no object, 670357 for an object that is
 * neither an extrusion nor a revolution; not initialised 1105000. */
int ZY_MODL_ask_extrude_offset_dir(zy_tag_t feature, double point[3], double direction[3]);

#ifdef __cplusplus
}
#endif

#endif
