// The host's transformation of objects: points, curves and bodies moved or
// copied by a rigid motion (docs/host/legacy.md, "Transforming objects").
//
//   matrix   12 doubles, a 3 x 4 transform by rows: x' = m[0..2].x + m[3],
//            y' = m[4..6].x + m[7], z' = m[8..10].x + m[11]; its 3 x 3 part
//            must be a rotation (orthonormal, determinant +1)
//   mode1    1 move the objects, 2 copy them
//   mode2    1 regenerate the display of each result, 0 leave it
//   mode3    1 gather the results in a new group (its tag in *group), 0 none
//   copies   one tag per object: the moved object itself, its copy, or 0
//            for a null tag in the list
//
// Points, lines, arcs, conics and splines keep their kind (an arc or conic
// gets a new matrix object holding its turned axes).  A body no feature
// builds moves in place (TRANSFORM_move_body); a body made by features
// moves by moving every feature of its recipe that can move (the update
// then rebuilds it), after its recipe is flattened into a stored shape when
// a feature that makes a body of it cannot move.  A body is copied as a
// body without features of its moved shape.  Copies are made in the work
// part.
//
// Status: 0 done; TRANSFORM_bad_mode for a mode out of range;
// TRANSFORM_bad_matrix for a matrix that is not a finite rigid motion;
// TRANSFORM_bad_object for an object that cannot be transformed (a dead
// tag, a smart object, an occurrence, any other kind, a body without
// geometry, or, moved, a body whose features made further bodies).
// Everything is checked before anything changes: a refused call changes
// nothing and leaves the outputs 0.  The moves and their update run under
// an invisible undo mark: a failure part way is taken back, leaves the
// outputs 0 and is raised.
#pragma once
#include "host/feat/feat.h"
#include "host/om/om.h"

constexpr int TRANSFORM_move = 1;
constexpr int TRANSFORM_copy = 2;
constexpr int TRANSFORM_bad_mode = 1;
constexpr int TRANSFORM_bad_matrix = 2;
constexpr int TRANSFORM_bad_object = 4;

void transform_entities(const double matrix[12], const tag_t* objects, int count, int mode1, int mode2, int mode3,
                        tag_t* copies, tag_t* group, int* status);

// Moves a feature whose placement is its own (FEAT_can_move) by the rigid
// 3 x 4 matrix: a primitive's defining points, then the host's move; logged
// for the next update, which rebuilds its body.  Raises
// FEAT_ERR_not_movable for another feature, or the move's code.
void TRANSFORM_move_feature(FEAT_record* f, const double m[12]);

// Moves a body that no feature builds by the 3 x 4 matrix (rigid, or a
// similarity for the several-part transform), in place:
// its shape transformed, its names and so its faces' and edges' tags kept,
// the change noted for undo and its geometry version raised.  Raises
// FEAT_ERR_not_movable for a body without geometry or one a feature builds.
void TRANSFORM_move_body(tag_t body, const double m[12]);
