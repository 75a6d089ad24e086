/* Modelling: linked exteriors, the outside faces of bodies kept as linked
 * regions. */
#ifndef ZY_MODL_LINKED_EXT_H
#define ZY_MODL_LINKED_EXT_H

#include <stdbool.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_NO_EXTERIOR_REGIONS 671223 /* the faces make no region */
#define ZY_MODL_ERR_LINKED_PART_NOT_LOADED 1875005
#define ZY_MODL_ERR_BODY_NOT_VALID 1875006     /* a body made after the feature */

/* Bodies (an entry may be 0) with their companions (the occurrence that
 * places each body, 0 for the body where it is), and exterior faces with
 * the index of each one's body.  Filled by the caller for create and edit;
 * by the inquiry with arrays that are the caller's (ZY_free each). */
typedef struct ZY_MODL_linked_ext_s {
    int num_bodies;
    zy_tag_t *bodies;
    zy_tag_t *body_companions;
    int num_faces;
    zy_tag_t *faces;
    int *face_body_index;
    int groups_wanted;
    bool mass_props_wanted;
    bool region_option_1;
    bool region_option_2;
} ZY_MODL_linked_ext_t, *ZY_MODL_linked_ext_p_t;

/* The exterior faces seen along the directions by a depth buffer of cells of
 * `resolution` (method 0: the directions; 1: also their opposites; 2: also
 * the six axis directions; 3: also the eight diagonals).  `num_faces`,
 * `faces` and `face_body_index` are in/out: lists of an earlier call (arrays
 * this interface handed out) are kept and grown; otherwise they are set
 * afresh.  The arrays are the caller's (ZY_free). */
int ZY_MODL_identify_exterior_using_hl(int num_bodies, zy_tag_t *bodies, zy_tag_t *body_companions,
                                       int num_directions, double directions[][3], double resolution, int method,
                                       int *num_faces, zy_tag_t **faces, int **face_body_index);
/* The same by rays from outside: method 0 a grid at `resolution` along the
 * axes, 1 also the diagonals, 2 rays aimed at `point` from all round. */
int ZY_MODL_identify_exterior_using_rays(int num_bodies, zy_tag_t *bodies, zy_tag_t *body_companions,
                                         double point[3], double resolution, int method, int *num_faces,
                                         zy_tag_t **faces, int **face_body_index);
int ZY_MODL_create_linked_exterior(ZY_MODL_linked_ext_p_t data, zy_tag_t *feature);
/* The feature's data, groups and regions (arrays the caller's), and its
 * regions' mass properties as thin shells of density 1 (47 values, as
 * ZY_MODL_ask_mass_props_3d gives them) when it asks for them. */
int ZY_MODL_ask_linked_exterior(zy_tag_t feature, ZY_MODL_linked_ext_p_t data, int *num_groups, zy_tag_t **groups,
                                int *num_regions, zy_tag_t **regions, double mass_props[47]);
/* New bodies and faces (no bodies: the stored faces extracted again). */
int ZY_MODL_edit_linked_exterior(zy_tag_t feature, ZY_MODL_linked_ext_p_t data);

#ifdef __cplusplus
}
#endif

#endif
