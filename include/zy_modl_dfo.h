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
 *                  about their centre; or, for planar faces, any surface:
 *                  each face's material is extended along its normal past
 *                  the surface and cut away beyond it within the face's
 *                  column, its neighbours growing along the normal (a
 *                  surface that does not cross the column, or a face
 *                  that is not planar onto a surface not coaxial or
 *                  concentric with it: 875365, nothing made); a NULL_TAG
 *                  replacement sets the no-replacement marker, and a
 *                  feature without a replacement does not build (875365);
 *                  the replace flag is kept as given;
 *   offset region  the region's faces move along their outward normals by
 *                  the offset (negative: into the material), their
 *                  neighbours extended or trimmed to meet them; an offset
 *                  not 0 but not above the modelling tolerance, or a result
 *                  the faces' move cannot give (a move out that lowers the
 *                  volume, a move in that passes the solid's other side, a
 *                  neighbour grown back past its edges) is refused
 *                  (875368), and so is an engine that fails, crashes or
 *                  runs past its time limit (it runs out of the program's
 *                  process).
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
 *   face patterns  the region's volume (a boss's material, a pocket's or
 *                  hole's space: what lies between the body and the body
 *                  with the region's faces removed) copied: in a
 *                  rectangular array (count1 x count2 places, the
 *                  distances the spacings along the two directions), about
 *                  an axis (count places, the angle the spacing in
 *                  degrees) or mirrored in a plane (a datum plane or a
 *                  planar face); the copies go back in one boolean.  The
 *                  region's third list is not used (always empty);
 *   move region    the region's volume taken out and put back moved: type
 *                  0 from a point to a point, 1 a distance along a
 *                  direction, 2 an angle (degrees) about an axis through a
 *                  point (NULL_TAG: the axis's own point), 3 from an axis
 *                  onto an axis about a pivot point (NULL_TAG: the from
 *                  axis's own point); the moved faces keep their tags;
 *                  a translation that moves every face of the region
 *                  along its own normal (all facing one way) or slides it
 *                  along itself offsets those faces, the neighbours
 *                  outside the region extending to meet them;
 *   local scale    the region's volume scaled in place: type 0 uniformly
 *                  about the scale point (factor 1), 1 along the scale
 *                  axis through the point (factor 1) and across it (factor
 *                  2), 2 along the axes of the coordinate system (factors
 *                  1, 2, 3).
 * Directions and axes are smart directions or axes, datum axes or lines;
 * points are point objects.  Each is read at every update as it then
 * stands, so the feature follows it.
 *
 * Inquiries return new blocks of the host allocator, each the caller's to
 * release with ZY_free: every face array (also for an empty list), every
 * text (a block of 256 characters), every region record with its three
 * arrays and every motion record.  Counts, distances, angles and factors
 * are expression texts of at most 255 characters (the 256-character
 * fields of the motion records and the factor texts must hold their
 * terminator): a longer one is refused with its argument's code. */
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

/* Face patterns.  An edit or inquiry of a pattern of another kind gives
 * 875004; an edit's counts of 0, NULL_TAG references, NULL texts and a
 * NULL region keep what the feature has. */
int ZY_MODL_create_rectangular_pattern_face(ZY_MODL_dfo_region_s *region, zy_tag_t direction1, zy_tag_t direction2,
                                            int count1, int count2, char *distance1, char *distance2,
                                            zy_tag_t *feature);
int ZY_MODL_edit_rectangular_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s *region, zy_tag_t direction1,
                                          zy_tag_t direction2, int count1, int count2, char *distance1,
                                          char *distance2);
int ZY_MODL_ask_rectangular_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s **region, zy_tag_t *direction1,
                                         zy_tag_t *direction2, int *count1, int *count2, char **distance1,
                                         char **distance2);
int ZY_MODL_create_circular_pattern_face(ZY_MODL_dfo_region_s *region, zy_tag_t axis, int count, char *angle,
                                         zy_tag_t *feature);
int ZY_MODL_edit_circular_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s *region, zy_tag_t axis, int count,
                                       char *angle);
int ZY_MODL_ask_circular_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s **region, zy_tag_t *axis, int *count,
                                      char **angle);
int ZY_MODL_create_mirror_pattern_face(ZY_MODL_dfo_region_s *region, zy_tag_t plane, zy_tag_t *feature);
int ZY_MODL_edit_mirror_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s *region, zy_tag_t plane);
int ZY_MODL_ask_mirror_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s **region, zy_tag_t *plane);

/* Move region.  The motion record is the one of the motion type (a type
 * outside 0 to 3: 3190043).  An edit with a NULL motion keeps the
 * feature's motion (the type is then not read); with a motion of another
 * type it replaces it.  The inquiry's motion record is a new block of its
 * type (ZY_free). */
typedef struct ZY_MODL_move_point_to_point_s {
    zy_tag_t from_point;
    zy_tag_t to_point;
} ZY_MODL_move_point_to_point_s;
typedef struct ZY_MODL_move_distance_s {
    zy_tag_t direction;
    char distance[256];
} ZY_MODL_move_distance_s;
typedef struct ZY_MODL_move_angle_s {
    zy_tag_t axis;
    zy_tag_t point;
    char angle[256];
} ZY_MODL_move_angle_s;
typedef struct ZY_MODL_move_axis_to_axis_s {
    zy_tag_t from_axis;
    zy_tag_t to_axis;
    zy_tag_t pivot_point;
} ZY_MODL_move_axis_to_axis_s;
int ZY_MODL_create_move_region(int motion_type, ZY_MODL_dfo_region_s *region, void *motion, zy_tag_t *feature);
int ZY_MODL_edit_move_region(zy_tag_t feature, int motion_type, ZY_MODL_dfo_region_s *region, void *motion);
int ZY_MODL_ask_move_region(zy_tag_t feature, ZY_MODL_dfo_region_s **region, int *motion_type, void **motion);

