// The kernel side of the curve features: curves offset across a face
// (built on the kernel's own surface and curve calls, surfaces.h and
// curves.h), and the combined projection of two curves (the engine's
// prism, cut through the kernel's boolean helper).
#pragma once
#include <vector>

#include "host/kernel/curves.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/topology.h"

namespace KN {

// How the distance of an offset in a face is measured.
enum FaceOffsetMethod {
    face_offset_chord = 0,    // the straight distance from the string's point to its offset point
    face_offset_arc = 1,      // the length of the walk along the surface, square to the string
    face_offset_tangent = 2,  // moved in the tangent plane at the point, then dropped onto the surface
};

struct FaceOffsetOptions {
    int method = face_offset_chord;
    bool trim = true;         // keep only what lies on the face (else the whole surface)
    double tolerance = 1e-3;  // the fit's distance from the offset points
    double angle = 10;        // degrees: sampling is refined where the offset turns more between samples
    bool reverse = false;     // the offset runs against the string
};

// The offsets of `curve` (lying on or near the face) across face `face` of
// the topology, by `distance` to side `side` (+1: the side of n x t, n the
// face's normal and t the curve's tangent; -1 the other): each point of the
// curve, taken to the surface, is moved square to the curve within the
// surface by the distance as `method` measures it; the points are fitted
// with splines within the tolerance (sampling is doubled, up to 513
// points, until the fit and the angle test hold).  With `trim` the points
// that leave the face end a piece: one spline per run of points on the
// face (none when no point stays).  A closed curve whose every offset point
// stays gives a closed spline.  KN_ERR_bad_parameter for a distance or
// tolerance that is not finite, a tolerance not above 0, a face out of
// range.
std::vector<Curve> offset_in_face(const Curve& curve, const Topology& t, int face, double distance, int side,
                                  const FaceOffsetOptions& options);

// The point of the curve's start taken to the face's surface, and the unit
// direction square to the curve within the surface there (n x t); false
// when the surface has no normal there or the curve no tangent.
bool face_offset_reference(const Curve& curve, const Topology& t, int face, double point[3], double direction[3]);

// The combined projection of two curves: each curve swept along its own
// direction (both ways, past the box of both curves) into a sheet, and the
// two sheets cut with each other; the curves where they meet, in the
// engine's order, joined into one where they all meet end to end within
// `join` (when above 0).  None when the sheets do not meet.
// KN_ERR_bad_parameter for a direction of no length or not finite.
std::vector<Curve> combined_projection(const Curve& a, const double da[3], const Curve& b, const double db[3],
                                       double join);

}  // namespace KN
