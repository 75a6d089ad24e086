/* Refit faces and reparameterised sheets.
 *
 * A refit face feature rebuilds a face on a B-spline surface that
 * approximates its surface within `value_a`, of degrees at most `count_a`
 * (u) and `count_c` (v) and at most `count_b` (u) and `count_d` (v)
 * segments, with continuity `option_a` (0 C0, 1 C1, 2 C2), inside the
 * face's old wires.  `option_b`, the flags, `percent`, `value_c` and the
 * object set are kept with the feature and handed back.
 *
 * ZY_MODL_create_reparam_sheet: input mode not 0: a sheet on the geometry
 * of one B-spline face (args 4 and 5: a count and a pointer to the face's
 * tag), its knots mapped to [0, 1]; mode 0: a sheet of the Coons patch of
 * the two sets' outer curves (the first and last curve of each set; the
 * inner curves are not used).  The flag, the integer, the direction, the
 * faces and the four values are checked and kept by the host; the out
 * integer is 0.
 *
 * All levels. */
#ifndef ZY_MODL_REFIT_H_INCLUDED
#define ZY_MODL_REFIT_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_refit_face_objects_s {
    int num_objects;
    zy_tag_t *objects;
    int kind;     /* 0 to 4 */
    double value; /* not negative */
} ZY_MODL_refit_face_objects_t, *ZY_MODL_refit_face_objects_p_t;

typedef struct ZY_MODL_refit_face_data_s {
    zy_tag_t face;
    ZY_MODL_refit_face_objects_p_t objects; /* or NULL */
    int option_a;                           /* 0 to 2 */
    int option_b;                           /* 0 to 3 */
    int count_a;                            /* 1 to 24 */
    int count_b;                            /* 1 to 500 */
    int count_c;                            /* 1 to 24 */
    int count_d;                            /* 1 to 500 */
    int flag_a, flag_b, flag_c, flag_d;     /* 0 to 3 */
    double value_a;                         /* > 0 */
    double percent;                         /* 0 to 100 */
    double value_c;                         /* 0 to 100 */
} ZY_MODL_refit_face_data_t, *ZY_MODL_refit_face_data_p_t;

int ZY_MODL_create_refit_face_feature(ZY_MODL_refit_face_data_p_t data, zy_tag_t *feature);
int ZY_MODL_edit_refit_face_feature(ZY_MODL_refit_face_data_p_t data, zy_tag_t feature);
int ZY_MODL_ask_refit_face_feature_data(zy_tag_t feature, ZY_MODL_refit_face_data_p_t data);
void ZY_MODL_free_refit_face_feature_data(ZY_MODL_refit_face_data_p_t data);
int ZY_MODL_create_reparam_sheet(int flag, int mode, int option, int num_curves_1, zy_tag_t *curves_1,
                                 int num_curves_2, zy_tag_t *curves_2, double direction[3], int num_faces,
                                 zy_tag_t *faces, double values[4], zy_tag_t *sheet, int *result);

#ifdef __cplusplus
}
#endif
#endif
