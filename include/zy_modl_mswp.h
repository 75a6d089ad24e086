/* Multi-sweep extrusions: several section strings extruded along one
 * direction in one extrusion feature.
 *
 * The record (the caller's): `num_sections` sections (at most
 * ZY_MODL_MSWP_MAX_SECTIONS), section i the next `section_sizes[i]` tags of
 * `objects` (curves or edges; the sections together are the extrusion's
 * profile, chained into closed outlines whatever section holds each object,
 * an outline inside another a hole in it), all of them at most
 * ZY_MODL_MSWP_MAX_OBJECTS; the direction; the start and end limits and the
 * taper angle (degrees) as value texts (numbers or expressions); the
 * boolean sign (ZY_FEATURE_SIGNS) and its target body (0: the part's
 * latest body).  ZY_MODL_mswp_init_extrude_data fills the defaults: no
 * section, along +Z from "0" to "10", taper "0", no boolean.
 *
 * Create: one feature, in a new array (ZY_free) of one tag; a failure
 * leaves the count 0 and the array NULL and nothing in the part.  Edit:
 * the feature takes the sections, direction, limits and taper (its sign
 * and target stay) and the model is updated under the undo mark "Edit
 * Extrude", rolled back on failure.  Ask: the record is first reset to the
 * defaults; 1 for a feature that is no extrusion (the record keeps the
 * defaults); the sections come back as the profile's outlines.
 *
 * Codes: 875179 for a record whose counts are out of range or whose texts
 * are not terminated within ZY_MODL_MSWP_TEXT; 671379 for no section or an
 * empty one; the sweep builder's codes (a profile that does not close, an
 * end not beyond the start); 1105004 and on for null arguments.  No trace
 * hooks and no initialisation check.
 *
 * All levels (the earliest level's create builds from the defaults and then
 * edits to the record inside the undo mark "Create Extrude"). */
#ifndef ZY_MODL_MSWP_H_INCLUDED
#define ZY_MODL_MSWP_H_INCLUDED

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_MODL_MSWP_MAX_SECTIONS 16
#define ZY_MODL_MSWP_MAX_OBJECTS 256
#define ZY_MODL_MSWP_TEXT 133

typedef struct ZY_MODL_mswp_extrude_s {
    int num_sections;
    int section_sizes[ZY_MODL_MSWP_MAX_SECTIONS];
    zy_tag_t objects[ZY_MODL_MSWP_MAX_OBJECTS];
    double direction[3];
    char start[ZY_MODL_MSWP_TEXT];
    char end[ZY_MODL_MSWP_TEXT];
    char taper[ZY_MODL_MSWP_TEXT];
    int sign;
    zy_tag_t target;
} ZY_MODL_mswp_extrude_t, *ZY_MODL_mswp_extrude_p_t;

int ZY_MODL_mswp_init_extrude_data(ZY_MODL_mswp_extrude_p_t data);
int ZY_MODL_mswp_create_extrude(ZY_MODL_mswp_extrude_p_t data, int *num_features, zy_tag_t **features);
int ZY_MODL_mswp_edit_extrude(zy_tag_t feature, ZY_MODL_mswp_extrude_p_t data);
int ZY_MODL_mswp_ask_extrude(zy_tag_t feature, ZY_MODL_mswp_extrude_p_t data);

ZY_END_C

#endif
