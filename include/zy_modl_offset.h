/* Offset features: faces of one body moved along their outward normals by
 * one distance (an expression text), the rest of the body closed up around
 * them (neighbours extended or trimmed to meet the moved faces).  The
 * faces are held by a face collector, so the feature reads them again at
 * every update: single faces by their persistent names (a face that split
 * gives all its pieces; one that is gone fails the feature in the update
 * report) and the faces of features as the features stand.
 *
 * ZY_MODL_create_face_offset takes faces, features (all their faces) or
 * one face collector alone; ZY_MODL_create_feature_offset features only.
 * An empty list makes nothing and returns 0 with NULL_TAG.  Each runs
 * under an undo mark ("Create Offset Feature (Zyapi)", "Create Offset
 * Feature(Zyapi)") rolled back on failure and deleted in every case.
 * Codes: ZY_MODL_ERR_OFFSET_OBJECT for an object of another kind, a
 * collector beside other objects or holding other than face rules, or
 * faces that give no body or several; 671256 for a deleted object or one of
 * another part; 875365 when the faces cannot be offset: a distance not 0
 * but not above the modelling tolerance, a result that is no valid solid,
 * or one that changes the body more than the moved faces can (a face moved
 * out that lowers the volume or moved in that raises it, a body that
 * passes its own box on the side a face moves away from, a volume change
 * larger than the faces sweep), or an engine that fails, crashes or runs
 * past its time limit (it runs out of the program's process); nothing
 * changes.  1105004 for a null distance, 1105006 for a null feature
 * pointer. */
#ifndef ZY_MODL_OFFSET_H_INCLUDED
#define ZY_MODL_OFFSET_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_OFFSET_OBJECT 875033 /* an object an offset does not take */

int ZY_MODL_create_face_offset(char *distance, zy_list_p_t objects, zy_tag_t *feature);
int ZY_MODL_create_feature_offset(char *distance, zy_list_p_t features, zy_tag_t *feature);

#ifdef __cplusplus
}
#endif

#endif
