/* Reflection-line (HPAO, type 169 subtype 3) and surface-continuity (SCAO,
 * subtype 4) analysis objects.  The records are the host's own:
 *   ZY_HPAO_PARM_s: the faces analysed; the light direction (made a unit
 *   vector on create and edit; a zero or non-finite one refused); the
 *   number of reflection lines (1 to 1000) and the angle between them in
 *   degrees (above 0); whether the lines are shown.
 *   ZY_SCAO_PARM_s: five reals (the G0 distance, G1 angle in degrees and G2
 *   curvature tolerances, the display scale and a reserved real), then
 *   count_1 and count_2 (the faces of the two sets, after the record's
 *   first forty bytes; their sum must not be 0), the two face arrays, and
 *   the highest continuity checked (0 G0, 1 G1, 2 G2).
 * Arrays that init and ask put into a record are the caller's, released
 * with the family's free_parms. */
#ifndef ZY_HPAO_H
#define ZY_HPAO_H

#include <stdint.h>

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_HPAO_PARM_s {
    int num_faces;
    zy_tag_t *faces;
    double light[3];
    int num_lines;
    double spacing;
    uint8_t show_lines;
} ZY_HPAO_PARM_t, *ZY_HPAO_PARM_p_t;

typedef struct ZY_SCAO_PARM_s {
    double distance_tolerance;
    double angle_tolerance;
    double curvature_tolerance;
    double scale;
    double reserved;
    int count_1;
    int count_2;
    zy_tag_t *faces_1;
    zy_tag_t *faces_2;
    int continuity;
} ZY_SCAO_PARM_t, *ZY_SCAO_PARM_p_t;

int ZY_HPAO_init_parms(ZY_HPAO_PARM_p_t parms);
int ZY_HPAO_free_parms(ZY_HPAO_PARM_p_t parms);
int ZY_HPAO_create(ZY_HPAO_PARM_p_t parms, zy_tag_t *object);
int ZY_HPAO_ask_parms(zy_tag_t object, ZY_HPAO_PARM_p_t parms);
/* The object is read through its pointer (a null pointer: 1105005). */
int ZY_HPAO_edit(ZY_HPAO_PARM_p_t parms, zy_tag_t *object);
int ZY_SCAO_init_parms(ZY_SCAO_PARM_p_t parms);
int ZY_SCAO_free_parms(ZY_SCAO_PARM_p_t parms);
int ZY_SCAO_create(ZY_SCAO_PARM_p_t parms, zy_tag_t *object);
int ZY_SCAO_ask_parms(zy_tag_t object, ZY_SCAO_PARM_p_t parms);
int ZY_SCAO_edit(ZY_SCAO_PARM_p_t parms, zy_tag_t *object);

ZY_END_C

#endif
