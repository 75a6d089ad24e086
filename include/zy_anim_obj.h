/* Animation objects: display objects of the work part that show a copy of
 * a B-surface face (or a faceted model's triangles) and change shape
 * without changing the face.  They are never saved, outside undo and do
 * not modify the part; closing the part takes them away.  The current and
 * previous levels only.  The codes 875450 and 875451 are the modelling
 * range's. */
#ifndef ZY_ANIM_OBJ_H
#define ZY_ANIM_OBJ_H

#include <stdbool.h>

#include "zy_modl_bsurf.h"
#include "zy_types.h"

ZY_BEGIN_C

/* An object showing a copy of the face's B-spline surface, with the face's
 * colour, shaded and analysis flags and normal direction.  *object is 0
 * first; 875450 for face 0 or a face whose surface is no B-spline. */
int ZY_ANIM_OBJ_surf_create(zy_tag_t face, zy_tag_t *object);
/* New pole positions (the record's poles, homogeneous, u fastest); the pole
 * counts must be the object's and each weight positive and every value
 * finite, else 875451, as for object 0 or a NULL record. */
int ZY_ANIM_OBJ_update_geometry(zy_tag_t object, const ZY_MODL_bsurface_t *surface);
/* Shows the faceted model's triangles in its place; object 0: 875451. */
int ZY_ANIM_OBJ_update_tri_mesh(zy_tag_t object, zy_tag_t mesh);
/* show false blanks, true unblanks; object 0: 875451. */
int ZY_ANIM_OBJ_set_display_state(zy_tag_t object, bool show);
/* Deletes the object and its copy of the surface; object 0: 875451. */
int ZY_ANIM_OBJ_delete(zy_tag_t object);

ZY_END_C

#endif
