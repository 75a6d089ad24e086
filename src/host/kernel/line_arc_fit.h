// Lines and arcs standing for a curve: the curve split until each piece
// lies within a tolerance of the line through its ends or of the arc
// through its ends and its middle.
#pragma once
#include <vector>

#include "host/kernel/curves.h"

namespace KN {

// One piece of the fit: a line from `start` to `end`, or the arc from
// `start` through `middle` to `end`.
struct LineArcPiece {
    bool arc = false;
    double start[3] = {0, 0, 0};
    double middle[3] = {0, 0, 0};
    double end[3] = {0, 0, 0};
};

// The pieces in the curve's order.  Each is checked at points through its
// stretch of the curve; a stretch is halved while neither fits (arcs are
// not tried with `lines_only`), down to a depth where a line is taken; a
// stretch that lies within the tolerance of its start is not halved (no
// piece can stand for it) and gives none.  Empty for a curve shorter than
// the tolerance, and for a fit that would look at more than 65,536
// stretches.
std::vector<LineArcPiece> fit_lines_and_arcs(const Curve& curve, double tolerance, bool lines_only);

// A chain of curves simplified: each curve replaced by lines and arcs
// within `tolerance` of it (as fit_lines_and_arcs fits them), neighbouring
// pieces of one curve then joined while one line or arc still holds their
// joint stretch; the lines and arcs as curves, in the order of the curves
// given and along each.  A curve shorter than the tolerance gives none;
// a curve that cannot be fitted within the stretches allowed empties the
// whole result.
std::vector<Curve> simplify(const std::vector<Curve>& curves, double tolerance);

// The centre, normal and radius of the circle through three points; false
// when they are (nearly) in line.
bool circle_through(const double a[3], const double b[3], const double c[3], double centre[3], double normal[3],
                    double* radius);

}  // namespace KN
