/* Drafting: comparing annotations with an earlier record of them, and
 * counting an annotation's drawn pieces.
 *
 * ZY_DRF_record_draft_objects records the computed shape (line and arc
 * pieces) and the texts of 1 to 4096 annotations (types 25 and 26) and
 * gives an opaque handle; ZY_DRF_are_draft_objects_const compares
 * annotations as they are now with the record: 0 when each was recorded
 * and is the same (coordinates within the tolerance, texts equal), 1175215
 * when one changed, is gone or was not recorded.  The handle is the
 * caller's until ZY_DRF_free_comp_data; it is only a number to the
 * interface (never read through), and a handle that was freed or never
 * given out is refused (3000003).  ZY_DRF_set_tolerance sets the length
 * tolerance of every comparison (0.001 until set; above 0, else 1175001).
 * Codes: a NULL record, array or output by its position; a count outside
 * 1..4096 1175025; an object that is no annotation 1175008.  Not at the
 * earliest level. */
#ifndef ZY_DRF_COMPARE_H
#define ZY_DRF_COMPARE_H

#include "zy_drf.h"

ZY_BEGIN_C

typedef struct ZY_DRF_draft_objects_s {
    int num_objects;
    zy_tag_t *objects;
} ZY_DRF_draft_objects_t, ZY_DRF_draft_objects_s;

typedef struct ZY_DRF_comp_data_s *ZY_DRF_comp_data_t;

int ZY_DRF_record_draft_objects(ZY_DRF_draft_objects_s *objects, ZY_DRF_comp_data_t *comp_data);
int ZY_DRF_set_tolerance(float tolerance);
int ZY_DRF_are_draft_objects_const(ZY_DRF_comp_data_t comp_data, ZY_DRF_draft_objects_s *objects);
int ZY_DRF_free_comp_data(ZY_DRF_comp_data_t comp_data);

/* The number of pieces of one kind of a drafting object or dimension:
 * kind 1 line records, 2 arc records, 3 text blocks, 4 arrows (another
 * kind counts 0).  0, or 1 for another object; no initialisation check. */
int zy_drf_count_drafting_blocks(zy_tag_t object, int block_kind, int *count);

/* Controlling expressions.  An annotation controlled by an expression (or
 * a scalar) is hidden (blanked) while the expression's value is 0 and shown
 * otherwise, as the expression changes at each update; the link is kept
 * with the annotation, undone and saved.  Codes: 1105004 an annotation tag
 * that is 0 or names no annotation, or one controlled by something other
 * than an expression; 1105005 for the add, a second tag that is neither 0
 * (which removes the link) nor an expression or scalar, and for the
 * inquiry a NULL output.  ZY_DRF_ask_controlling_exp clears its output
 * first (but for a 0 tag) and leaves it 0 for an annotation without one.
 * ZY_DRF_ask_objects_controlled_by_exp: 1105004 for anything but an
 * expression or scalar; a new array of the annotations of its part it
 * controls (ZY_free; NULL for none), in tag order. */
int ZY_DRF_add_controlling_exp(zy_tag_t annotation, zy_tag_t expression);
int ZY_DRF_ask_controlling_exp(zy_tag_t annotation, zy_tag_t *expression);
int ZY_DRF_remove_controlling_exp(zy_tag_t annotation);
int ZY_DRF_ask_objects_controlled_by_exp(zy_tag_t expression, int *num_objects, zy_tag_t **objects);

/* Adds a text block of kind text_kind (1 to 44) at `origin` (x, y in the
 * annotation's plane) to a drafting object or dimension, from
 * `*num_lines` lines each ending inside its 133 bytes, with the creation
 * settings of the host's current temporary annotation data (the general
 * text's font, width, colour and size, the horizontal justification).  No
 * initialisation check.  Codes: a NULL argument by its position; 1175008
 * an annotation tag 0 or of another kind; 2 another kind; 1175001 a count
 * below 0; 1175033 a line without its terminator; 1175034 lines beyond the
 * host's 300-word buffer (nothing added). */
int ZY_DRF_cre_text_block(zy_tag_t *annotation, int *text_kind, double origin[2], int *num_lines,
                          const char lines[][133]);

ZY_END_C

#endif
