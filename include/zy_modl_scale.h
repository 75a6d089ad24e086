/* Scale and rough offset features: bodies scaled by one, two or three
 * factors, and faces or bodies offset roughly, their curved faces
 * approximated by B-spline surfaces.  Both are features of the history: the
 * update rebuilds them when their factors, texts or inputs change.
 *
 * Scale kinds and reference objects (each may be 0):
 *   0  uniform by factor 1 about the first object (a point; 0 the absolute
 *      origin);
 *   1  by factor 1 along an axis and factor 2 across it; the axis passes
 *      through the first object (a point; 0 the absolute origin) along the
 *      second (a line or datum axis; 0 the absolute Z axis);
 *   2  by factors 1, 2 and 3 along the X, Y and Z axes of the third object
 *      (a coordinate system; 0 the absolute one), about its origin.
 * A kind reads only its own objects and factors.  Factors are expression
 * texts of at most 255 characters in slots of 256; a longer text (no
 * terminator within its slot) is refused with its argument's code.  A
 * factor must come out above 0.
 *
 * Rough offset: `text_1` the offset distance along the outward normals;
 * `text_2` the stepover of the approximation grid (kept and given back;
 * this host's approximation needs none); `text_3` the approximation
 * tolerance (above 0).  `option_1` 1 offsets to the other side; options 2
 * to 4 are kept and given back.  `csys` 0 makes a coordinate system at the
 * work coordinate system.  Entities are faces (offset one by one into
 * sheets) and bodies (a solid offset whole, a sheet face by face); the
 * result is one new body.
 *
 * Create and edit run under an undo mark ("Create Scale", "Edit Scale",
 * "Create Rough Offset", "Edit Rough Offset") and roll back when they
 * fail; a host failure returns its code. */
#ifndef ZY_MODL_SCALE_H_INCLUDED
#define ZY_MODL_SCALE_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_SCALE_UNIFORM   0
#define ZY_MODL_SCALE_AXISYMMETRIC 1
#define ZY_MODL_SCALE_GENERAL   2

/* Scale features, one per body; `features` receives a new array (ZY_free)
 * of as many tags as bodies, or NULL on failure or for no body. */
int ZY_MODL_create_scale(int kind, zy_tag_t *bodies, int num_bodies, zy_tag_t point, zy_tag_t axis,
                         zy_tag_t csys, char factors[3][256], zy_tag_t **features);
/* A scale feature given a new kind, reference objects and factors; the
 * next update rebuilds it. */
int ZY_MODL_edit_scale(int kind, zy_tag_t feature, zy_tag_t point, zy_tag_t axis, zy_tag_t csys,
                       char factors[3][256]);
/* 0 and the scale's data (slots the kind does not read empty, objects it
 * does not read 0), or 1 when the feature is no scale feature. */
int ZY_MODL_ask_scale(zy_tag_t feature, int *kind, zy_tag_t *point, zy_tag_t *axis, zy_tag_t *csys,
                      char factors[3][256]);

/* The older scale exports: one body, no reference objects, kind 0 (one
 * factor) or 2 (three factors along the absolute axes); the feature is
 * written to `feature`.  Both report their use as retiring. */
int ZY_MODL_create_uniform_scale(zy_tag_t body, zy_tag_t unused, char *factor, zy_tag_t *feature);
int ZY_MODL_create_non_uni_scale(zy_tag_t body, zy_tag_t unused, char *factors[3], zy_tag_t *feature);

typedef struct ZY_MODL_rough_offset_data_s {
    zy_tag_t *entities;
    int num_entities;
    zy_tag_t csys;
    char text_1[256];
    char text_2[256];
    char text_3[256];
    int option_1;
    int option_2;
    int option_3;
    int option_4;
} ZY_MODL_rough_offset_data_t, *ZY_MODL_rough_offset_data_p_t;

int ZY_MODL_create_rough_offset(ZY_MODL_rough_offset_data_p_t data, zy_tag_t *feature);
int ZY_MODL_edit_rough_offset(zy_tag_t feature, ZY_MODL_rough_offset_data_p_t data);
/* 0 and the record (`entities` a new array for
 * ZY_MODL_free_rough_offset_data), or 1 when the feature is no rough offset
 * (the record untouched). */
int ZY_MODL_ask_rough_offset(zy_tag_t feature, ZY_MODL_rough_offset_data_p_t data);
/* Frees the entity array of a record the inquiry filled (nothing for a
 * null record or array). */
void ZY_MODL_free_rough_offset_data(ZY_MODL_rough_offset_data_p_t data);

#ifdef __cplusplus
}
#endif

#endif
