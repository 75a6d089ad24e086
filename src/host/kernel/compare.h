// Comparison of the faces and edges of two sets of bodies (see base.h for
// the areas of the kernel), each set moved by its own transform.
//
// Change kinds, of an entity and of its counterpart alike:
//   1 only on this side (no counterpart);
//   2 the same surface (curve) in the same place with another measure;
//   3 another kind of surface (curve) where this one's centre is;
//   4 unchanged: same kind, same parameters, same measure, same place;
//   5 the same shape moved: same kind, same intrinsic measures (area or
//     length, radii), elsewhere.
// Parameters and measures agree within the tolerance (lengths; an area is
// compared by its square root).  Candidates are found through hash grids of
// rounded positions and measures, never by trying all pairs; among equal
// candidates the first free one is taken.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"

namespace KN {

enum CompareChange {
    change_only_here = 1,
    change_measure = 2,
    change_kind = 3,
    change_unchanged = 4,
    change_moved = 5,
};

struct CompareItem {
    int body;     // index into the side's bodies
    int index;    // face or edge index in topology(body)
    int change;   // CompareChange
    int other_body = -1;   // the counterpart, -1 when none
    int other_index = -1;
    double measure = 0;        // area or length
    double other_measure = 0;  // the counterpart's (its own when none)
};

struct CompareSide {
    std::vector<CompareItem> faces;
    std::vector<CompareItem> edges;
};

// Compares side a (bodies placed by the 4 x 4 `ma`, row by row, translation
// in elements 3, 7, 11) with side b.  Every face and edge of both sides gets
// an item.
void compare(const std::vector<Body>& a, const double ma[16], const std::vector<Body>& b, const double mb[16],
             double tolerance, CompareSide* out_a, CompareSide* out_b);

}  // namespace KN
