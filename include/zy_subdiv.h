/* Subdivided faces: faces of a body split along curves the host computes on
 * them.  One kind exists, the subdivision by isoclines (type
 * ZY_SUBDIV_TYPE_ISOCLINE): each face is split where its normal makes the
 * angle (an expression text, degrees, between 0 and 180) with the first
 * direction and, when the feature has one, with the second direction too.
 * The feature belongs to the body's history: the update rebuilds it when
 * the body, the angle or the directions change, and the pieces keep their
 * tags (they are named after the face they came from).
 *
 * Parameters pass as a pointer to a variable holding a pointer to the
 * record.  A record from ZY_SUBDIV_ask_parms comes from the host's
 * allocator (record, face array, angle text); ZY_SUBDIV_free releases it.
 * Faces that are no longer in the body are left out of the array there
 * (the array is sized for all of them; `num_faces` counts those kept).
 *
 * Create runs under an undo mark and leaves nothing behind when it fails.
 * Edit (which runs no update) refuses a record whose face count and face
 * array are not both given or both absent, and an angle text that does
 * not evaluate (1105005); a direction given replaces the feature's
 * (a smart direction lends its construction, a line, straight edge or
 * planar face its vector), after which both direction fields of the
 * caller's record are NULL_TAG.  A failing edit changes nothing. */
#ifndef ZY_SUBDIV_H_INCLUDED
#define ZY_SUBDIV_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_SUBDIV_TYPE_ISOCLINE 1

typedef struct ZY_SUBDIV_isocline_data_s {
    zy_tag_t body;         /* the body whose faces are subdivided */
    zy_tag_t *faces;       /* the faces */
    int num_faces;         /* length of `faces` */
    zy_tag_t direction_1;  /* a direction object */
    char *angle;           /* the angle as an expression text (degrees) */
    zy_tag_t direction_2;  /* a second direction object, or NULL_TAG */
} ZY_SUBDIV_isocline_data_t, *ZY_SUBDIV_isocline_data_p_t;

int ZY_SUBDIV_create(int type, void **parms, zy_tag_t *feature);
int ZY_SUBDIV_free(int type, void **parms);
int ZY_SUBDIV_ask_type(zy_tag_t feature, int *type);
int ZY_SUBDIV_ask_parms(zy_tag_t feature, int *type, void **parms);
int ZY_SUBDIV_edit(int type, void **parms, zy_tag_t feature);

#ifdef __cplusplus
}
#endif

#endif