/* Local scale.  `factors` holds three texts of 256 characters; the type
 * reads its first one, two or three (a type outside 0 to 2: 3190044).  An
 * edit sets the type, its texts and its objects as given (NULL_TAG
 * included).  The inquiry fills the caller's three texts (those the type
 * does not use empty) and gives NULL_TAG for the objects the type does
 * not use; a feature that is no local scale gives 875004. */
int ZY_MODL_create_local_scale(int scale_type, ZY_MODL_dfo_region_s *region, zy_tag_t scale_point,
                               zy_tag_t scale_axis, zy_tag_t scale_csys, char factors[3][256], zy_tag_t *feature);
int ZY_MODL_edit_local_scale(zy_tag_t feature, int scale_type, ZY_MODL_dfo_region_s *region, zy_tag_t scale_point,
                             zy_tag_t scale_axis, zy_tag_t scale_csys, char factors[3][256]);
int ZY_MODL_ask_local_scale(zy_tag_t feature, int *scale_type, ZY_MODL_dfo_region_s **region, zy_tag_t *scale_point,
                            zy_tag_t *scale_axis, zy_tag_t *scale_csys, char factors[3][256]);

/* Face constraint: the region moved by the rigid motion that makes its
 * from face (a face of the region) meet the constraint towards the to
 * object.  Types: 0 coplanar (a planar face onto a plane: a planar face or
 * a datum plane), 1 offset (the same at `value`, a distance along the
 * plane's normal: a face's outward normal, a datum plane's Z), 2 parallel,
 * 3 perpendicular, 6 angle (`value` degrees) between the from face's
 * direction and the to object's (a plane's normal, the axis of a datum
 * axis, smart direction or axis, line, cylindrical or conical face; a
 * plane and a line are parallel when the normal is square to the line),
 * 4 coaxial (a cylindrical or conical face onto an axis), 5 tangent (a
 * planar face onto a cylindrical face whose axis lies along it or a
 * spherical face, or a cylindrical or spherical face onto a plane, moved
 * along the plane's normal and kept on its side).  A turn is the least one
 * about the line through the pivot square to both directions: the pivot
 * is `point` when given, else the centre of the from face's box on its
 * plane or axis; directions already parallel that must part cannot be
 * met (875366).  A region whose faces the motion moves along their own
 * normals (a top face lifted, with its sides sliding along themselves) is
 * offset, its neighbours extended or trimmed to meet it; any other region
 * moves as its volume, as a move region does.  `value` is an expression
 * text of at most 255 characters ("" for none; offset and angle need one).
 * Codes: 875366 a constraint the type cannot take (a from face outside the
 * region's body or of the wrong surface, a to object or point of the
 * wrong kind, a missing value, a type outside 0 to 6) or cannot meet;
 * 875365 a region that cannot be processed.  An edit rebuilds the region
 * and the constraint from its arguments (both required).  The inquiry
 * gives a new region record (with its three arrays) and a new constraint
 * record, each the caller's (ZY_free). */
typedef struct ZY_MODL_dfo_constraint_s {
    int constraint_type;
    zy_tag_t from_face;
    zy_tag_t to_object;
    zy_tag_t point;
    char value[256];
} ZY_MODL_dfo_constraint_s;
int ZY_MODL_create_face_constraint(ZY_MODL_dfo_region_s *region, ZY_MODL_dfo_constraint_s *constraint,
                                   zy_tag_t *feature);
int ZY_MODL_edit_face_constraint(zy_tag_t feature, ZY_MODL_dfo_region_s *region,
                                 ZY_MODL_dfo_constraint_s *constraint);
int ZY_MODL_ask_face_constraint(zy_tag_t feature, ZY_MODL_dfo_region_s **region,
                                ZY_MODL_dfo_constraint_s **constraint);

/* Reblend face: blend faces (faces an edge blend made) rebuilt at a new
 * radius (an expression text of at most 255 characters): each blend
 * removed, which gives its sharp edge back, and the edge blended again;
 * the blend faces keep their tags.  Sets of faces, each with a flag byte
 * kept as given.  Codes: 875360 no record; 875027 a tag that is no
 * feature, 875033 a feature that is no reblend (edit, ask); 875361 faces
 * that are no live blend faces of one body, a radius that does not
 * evaluate or a blend the kernel cannot make; a malformed record (counts
 * and arrays that disagree, a radius field without its terminator) its
 * argument's code.  A failure leaves the model as it was.  The inquiry
 * fills the caller's record (defaults "0.25" and no sets when it fails;
 * a radius formula edited since to more than 255 characters fails it
 * with 875361, since the field cannot hold it);
 * its set array and each set's faces are new blocks (ZY_free). */
typedef struct ZY_MODL_reblend_face_set_s {
    char flag;
    int num_faces;
    zy_tag_t *faces;
} ZY_MODL_reblend_face_set_s;
typedef struct ZY_MODL_reblend_face_s {
    int num_sets;
    char radius[256];
    ZY_MODL_reblend_face_set_s *sets;
} ZY_MODL_reblend_face_s;
int ZY_MODL_create_reblend_face(ZY_MODL_reblend_face_s *record, zy_tag_t *feature);
int ZY_MODL_edit_reblend_face(zy_tag_t feature, ZY_MODL_reblend_face_s *record);
int ZY_MODL_ask_reblend_face(zy_tag_t feature, ZY_MODL_reblend_face_s *record);

#ifdef __cplusplus
}
#endif

#endif
