/* Direct face operations: features that change the faces of a finished
 * solid without editing the features that made them.  Each is a feature of
 * the history that follows the model: the update rebuilds it from its
 * faces (held by persistent name) and its value expression, and the faces
 * of the body that it does not change keep their tags.
 *
 * Face region (ZY_MODL_dfo_region_s): three lists of faces of one solid
 * body.  The region's faces are the seed faces grown across their edges up
 * to the faces of the second list when the second list is not empty (the
 * seed faces alone when it is), plus the faces of the third list.  Resize
 * face and replace face take two arrays: the faces (the seeds) and the
 * additional faces (the third list); their second list is empty.
 *
 * Operations:
 *   resize face    cylindrical, conical or spherical faces (all of one
 *                  type) take a new radius (a cone: at its reference
 *                  circle; it keeps its axis and half angle), their
 *                  neighbours extended or trimmed to meet them;
 *   replace face   the faces move onto the surface of the replacement face
 *                  (a face of the same body or of another): a plane
 *                  parallel to them, a cylinder on their axis or a sphere
 *                  about their centre (other surfaces: 875365, nothing
 *                  made); a NULL_TAG replacement sets the no-replacement
 *                  marker, and a feature without a replacement does not
 *                  build (875365); the replace flag is kept as given;
 *   offset region  the region's faces move along their outward normals by
 *                  the offset (negative: into the material), their
 *                  neighbours extended or trimmed to meet them.
 *
 * Texts (sizes, offsets) are expression texts of at most 255 characters; a
 * longer one is refused with its argument's code before anything changes.
 * Every create and edit runs under a temporary undo mark: a failure rolls
 * the model back, removes the mark, and a create's feature is NULL_TAG.
 * Codes: 875365 a region that cannot be processed, faces of different
 * types (resize) or faces that cannot be offset; 875366 a rejected
 * constraint; 875367 and 875368 further failures of the operations (see
 * docs/host/feat.md); 875004 an edit or inquiry of a feature of another
 * operation.  An edit changes the feature for the next update
 * (ZY_MODL_update); an argument left out (a count of 0, a NULL text or
 * region) keeps what the feature has.
 *
 * Inquiries return new blocks of the host allocator, each the caller's to
 * release with ZY_free: every face array (also for an empty list), every
 * text (a block of 256 characters) and every region record with its three
 * arrays. */
#ifndef ZY_MODL_DFO_H_INCLUDED
#define ZY_MODL_DFO_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_dfo_region_s {
    zy_tag_t *seed_faces;
    int num_seed_faces;
    zy_tag_t *second_faces;
    int num_second_faces;
    zy_tag_t *third_faces;
    int num_third_faces;
} ZY_MODL_dfo_region_s;

/* Resize face.  `size` is the new radius's expression text.  The inquiry's
 * two arrays and text are new blocks (ZY_free). */
int ZY_MODL_create_resize_face(zy_tag_t *faces, int num_faces, zy_tag_t *additional_faces,
                               int num_additional_faces, char *size, zy_tag_t *feature);
int ZY_MODL_edit_resize_face(zy_tag_t feature, zy_tag_t *faces, int num_faces, zy_tag_t *additional_faces,
                             int num_additional_faces, char *size);
int ZY_MODL_ask_resize_face(zy_tag_t feature, zy_tag_t **faces, int *num_faces, zy_tag_t **additional_faces,
                            int *num_additional_faces, char **size);

/* Replace face.  `replace_flag` is a one-byte flag kept as given; an edit
 * with a NULL_TAG replacement keeps the feature's replacement and sets the
 * no-replacement marker.  The inquiry's two arrays are new blocks
 * (ZY_free) and it writes one byte of the flag. */
int ZY_MODL_create_replace_face(zy_tag_t *faces, int num_faces, zy_tag_t *additional_faces,
                                int num_additional_faces, zy_tag_t replacement_face, char replace_flag,
                                zy_tag_t *feature);
int ZY_MODL_edit_replace_face(zy_tag_t feature, zy_tag_t *faces, int num_faces, zy_tag_t *additional_faces,
                              int num_additional_faces, zy_tag_t replacement_face, char replace_flag);
int ZY_MODL_ask_replace_face(zy_tag_t feature, zy_tag_t **faces, int *num_faces, zy_tag_t **additional_faces,
                             int *num_additional_faces, zy_tag_t *replacement_face, char *replace_flag);

/* Offset region.  `offset` is the distance's expression text.  An edit
 * with a region replaces all three lists (also by empty ones).  The
 * inquiry's region (with its three arrays) and text are new blocks
 * (ZY_free each array, then the record). */
int ZY_MODL_create_offset_region(ZY_MODL_dfo_region_s *region, char *offset, zy_tag_t *feature);
int ZY_MODL_edit_offset_region(zy_tag_t feature, ZY_MODL_dfo_region_s *region, char *offset);
int ZY_MODL_ask_offset_region(zy_tag_t feature, ZY_MODL_dfo_region_s **region, char **offset);

#ifdef __cplusplus
}
#endif

#endif
