/* Form features: bosses and holes placed on a planar face or a datum plane
 * of a solid of the work part.  Locations and directions are doubles, sizes
 * are expression texts (a number or any expression the part accepts).
 *
 * Sizes:
 *   boss:              diameter, height, taper angle (degrees; > 0 narrows
 *                      the boss towards its top); grows along dir
 *   simple hole:       diameter, depth, tip angle (degrees; 0 a flat floor)
 *   counterbored hole: diameter, depth, counterbore diameter, counterbore
 *                      depth, tip angle
 *   countersunk hole:  diameter, depth, countersink diameter, countersink
 *                      angle (degrees, included), tip angle
 * A hole runs from its location along dir into the material; with a
 * through face (thru not NULL_TAG) it runs to that face's plane whatever
 * depth and tip angle were given, and follows the face when it moves.
 *
 * Each returns 0 and the new feature, or a code with the part as before:
 * 875006 placement face not planar, 875008 / 875288 / 670077 a placement
 * face that names nothing, has no body or no face reference, 672178 a
 * datum plane with no body to combine with, 671255 sizes that make no
 * solid, or what the positioning routine returned. */
#ifndef ZY_MODL_FORM_H_INCLUDED
#define ZY_MODL_FORM_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

int ZY_MODL_create_boss(double location[3], double direction[3], char *diameter, char *height, char *taper_angle,
                        zy_tag_t face, zy_tag_t *feature);
int ZY_MODL_create_simple_hole(double location[3], double direction[3], char *diameter, char *depth,
                               char *tip_angle, zy_tag_t face, zy_tag_t thru_face, zy_tag_t *feature);
int ZY_MODL_create_c_bore_hole(double location[3], double direction[3], char *diameter, char *depth,
                               char *cbore_diameter, char *cbore_depth, char *tip_angle, zy_tag_t face,
                               zy_tag_t thru_face, zy_tag_t *feature);
int ZY_MODL_create_c_sunk_hole(double location[3], double direction[3], char *diameter, char *depth,
                               char *csink_diameter, char *csink_angle, char *tip_angle, zy_tag_t face,
                               zy_tag_t thru_face, zy_tag_t *feature);

#ifdef __cplusplus
}
#endif

#endif
