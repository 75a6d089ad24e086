/* Features made from faces and points: extracted faces, divided faces and
 * point sets.
 *
 * ZY_MODL_extract_face: a new sheet body from a face; `object` receives the
 * sheet body.  Modes: 0 a sheet that follows the face (a feature of its
 * own reading the face by persistent name: an edit of the face's body
 * changes it at the next update); 1 the face as it is now, without history
 * (a stored shape); 2 as 0 with the face's surface made a B-spline.  A mode
 * outside 0 to 2 gives 1105005.  Under an undo mark without a label: after
 * a failure the creation is rolled back to the mark, which stays (as the
 * host leaves it), and `object` is NULL_TAG.
 *
 * ZY_MODL_create_subdiv_face: the face divided by the curves, each
 * projected onto it along its normals; the pieces keep the face's name
 * with the bounds that made them, and the division follows edits of the
 * face's body and a curve replaced by ZY_MODL_edit_subdiv_face (a curve
 * moved in place is read again when the division is next rebuilt).  The fourth and fifth arguments are not
 * read (the projection is always along the normals).  875005 for no curve
 * array (or a count below 1, or curves none of which land on the face),
 * 875288 for a face that is no face of a body, 875033 for an object that
 * is no curve.  Under the undo mark "Subdivide Face (Zyapi)", rolled back
 * on a failure.  ZY_MODL_ask_subdiv_face_parms and ZY_MODL_edit_subdiv_face
 * read and edit it.
 *
 * ZY_MODL_create_points_feature: a point set of points of the work part
 * (each once); its points are what ZY_MODL_ask_points_parms gives back.
 * 671256 for what is no point of the work part or a point twice; 1105004
 * a negative count, 1105005 no array for a count above 0.  Under the undo
 * mark "Create Datum_Points", rolled back on a failure; `feature` is
 * written only on success. */
#ifndef ZY_MODL_FACE_FEAT_H_INCLUDED
#define ZY_MODL_FACE_FEAT_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

int ZY_MODL_extract_face(zy_tag_t face, int mode, zy_tag_t *object);
int ZY_MODL_create_subdiv_face(zy_tag_t *curves, int num_curves, zy_tag_t face, int projection_type,
                               double projection_dir[3], zy_tag_t *feature);
int ZY_MODL_create_points_feature(int num_points, zy_tag_t *points, zy_tag_t *feature);

#ifdef __cplusplus
}
#endif

#endif
