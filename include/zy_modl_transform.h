/* Transforming objects of several parts by one 4 x 4 matrix, and the
 * parents such a move depends on.  Both sort the objects by the part that
 * owns them (an occurrence stands for its prototype), load each part fully
 * and make it the displayed (root) part in turn, and restore the displayed
 * and work parts on every way out.  Absent at both earlier levels.
 * See docs/host/so.md, "Transforming objects of several parts". */
#ifndef ZY_MODL_TRANSFORM_H
#define ZY_MODL_TRANSFORM_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* Moves the objects by `matrix` (16 doubles row by row, x' = m[0..2].x +
 * m[3] and so on, the last row 0 0 0 1; a rotation times a scale: a
 * similarity), part by part in ascending order of part tag, each object
 * once however often it is listed.  Points, lines, arcs, conics and
 * splines move through their data, bodies without features keep their
 * faces' and edges' tags, features and bodies made by features move by
 * their features (rigid matrices only).
 * 1105000 unless initialised; 1105004 for a count below 1 or a part that
 * does not load fully; 1105005 for a null array or a NULL_TAG among the
 * first `count` entries; 1105006 for a null matrix.  Host codes: 875143 a
 * matrix that is not a finite similarity, 875033 an object that cannot be
 * moved (smart objects follow their parents; a deleted tag), 671260 a
 * scaling matrix on a feature, a body made by features or a conic, or a
 * feature whose placement is not its own.  The whole call runs under one
 * invisible undo mark: on any failure nothing has moved, and the first
 * failure is the result. */
int ZY_MODL_transform_entities(int count, zy_tag_t* objects, double matrix[16]);

/* What a move of the objects depends on: the parents of smart objects
 * (and the bodies of face and edge parents) and the features a feature
 * reads, each once, in ascending tag order, in a new array (ZY_free) or
 * NULL with *n_parents 0 when there are none.  *has_parents is one byte.
 * 1105000 unless initialised; 1105004 for a count of 0; 1105005 for a null
 * array; 1105006, 1105007, 1105013 for a null output.  A negative count
 * is taken as no objects (0, no parents); NULL_TAG entries are skipped. */
int ZY_MODL_ask_entity_parents(int count, zy_tag_t* objects, bool* has_parents, int* n_parents,
                               zy_tag_t** parents);

ZY_END_C

#endif /* ZY_MODL_TRANSFORM_H */
