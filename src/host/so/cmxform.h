// The host's transformation of the objects of one part by a 4 x 4 matrix,
// and the parents such a move depends on.  See docs/host/so.md,
// "Transforming objects of several parts".
//
//   matrix   16 doubles, row by row: x' = m[0..2].x + m[3], y' = m[4..6].x +
//            m[7], z' = m[8..10].x + m[11]; the last row 0 0 0 1.  Its 3 x 3
//            part is a rotation times a scale s > 0 (a similarity); s = 1
//            is a rigid motion.
//
// What moves (each object of the root part, once however often listed):
// points, lines, arcs, conics and splines through their data (the legacy
// transform, legacy/transform.h, for a rigid motion; a scaled one maps
// the points and scales the radii and splines by KN::transformed); bodies
// without features through KN::transformed, keeping their names (so their
// faces and edges keep their tags); features, and bodies made by features,
// by moving the features (ui_move_feature) and updating.  Every object is
// checked before anything moves: a refused call moves nothing.
#pragma once
#include <vector>

#include "host/om/om.h"

constexpr int CMXFORM_ERR_bad_matrix = 875143;    // not a finite similarity, or a last row other than 0 0 0 1
constexpr int CMXFORM_ERR_bad_object = 875033;    // an object that cannot be moved (smart, dead, of another class,
                                                  // of another part than the root part)
constexpr int CMXFORM_ERR_scale_feature = 671260; // a scaling matrix on a feature, a body made by features or a
                                                  // conic; or a feature whose placement is not its own

// Moves the objects (of the root part) by the matrix; 0 or the code.
int CMXFORM_transform_entities(int count, const tag_t* objects, const double matrix[16]);

// What a move of `object` depends on: the objects of the part whose
// change would move it again.  For a smart object its parents (tags in
// `parent_tags`) and their objects (`parent_objects`); for a feature the
// features it reads.  Nothing for other objects.
struct CMXFORM_parent_info {
    std::vector<tag_t> parent_tags;
    std::vector<tag_t> parent_objects;
};
// `kind` 1 is the only kind: the parents as above.
void CMXFORM_get_parent_info(int kind, tag_t object, CMXFORM_parent_info** info);
void CMXFORM_free_info(int kind, CMXFORM_parent_info* info);
