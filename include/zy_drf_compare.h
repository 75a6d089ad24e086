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

ZY_END_C

#endif
