// Section sheets: the kernel side of the section-surface features.  A
// section is a rational quadratic curve (a conic from its start through an
// apex to its end, or a circular arc of up to four such pieces); the sheet
// is one face through sections given at stations of a spine.
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"

namespace KN {

// A rational B-spline section: degree 2, poles (three doubles a pole),
// their weights, and the knots with their multiplicities.
struct ConicSection {
    std::vector<double> poles;
    std::vector<double> weights;
    std::vector<double> knots;
    std::vector<int> multiplicities;
};

// The conic from p0 to p2 whose tangents at the ends meet at the apex p1,
// of weight w at the apex (w = rho / (1 - rho); w 1 a parabola, below 1 an
// ellipse, above 1 a hyperbola).  Its shoulder (at the middle of its
// parameter) is (p0 + 2 w p1 + p2) / (2 + 2 w).
ConicSection conic_section(const double p0[3], const double p1[3], const double p2[3], double w);
// The circular arc about `centre` of radius `radius` from the direction
// `from` (unit) turning towards `towards` (unit, at right angles to it) by
// `degrees` (0 to 360): four rational quadratic pieces, so every arc has
// the same structure.
ConicSection arc_section(const double centre[3], const double from[3], const double towards[3], double radius,
                         double degrees);

// One face through the sections at the stations (parameters along the
// spine, ascending): the engine's fit of a surface through sections
// (GeomFill_NSections), sections of one structure each.  Labelled `label`.
// KN_ERR_bad_parameter for fewer than two sections, sections of different
// structure, stations not ascending or values that are not finite;
// KN_ERR_failure when the engine makes no surface.
Result section_sheet(const std::vector<ConicSection>& sections, const std::vector<double>& stations,
                     const std::string& label);

}  // namespace KN
