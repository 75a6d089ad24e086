/* Dimension sets: one object (a dimension of subtype 22, a chain, or 23, a
 * baseline) that stands for a row of horizontal or vertical dimensions.
 * In a chain each member runs from the previous object to the next
 * (objects i - 1 and i); in a baseline every member runs from the first
 * object to one of the others (0 and i): n objects give n - 1 members,
 * each an ordinary horizontal or vertical dimension that follows its own
 * objects.  Every member's text sits midway between its two points along
 * the row; a chain's members share the dimension line through `origin`; a
 * baseline's first member passes through `origin` and each next one lies
 * the set's offset further from the objects (default 10 part units).  A
 * member deleted leaves its set (a set left with none goes too); a set
 * deleted leaves its members.
 *
 * Creation: 1105000 not initialised, 1175031 origin NULL, 1175025 fewer
 * than three objects or more than 1025 (1024 members), 1175002 objects
 * NULL, 1105007 dimension_set NULL; a record the factory refuses gives its code
 * (1175008 ... as the dimension factories) and nothing is left made. */
#ifndef ZY_DRF_DIMENSION_SET_H
#define ZY_DRF_DIMENSION_SET_H

#include "zy_drf.h"
#include "zy_types.h"

ZY_BEGIN_C

int ZY_DRF_create_horizontal_chain_dimension(ZY_DRF_object_s *objects, int num_objects, double origin[3],
                                             zy_tag_t *dimension_set);
int ZY_DRF_create_vertical_chain_dimension(ZY_DRF_object_s *objects, int num_objects, double origin[3],
                                           zy_tag_t *dimension_set);
int ZY_DRF_create_horizontal_baseline_dimension(ZY_DRF_object_s *objects, int num_objects, double origin[3],
                                                zy_tag_t *dimension_set);
int ZY_DRF_create_vertical_baseline_dimension(ZY_DRF_object_s *objects, int num_objects, double origin[3],
                                              zy_tag_t *dimension_set);
/* The offset of the set of `dimension` (the set or a member): 1105004 for
 * anything else; 1105005 a NULL output, or an offset that is not finite.
 * Setting moves a baseline's members and runs the update. */
int ZY_DRF_ask_dimension_set_offset(zy_tag_t dimension, double *offset);
int ZY_DRF_set_dimension_set_offset(zy_tag_t dimension, double offset);
/* The members in order, a new array (ZY_free).  1175005 a null tag,
 * 1175008 not a set, 1105005 / 1105006 NULL outputs. */
int ZY_DRF_ask_dimensions_of_set(zy_tag_t dimension_set, zy_tag_t **dimensions, int *num_dimensions);
/* The set of a member.  1175005 a null tag, 1175008 not a member,
 * 1105005 a NULL output. */
int ZY_DRF_ask_set_of_dimension(zy_tag_t dimension, zy_tag_t *dimension_set);

ZY_END_C

#endif
