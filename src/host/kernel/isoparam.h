// Isoparametric edits of B-surface faces: a face cut back to the part on
// one side of a parameter line, or divided in two along it; and the
// B-surface sheets the tests edit.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"

namespace KN {

// What restricts the edits of a face's surface: whether it is a B-surface,
// which of its directions (u, v) close on themselves (and cannot be cut
// open), and which of its sides (u start, u end, v start, v end) collapse
// to a point.
struct IsoSides {
    bool bsurface = false;
    bool closed[2] = {false, false};
    bool degenerate[4] = {false, false, false, false};
};
IsoSides iso_sides(const Topology& t, int face);

// An isoparametric edit's result: the body, and for each of its faces the
// index of the face of the input it comes from (both halves of a divided
// face; the new one, the part above, is `new_face`).
struct IsoResult {
    Body body;
    std::vector<int> origins;
    int new_face = -1;
};
// The body with face `face` cut along the line at `parameter` of direction
// `direction` (0 u, 1 v), the parameter normalised to the face's range (0
// and 1 its ends, strictly between them): side 1 keeps the part below the
// line, side 2 the part above.  KN_ERR_bad_parameter for a parameter, side
// or direction out of range.
IsoResult iso_trim(const Body& body, int face, int direction, double parameter, int side);
// The body with face `face` divided there: the part below keeps the face's
// place, the part above is the new face.
IsoResult iso_divide(const Body& body, int face, int direction, double parameter);

// The isoparametric curves of a face at `parameter` of its surface's own
// parameters (direction 0: the curve of constant u, running along v; 1:
// of constant v): the surface's curve there cut to the face, one curve per
// piece inside the face or on its boundary, in the order of the other
// parameter.  The line of parameters is cut where it meets the face's
// loops (their curves in parameter space) and each stretch between is
// classified at its middle.  Empty where the line misses the face.
// KN_ERR_bad_parameter for a direction other than 0 and 1 or a parameter
// outside the face's parameter box.
std::vector<Curve> face_iso_curves(const Topology& t, int face, int direction, double parameter);

// A sheet of one B-surface face: the bilinear patch through four corners
// (12 doubles: at u and v start, u end and v start, u start and v end,
// both ends); equal corners make a side collapse.
Body bsurface_patch(const double corners[12]);
// A sheet of one B-surface face closed in u: a tube about Z from z = 0.
Body bsurface_tube(double radius, double height);

}  // namespace KN
