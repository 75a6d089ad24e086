/* Narrow dimensions and dimension edits.
 *
 * Narrow dimensions: a linear dimension (horizontal, vertical, parallel,
 * cylindrical, perpendicular) whose text stands off the middle of its
 * dimension line on a leader.  The data are the dimension's own settings
 * (docs/host/annot.md, slots 21 and 22, reals 44 and 45). */
#ifndef ZY_DRF_NARROW_H
#define ZY_DRF_NARROW_H

#include <stdbool.h>

#include "zy_drf.h"
#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_DRF_narrow_dimension_s {
    int display_type;     /* 0 not narrow, 1 to 4 (1175165) */
    int text_orientation; /* 0 or 1 (1175167) */
    double leader_angle;  /* degrees from the dimension line, t to 180 - t, t the
                           * length tolerance (1175166) */
    double narrow_value;  /* the leader's length (0: two text heights); finite (1175001) */
} ZY_DRF_narrow_dimension_t, ZY_DRF_narrow_dimension_s;

/* Whether the object is a narrow dimension (anything else: false).  No tag
 * check: always 0 but for a NULL output (1105005). */
int ZY_DRF_is_narrow_dimension(zy_tag_t dimension, bool *is_narrow);
/* 1175019 a null tag, not a dimension or not a linear one. */
int ZY_DRF_ask_narrow_dimension_data(zy_tag_t dimension, ZY_DRF_narrow_dimension_s *data);
/* Checks the dimension (1175019), then the fields in the record's order.
 * Display type 0 on a dimension that is not narrow changes nothing;
 * otherwise the data become the dimension's own settings, it is laid out
 * again with its first arrow where it was, and the update runs. */
int ZY_DRF_set_narrow_dimension_data(zy_tag_t dimension, ZY_DRF_narrow_dimension_s *data);

/* Re-attaches one association of a dimension (of one or two objects; not
 * ordinate ones) to the record's object, seen in its view (0: the
 * association's own): assoc_option 1 or 2 the association, 0 the one
 * whose point lies nearest point1 (then required).  The association keeps
 * its kind; an end point takes the end of the new object nearest point2
 * when point2 is given.  Runs under an unnamed undo mark: 1105000; 1175002
 * a NULL record; 1175005 its object 0; the dimension factories' codes for
 * an object that does not fit (nothing changed); 1175001 another option or
 * a non-finite point; a host failure rolls back (1175060 when that fails). */
int ZY_DRF_edit_dim_assoc(zy_tag_t dimension, double point1[], double point2[], int assoc_option,
                          ZY_DRF_object_s *new_object);

/* A folded radius in the older style: object1 the arc measured, object2
 * the offset centre's object (assoc_type 1 its end, modifier 1 or 2; 2 an
 * arc's centre; 3 a point along an arc, 0 to 100 %), the fold on the line
 * from the offset centre through fold_location, at fold_angle degrees.
 * `text` (NULL: the value) and the `num_lines` 133-byte lines are its
 * text.  *status (cleared first, as *dimension): 0 made; 732020
 * fold_location or origin NULL; 732022 object1 no arc; 732023 object2
 * gone or without a point; 732004 assoc_type outside 1 to 3; 732024 a bad
 * modifier; 732006 types 2 and 3 on what is no arc; 732019 a bad line
 * count or a line without its terminator; else a caught host code. */
void ZY_DRF_frdim(zy_tag_t object1, zy_tag_t object2, int assoc_type, int assoc_modifier, double fold_location[3],
                  double fold_angle, char *text, int num_lines, char lines[][133], double origin[3],
                  zy_tag_t *dimension, int *status);

ZY_END_C

#endif
