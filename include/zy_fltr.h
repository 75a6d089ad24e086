/* Zones and filters of an assembly.
 *
 * A zone is an object of a part: a box (two corners and an orientation of
 * nine values whose rows are the box's axes; the box holds the points whose
 * coordinates along those axes lie between the corners') or a plane (a
 * point and a normal; the zone is the normal's side), with a name of at
 * most 30 characters.  Lengths are in the units of the zone's part.  Part
 * occurrences are tested against zones by the box of the bodies of their
 * part as placed in the assembly.
 *
 * A filter is an object of a part: a name and a text in the host's filter
 * language, for example
 *     name = "BOLT*" and not (layer = 5 or attr "MAKER" = "ACME")
 * (tests name, type, subtype, layer, color, part, attr; and, or, not,
 * parentheses; "*" and "?" in names and values).
 *
 * Results: 0, 1105000 before initialisation, 1415011 no part, 1415012 no
 * filter, 1415013 no zone, 1415014 automatic zone names clash with
 * existing ones, 1415015 no name (or one over 30 characters), 1415016 no
 * object, 1415017 the filter text does not compile; the argument codes for
 * other bad arguments (a null pointer, a non-finite value, a zero normal,
 * a division count below 1).  Boolean outputs and flags are one byte.
 * Name buffers hold 31 characters, text buffers 133.  Arrays of new zones
 * are the caller's, freed with ZY_free. */
#ifndef ZY_FLTR_H
#define ZY_FLTR_H

#include "zy_types.h"

ZY_BEGIN_C

int ZY_FLTR_create_box_zone(zy_tag_t part, const char *name, const double corner1[3], const double corner2[3],
                            const double orientation[9], zy_tag_t *zone);
int ZY_FLTR_create_plane_zone(zy_tag_t part, const char *name, const double point[3], const double normal[3],
                              zy_tag_t *zone);
/* name: a buffer of 31 characters, or NULL. */
int ZY_FLTR_ask_box_zone(zy_tag_t zone, char *name, double corner1[3], double corner2[3], double orientation[9]);
int ZY_FLTR_ask_plane_zone(zy_tag_t zone, char *name, double point[3], double normal[3]);
int ZY_FLTR_edit_box_zone(zy_tag_t zone, const char *name, const double corner1[3], const double corner2[3],
                          const double orientation[9]);
int ZY_FLTR_edit_plane_zone(zy_tag_t zone, const char *name, const double point[3], const double normal[3]);
/* divisions: three counts (along x, y and z), each at least 1; the box
 * (the two corners, or with use_own_box the box of the part's assembly) is
 * cut into equal cells named prefix_i_j_k (1-based). */
int ZY_FLTR_auto_create_box_zones(zy_tag_t part, const char *prefix, const int divisions[3], uint8_t use_own_box,
                                  const double corner1[3], const double corner2[3], zy_tag_t **zones, int *count);
/* count planes of normal +Z, the first through the point, each next one
 * spacing further along Z; with use_own_plane the work coordinate system's
 * XY plane and its copies along its Z axis, spread evenly over the
 * assembly's extent; named prefix_k (1-based). */
int ZY_FLTR_auto_create_plane_zones(zy_tag_t part, const char *prefix, int count, uint8_t use_own_plane,
                                    double spacing, const double point[3], zy_tag_t **zones, int *zone_count);
int ZY_FLTR_is_obj_intsct_zone(double distance, zy_tag_t zone, zy_tag_t object, uint8_t *result);
int ZY_FLTR_is_obj_inside_box_zone(double distance, zy_tag_t zone, zy_tag_t object, uint8_t *result);
int ZY_FLTR_is_obj_above_plane_zone(zy_tag_t zone, zy_tag_t object, uint8_t *result);
int ZY_FLTR_create_filter(zy_tag_t part, const char *name, const char *text, zy_tag_t *filter);
int ZY_FLTR_edit_filter(zy_tag_t filter, const char *name, const char *text);
/* name: 31 characters; text: 133. */
int ZY_FLTR_ask_filter(zy_tag_t filter, char *name, char *text);
int ZY_FLTR_evaluate_filter(zy_tag_t object, zy_tag_t filter, uint8_t *result);
int ZY_FLTR_ask_box_of_assy(zy_tag_t part_occ, double corner1[3], double corner2[3], double orientation[9]);
int ZY_FLTR_object_has_box(zy_tag_t object, uint8_t *result);
/* Reloads the components of the part whose files changed on disk since
 * they were loaded: 0, or -1 when a reload failed. */
int ZY_FLTR_update_structure(zy_tag_t part);

ZY_END_C

#endif
