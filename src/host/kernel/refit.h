// Refitted faces and reparameterised sheets.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"

namespace KN {

// The limits of a refit: the distance the new surface may lie from the
// old, its highest degrees and most segments along u and v, and its
// continuity (0 C0, 1 C1, 2 C2).
struct RefitLimits {
    double tolerance = 0.01;
    int degree_u = 3, segments_u = 10, degree_v = 3, segments_v = 10;
    int continuity = 1;
};
// What the refit made of the face: its degrees, poles and the largest
// distance of sampled points of the old surface from the new.
struct RefitReport {
    int degree_u = 0, degree_v = 0, poles_u = 0, poles_v = 0;
    double deviation = 0;
};

// The body with face `face` rebuilt on a B-spline surface that
// approximates its surface within the limits, inside its old wires; the
// body's history.  KN_ERR_failure when the engine cannot approximate
// within them; KN_ERR_bad_parameter for a face out of range or limits out
// of range.
Result refit_face(const Body& body, int face, const RefitLimits& limits, RefitReport* report = nullptr);

// A sheet of one face on a B-spline face's geometry, its knots mapped to
// [0, 1] in u and v.  KN_ERR_not_this_kind for a face of another surface.
Result reparameterised_sheet(const Topology& t, int face);
// A sheet of the Coons patch of four curves that meet end to end (a
// loop; their directions need not follow it).  KN_ERR_bad_parameter for
// curves that do not close a loop of four.
Result coons_sheet(const std::vector<Curve>& curves);

}  // namespace KN
