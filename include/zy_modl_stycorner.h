/* Styled corners: one face filling the corner where three blended sheets
 * meet.
 *
 * The corner is bounded by the three corner objects, edges that chain end
 * to end into one closed loop (each an edge of a built body, three
 * distinct edges).  Side k (0 to 2) is the edge corner_objects[k], met by
 * the corner in the order of sides[k].mode: 0 and 1 tangent (G1), 2 in
 * position only (the fill cannot carry a round strip's curvature into the
 * corner, so no mode asks for it).  The face it is met
 * against is the first of `faces` that holds the edge; an edge that lies
 * on none of them is met in position only.  The corner keeps within the
 * two tolerances (distance; angle in degrees) along its sides, else the
 * feature is refused with the builder's code and nothing is made.  The
 * faces are read through a face collector of single faces, and the
 * feature keeps them, and its edges, by their names: it follows them at
 * each update.  corner_option 0 makes the corner a sheet of its own;
 * 1 to 4 trim and attach it: the corner is sewn to the sheets of its
 * edges, one sheet body that takes those sheets in (while the corner is
 * built they are no bodies of their own; suppressed, they are back).
 * value1, value2, side_options, int_option1, int_option2, the sides'
 * values, sides[3] and the positions are kept with the feature and given
 * back: the corner is built between the edges' ends.
 *
 * ZY_MODL_init_stycorner_data: the defaults (the part's distance and
 * angle tolerances, modes 0 1 0 0, side values 1 1 0.5 0.5, options 1 and
 * 2, positions 0.5); 1 for a null record.
 *
 * ZY_MODL_create_stycorner: 1 a null record or feature pointer (*feature
 * is set to 0 first), 875179 a record that breaks a rule (three distinct
 * corner edges, at least one face and no zero face, value1 and value2
 * within 0 to 1, side options 0 to 3, corner option 0 to 4, modes 0 to 2,
 * tolerances at least 1e-10), 1 faces that are no faces; otherwise the
 * builder's code with nothing made.
 *
 * ZY_MODL_ask_stycorner_data: 1 a null record or a zero tag, a tag that
 * names no feature; 875233 a feature that is no styled corner.  `faces`
 * is a new array, the caller's (ZY_free); `flag` is 0.  Edges and faces of
 * sheets that a trimmed and attached corner took in come back as the tags
 * of their names, which answer again once the corner is suppressed.
 *
 * ZY_MODL_edit_stycorner: 1 a null record or zero tag, a feature that is
 * no styled corner, a record without faces; 875179 as the creation.  The
 * edit of a trimmed and attached corner suppresses it first (its sheets
 * back) and unsuppresses it after, which updates the model: the corner is
 * left in the model, unsuppressed (one the user had suppressed stays
 * suppressed); other edits take effect at the next update
 * (ZY_MODL_update).  A failure leaves the model as it was.
 *
 * Positions outside 1e-10 to 0.9999999999 are stored as 0.5 (and those
 * not given as 0.5).  Host exceptions are caught at each export's edge
 * and their code returned.  Current and previous levels; no
 * initialisation check. */
#ifndef ZY_MODL_STYCORNER_H_INCLUDED
#define ZY_MODL_STYCORNER_H_INCLUDED

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_MODL_ERR_STYCORNER_RECORD 875179 /* a record that breaks a rule */

typedef struct ZY_MODL_stycorner_side_s {
    int mode;
    double values[4];
} ZY_MODL_stycorner_side_t;

typedef struct ZY_MODL_stycorner_data_s {
    zy_tag_t corner_objects[3];
    int num_faces;
    zy_tag_t *faces; /* num_faces faces; from the inquiry: the caller's (ZY_free) */
    double value1;
    double value2;
    int positions_given;
    int side_options[4];
    int corner_option;
    double distance_tolerance;
    double angle_tolerance;
    unsigned char flag;
    ZY_MODL_stycorner_side_t sides[4];
    int int_option1;
    int int_option2;
    double positions[4];
} ZY_MODL_stycorner_data_t, *ZY_MODL_stycorner_data_p_t;

int ZY_MODL_init_stycorner_data(ZY_MODL_stycorner_data_p_t data);
int ZY_MODL_create_stycorner(ZY_MODL_stycorner_data_p_t data, zy_tag_t *feature);
int ZY_MODL_ask_stycorner_data(zy_tag_t feature, ZY_MODL_stycorner_data_p_t data);
int ZY_MODL_edit_stycorner(ZY_MODL_stycorner_data_p_t data, zy_tag_t feature);

ZY_END_C

#endif
