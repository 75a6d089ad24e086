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

/* Pads, pockets, slots and grooves.  X directions are doubles[3]; `sizes`
 * is an array of three expression texts.
 *   rectangular pad:    sizes = length (along x_direction), width, height
 *                       (along direction); corner radius; taper angle
 *                       (degrees; > 0 narrows it towards its top)
 *   cylindrical pocket: diameter, depth, floor radius, taper angle (> 0
 *                       narrows it towards its floor)
 *   rectangular pocket: sizes = length, width, depth; corner radius, floor
 *                       radius, taper angle
 * Pads grow along direction, pockets run along it into the material, both
 * centred on the location.  Slots run along x_direction, centred on the
 * location, their section going along direction into the material:
 *   ball: diameter, depth (at least the radius), length
 *   rectangular: width, depth, length
 *   U: width, depth, corner radius, length
 *   dove-tail: width (at the top), depth, angle between floor and wall
 *              (degrees; < 90 widens the slot downwards), length
 *   T: neck width, neck depth, foot width (wider than the neck), foot depth,
 *      length
 * With both through faces (thru1, thru2) a slot runs between their planes
 * whatever length was given; an empty length asks for them (1105014,
 * 1105015, 1105016 for the ball and rectangular, the U and dove-tail, and
 * the T slot when one is missing).
 * Grooves ring the axis of their cylindrical, conical or spherical face,
 * centred where the location falls on the axis; their floor lies at the
 * groove diameter, cut into a shaft from outside or into a bore from inside:
 *   ball: groove diameter, ball diameter
 *   rectangular: groove diameter, width
 *   U: groove diameter, width, corner radius
 * 875007: the groove face is not cylindrical, conical or spherical.  The
 * pad and pockets, like the boss, leave the tag of a feature that a later
 * step (the positioning routine) removed; the slots, like the holes, give
 * NULL_TAG then. */
int ZY_MODL_create_rect_pad(double location[3], double direction[3], double x_direction[3], char *sizes[3],
                            char *corner_radius, char *taper_angle, zy_tag_t face, zy_tag_t *feature);
int ZY_MODL_create_cyl_pocket(double location[3], double direction[3], char *diameter, char *depth,
                              char *floor_radius, char *taper_angle, zy_tag_t face, zy_tag_t *feature);
int ZY_MODL_create_rect_pocket(double location[3], double direction[3], double x_direction[3], char *sizes[3],
                               char *corner_radius, char *floor_radius, char *taper_angle, zy_tag_t face,
                               zy_tag_t *feature);
int ZY_MODL_create_ball_slot(double location[3], double direction[3], double x_direction[3], char *diameter,
                             char *depth, char *length, zy_tag_t face, zy_tag_t thru1, zy_tag_t thru2,
                             zy_tag_t *feature);
int ZY_MODL_create_rect_slot(double location[3], double direction[3], double x_direction[3], char *width,
                             char *depth, char *length, zy_tag_t face, zy_tag_t thru1, zy_tag_t thru2,
                             zy_tag_t *feature);
int ZY_MODL_create_u_slot(double location[3], double direction[3], double x_direction[3], char *width, char *depth,
                          char *corner_radius, char *length, zy_tag_t face, zy_tag_t thru1, zy_tag_t thru2,
                          zy_tag_t *feature);
int ZY_MODL_create_dove_tail_slot(double location[3], double direction[3], double x_direction[3], char *width,
                                  char *depth, char *angle, char *length, zy_tag_t face, zy_tag_t thru1,
                                  zy_tag_t thru2, zy_tag_t *feature);
int ZY_MODL_create_t_slot(double location[3], double direction[3], double x_direction[3], char *neck_width,
                          char *neck_depth, char *foot_width, char *foot_depth, char *length, zy_tag_t face,
                          zy_tag_t thru1, zy_tag_t thru2, zy_tag_t *feature);
int ZY_MODL_create_ball_groove(double location[3], double direction[3], char *groove_diameter,
                               char *ball_diameter, zy_tag_t face, zy_tag_t *feature);
int ZY_MODL_create_rect_groove(double location[3], double direction[3], char *groove_diameter, char *width,
                               zy_tag_t face, zy_tag_t *feature);
int ZY_MODL_create_u_groove(double location[3], double direction[3], char *groove_diameter, char *width,
                            char *corner_radius, zy_tag_t face, zy_tag_t *feature);

#ifdef __cplusplus
}
#endif

#endif
