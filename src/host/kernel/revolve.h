// Profiles of curves turned about an axis and round sections swept along a
// path of curves (see base.h for the areas of the kernel).
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/extrude.h"

namespace KN {
class Curve;

// The order in which curves (given in any order, either way round) chain
// end to end within the distance tolerance: each next one is an unused
// curve with an end at the chain's open end.  `closed` tells whether the
// chain ends where it began.  KN_ERR_bad_parameter for no curve;
// KN_ERR_degenerate for curves that do not chain into one run.
std::vector<size_t> chain_curves(const std::vector<Curve>& curves, bool* closed);

// The curves (chained as chain_curves does) turned about the axis through
// `axis_point` along `axis_direction` from `start` to `end` degrees
// (measured from where the profile lies; end - start above 0, at most
// 360).  A closed planar loop gives a solid, an open chain a sheet.  Each
// face a curve generated carries that curve's label (`labels`, one per
// curve); the faces where a partial turn begins and ends (of a solid)
// `start_label` and `end_label`.  KN_ERR_bad_parameter for no curve, a
// label list of another length or a value not finite; KN_ERR_degenerate
// for curves that do not chain, a closed loop that is not planar, an axis
// of no length, an angle out of range, or a profile that crosses the axis.
Result revolve_curves(const std::vector<Curve>& curves, const std::vector<std::string>& labels,
                      const double axis_point[3], const double axis_direction[3], double start, double end,
                      const std::string& start_label, const std::string& end_label, const Options& options = {});

// The closed profile turned about the axis from `start` degrees up to the
// first bound it meets (extrude_up_to) or between the bounds
// (extrude_between: the part that begins at the first bound met after
// the start and ends at the next).  The faces a bound cuts carry
// `end_label`, between bounds the first one met `start_label`; the turn
// is followed for a little less than a whole one.  Codes as
// revolve_curves, and KN_ERR_degenerate for no bound, an open profile, or
// bounds that do not cut the revolution across within the turn.
Result revolve_to_bounds(const std::vector<Curve>& curves, const std::vector<std::string>& labels,
                         const double axis_point[3], const double axis_direction[3], double start,
                         ExtrudeExtent extent, const std::vector<ExtrudeBound>& bounds,
                         const std::string& start_label, const std::string& end_label, const Options& options = {});

// A tube: the circle of `outer_diameter` swept along the path of the curves
// (chained as chain_curves does), less the circle of `inner_diameter` (0: a
// solid rod).  Faces labelled as sweep_profile labels a single run.  Codes
// as chain_curves and sweep_profile.
Result tube_along_curves(const std::vector<Curve>& curves, double outer_diameter, double inner_diameter,
                         const Options& options = {});
}  // namespace KN
