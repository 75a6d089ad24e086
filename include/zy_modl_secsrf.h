/* Section surfaces: sheets swept through sections (conics and circular
 * arcs) set across a spine, their shape from control curve strings, a rho
 * (conic shape factor), a radius and an angle that may follow laws along
 * the spine, and tangent faces.  A section surface is a feature of the
 * history: the update rebuilds it when its curves, faces or expressions
 * change.
 *
 * Section types (curve strings in order; laws and faces besides them):
 *   1  start, apex, end                      parabola (rho 0.5)
 *   2  start, start slope, end, end slope    parabola; apex where the end
 *                                            tangents meet
 *   3  start, apex, end, shoulder            conic through the shoulder
 *   4  start, start slope, end, end slope, shoulder
 *   5  start, apex, end                      rho law
 *   6  start, start slope, end, end slope    rho law
 *   7  start, end                            straight line
 *   8  start, apex, end                      circular weight (exact circle
 *                                            when the legs are equal)
 *   9  start, end + start and end faces      parabola tangent to the faces
 *  10  start, end + start and end faces      rho law
 *  11  start, shoulder, end                  parabola through the shoulder
 *  12  start, interior, end                  circular arc through the three
 *  13  start, end, shoulder + start and end faces
 *  14  start, end + radius law               circular arc of the radius
 *                                            (sense -1: centre on the
 *                                            other side)
 *  15  as 3, form_option always 1
 *  16  as 13, form_option always 1
 *  17  start + start face + radius and angle laws: arc leaving the face
 *      tangentially, of the radius, over the angle (degrees; sense -1 the
 *      other way along the face)
 *  20  start (may be null) + radius law: full circle about the spine,
 *      starting towards the start curve
 * 18 and 19 are no types.  A slope string gives the end tangent towards
 * its point; a tangent face gives the direction across the spine in its
 * tangent plane.  At each station of the spine (its length from 0 to 1),
 * every control string gives its point at the same fraction of its length.
 * rho is rho/(1 - rho) as the apex weight: 0.0001 to 0.9999 for
 * form_option 0, to 0.75 for 1.
 *
 * Laws (`law_type`): 0 none, 1 constant `value`, 2 linear and 3 cubic from
 * `start_value` to `end_value` (values taken from `start_exp` and
 * `end_exp` when those are expressions), 4 (rho only) the host's default
 * rho 0.5, 5 `general_law` (a ZY_MODL_parm of zy_modl_law.h: a value text,
 * or a law).
 *
 * Validation statuses of a string (codes 875223 to 875229 for the spine,
 * curve strings 875217 to 875222): 1 an object that is no curve or edge,
 * 2 a string whose curves do not chain into one, 4 an empty string, 5 a
 * list without its arrays, 7 an object given twice; 3 and 6 are not given
 * by this host. */
#ifndef ZY_MODL_SECSRF_H_INCLUDED
#define ZY_MODL_SECSRF_H_INCLUDED

#include "zy_modl_law.h"
#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_secsrf_law_s {
    int law_type;
    double value;
    zy_tag_t start_exp;
    zy_tag_t end_exp;
    double start_value;
    double end_value;
    ZY_MODL_parm *general_law;
} ZY_MODL_secsrf_law_t, *ZY_MODL_secsrf_law_p_t;

typedef struct ZY_MODL_secsrf_data_s {
    int type;
    int form_option;
    ZY_MODL_secsrf_law_t rho;
    double tolerance;
    zy_tag_t start_face;
    zy_tag_t end_face;
    string_list *curves[6];
    string_list *spine;
    ZY_MODL_secsrf_law_t radius;
    ZY_MODL_secsrf_law_t angle;
    int sense;
} ZY_MODL_secsrf_data_t, *ZY_MODL_secsrf_data_p_t;

/* Defaults: type 0, form_option -1 (set it), the modelling distance
 * tolerance, no faces, no strings, sense 0, every law none (general_law
 * left as it is).  Needs no initialisation; a null record gives its argument code. */
int ZY_MODL_init_section_surface(ZY_MODL_secsrf_data_t *data);
/* Checks the record (the first failure decides) and creates the feature
 * under an undo mark; a failure leaves the part as it was.  875215 for a
 * host failure while building. */
int ZY_MODL_create_section_surface(ZY_MODL_secsrf_data_t *data, zy_tag_t *feature);
/* Checks the record and rewrites every parameter of a section surface
 * (1105005 for another tag); the next update rebuilds it. */
int ZY_MODL_edit_section_surface(ZY_MODL_secsrf_data_t *data, zy_tag_t feature);
/* Fills the record (1105004 for a tag that is no section surface).  The
 * strings are new string_list headers (ZY_MODL_free_string_list, then
 * ZY_free); a general_law is a new ZY_MODL_parm (ZY_MODL__free_law_parm,
 * then ZY_free). */
int ZY_MODL_ask_section_surface(zy_tag_t feature, ZY_MODL_secsrf_data_t *data);

#ifdef __cplusplus
}
#endif

#endif
