/* Spherical corners: a sheet, the spherical triangle of radius `radius`
 * (an expression text) tangent to three sheets, its corners the points of
 * contact and its edges great-circle arcs.  The corner lies on the side
 * of each sheet that its first face's normal points to (`reverse[i]` 1:
 * the other side).  The three body fields, at the record's end, take the
 * sheets' body tags; after create and edit they hold the tags of the
 * sheets' body references (the features that make the sheets), and the
 * inquiry gives body tags again.  `options` are kept.
 *
 * Current and previous levels. */
#ifndef ZY_MODL_CORNER_H_INCLUDED
#define ZY_MODL_CORNER_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_spherical_corner_s {
    char radius[256];
    int reverse[3];
    int options[2];
    zy_tag_t bodies[3];
} ZY_MODL_spherical_corner_t, *ZY_MODL_spherical_corner_p_t;

int ZY_MODL_init_spherical_corner_data(ZY_MODL_spherical_corner_p_t data);
int ZY_MODL_create_spherical_corner(ZY_MODL_spherical_corner_p_t data, zy_tag_t *feature);
int ZY_MODL_edit_spherical_corner(zy_tag_t feature, ZY_MODL_spherical_corner_p_t data);
int ZY_MODL_ask_spherical_corner(zy_tag_t feature, ZY_MODL_spherical_corner_p_t data);

#ifdef __cplusplus
}
#endif
#endif
