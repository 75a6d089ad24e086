/* Face blends: a round between two walls (each a set of faces, bodies, or
 * one face collector) with a radius that is constant, follows laws or is
 * taken from objects, made as a feature or as the blend faces alone (a
 * sheet body), read back, and the values of its three radius laws.
 *
 * The engine rounds the edges the two walls share, with the constant
 * radius or law 1 along each edge; walls that share no edge are refused
 * (875361).  Flags, the auxiliary object, trim options and limits are kept
 * and read back as given. */
#ifndef ZY_MODL_FACE_BLEND_H_INCLUDED
#define ZY_MODL_FACE_BLEND_H_INCLUDED

#include "zy_modl_law.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The blend (presets are those of ZY_MODL_init_face_blend_data).
 *   radius_type 0 constant `radius`; 1 law 1; 2 objects1; 3 laws 3, 1, 2;
 *   4 laws 1, 2; 5 and 6 law 1; 7 objects1, objects2, law 1; 8 objects1,
 *   objects2, laws 1, 2.
 *   trim_option 0 to 7.
 * The preset `radius` and `tolerance` texts are the library's: `radius` a
 * constant, `tolerance` one buffer that each preset rewrites.  Texts an
 * inquiry hands back stay valid until the next inquiry; its arrays (walls,
 * objects, `laws` and the records it points to) are new blocks for ZY_free
 * (ZY_MODL__free_law_parm for each law record first).
 * ZY_MODL_create_blend_faces reads `law_objects` (three law objects: its
 * radius types 1, 3 and 4; law objects are handles, not tags) where
 * ZY_MODL_create_face_blend reads `objects2`, and nothing after it. */
typedef struct ZY_MODL_face_blend_s {
    zy_tag_t *wall1_faces;
    int num_wall1_faces;
    char flag1;
    zy_tag_t *wall2_faces;
    int num_wall2_faces;
    char flag2;
    char flag3;
    int aux_count;
    zy_tag_t aux_object;
    zy_tag_t *objects1;
    int num_objects1;
    char flag4;
    char flag5;
    char *tolerance;
    int trim_option;
    int radius_type;
    char *radius;
    zy_tag_t *objects2;
    ZY_MODL_law_object_p_t *law_objects; /* ZY_MODL_create_blend_faces only */
    int num_objects2;
    ZY_MODL_parm **laws; /* three: law 1, law 2, law 3 */
    char flag6;
} ZY_MODL_face_blend_t, *ZY_MODL_face_blend_p_t;

typedef struct ZY_MODL_face_blend_limits_s {
    char limit1_given;
    double limit1[6];
    char limit2_given;
    double limit2[6];
    char limit3_given;
    double limit3[3];
} ZY_MODL_face_blend_limits_t, *ZY_MODL_face_blend_limits_p_t;

void ZY_MODL_init_face_blend_data(ZY_MODL_face_blend_t *data);
/* A face blend feature, or (limits given with a trim option that takes
 * them) the blend faces alone: a sheet body, `num_blend_faces` its faces
 * and `faces` (a new array of `num_faces`) those faces, `feature` 0. */
int ZY_MODL_create_face_blend(ZY_MODL_face_blend_t *data, ZY_MODL_face_blend_limits_t *limits, zy_tag_t *feature,
                              int *num_blend_faces, int *reserved, int *num_faces, zy_tag_t **faces);
/* Always a feature; the four further outputs are set to 0. */
int ZY_MODL_create_blend_faces(ZY_MODL_face_blend_t *data, ZY_MODL_face_blend_limits_t *limits, zy_tag_t *feature,
                               int *reserved1, int *reserved2, int *reserved3, int *reserved4);
int ZY_MODL_ask_blend_face_data(zy_tag_t feature, ZY_MODL_face_blend_t *data, ZY_MODL_face_blend_limits_t *limits);
/* The same; a wall given by one face collector comes back as it. */
int ZY_MODL_ask_blend_face_data1(zy_tag_t feature, ZY_MODL_face_blend_t *data, ZY_MODL_face_blend_limits_t *limits);

/* The values of law 1 (law_radii), law 2 (range1) and law 3 (range2): a
 * constant law has one value.  671128 when the blend has no such law or a
 * count does not match. */
int ZY_MODL_ask_face_blend_law_radii(zy_tag_t feature, double **values, int *count);
int ZY_MODL_ask_face_blend_law_range1_radii(zy_tag_t feature, double **values, int *count);
int ZY_MODL_ask_face_blend_law_range2_radii(zy_tag_t feature, double **values, int *count);
int ZY_MODL_set_face_blend_law_radii(zy_tag_t feature, double *values, int count);
int ZY_MODL_set_face_blend_law_range1_radii(zy_tag_t feature, double *values, int count);
int ZY_MODL_set_face_blend_law_range2_radii(zy_tag_t feature, double *values, int count);

#ifdef __cplusplus
}
#endif

#endif
