// Ruled sheets (see base.h for the areas of the kernel): faces between
// curves and the curves through points moved from them, for sheets that
// extend curves sideways (law extensions).
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"

namespace KN {

// One curve of a ruled sheet: the curve, parameters along it (ascending,
// at least two, its ends included), and for each parameter the point its
// ruling reaches (three doubles a point).
struct RuledRail {
    Curve curve;
    std::vector<double> parameters;
    std::vector<double> moved;
};

// A sheet of one ruled face per rail, between the rail's curve and the
// curve interpolated through its moved points at the same parameters,
// faces that meet sewn together; each face labelled by its rail, "<label>
// <k>" for the k-th rail (one rail: `label`).
// KN_ERR_bad_parameter for no rail, too few parameters or points that are
// not finite; KN_ERR_failure when a face cannot be made (moved points on
// the curve itself: no width).
Result ruled_sheet(const std::vector<RuledRail>& rails, const std::string& label);

}  // namespace KN

namespace KN {
// A sheet of one face that fills a closed boundary of curves (each taken
// over its whole parameter range, given end to end in order): the
// kernel's plate filling, touching the boundary (C0).  KN_ERR_bad_parameter
// for no curve, KN_ERR_failure when the curves do not close.  Its face has
// the label given.
Result fill_boundary(const std::vector<Curve>& boundary, const std::string& label);
}  // namespace KN
