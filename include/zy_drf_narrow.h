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
    double narrow_value;  /* the leader's length (0: two text heights); 0 to 10000 (1175001) */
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

/* Adds text lines (each ending inside its 133 bytes) to an annotation as
 * a new text block of kind text_kind (18 to 29, or 44; else 2), placed
 * against the text that the host's text parameter words describe
 * (ZY_DRF_text_parameter_words of them, read whole; docs/host/annot.md
 * "Added text blocks"): placement 1 above, 2 after, 3 below, 4 before it
 * (else 3); alignment 1 to 3 along that side (else 5); offset_flag 1 moves
 * text above or below further off by the text's height.  `reserved` is not
 * read.  Codes: the value checks first (2, 3, 5), a NULL argument by its
 * position, 1175001 a line count below 0, 1175033 a line without its
 * terminator, 1175034 lines beyond the host's 300-word buffer, 1175091 no
 * annotation; a failure leaves the annotation as it was. */
#define ZY_DRF_text_parameter_words 11
int ZY_DRF_add_to_dimension(zy_tag_t *annotation, void *reserved, int *text_parameters, int *text_kind,
                            int *placement, int *alignment, int *offset_flag, int *num_lines, char lines[][133]);

/* Converts every ordinate margin of the part that an ordinate dimension
 * measures to into an offset cylindrical centerline through the ends of the
 * margin's line, in that dimension's view, with the margin's layer,
 * colour, font, width, blank state, groups, name and attributes; each
 * dimension then measures to the centerline, and the margin is deleted.
 * A margin no dimension measures to stays.  No initialisation check: the
 * part cycle's codes; 1175078 no margin in the part.  While a drawing is
 * shown the model is shown for the run and the drawing again after it, on
 * every path.  Runs under an unnamed undo mark: a failure converts nothing. */
int ZY_DRF_margin_to_cline(zy_tag_t part);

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
