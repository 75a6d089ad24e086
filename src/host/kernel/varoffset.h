// Faces offset by amounts that vary over them (see base.h for the areas of
// the kernel).
#pragma once
#include <string>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {
// The parameter box of a face as trimmed (u min, u max, v min, v max).
void face_uv_box(const Topology& t, int face, double out[4]);
// A sheet of one face offset from face `face` along its normal by an
// amount that varies bilinearly over its parameters: offsets[k] at the
// parameters (uv[2k], uv[2k+1]), the bilinear function through the four
// (least squares when they do not fix one).  A 21 x 21 grid of the face's
// box is offset and fitted with a B-spline surface (degree 3 to 8, within
// 1e-6 of the points where it can), labelled `label`.
// KN_ERR_bad_parameter for values that are not finite; KN_ERR_failure when
// the fit fails.
Result variable_offset(const Topology& t, int face, const double offsets[4], const double uv[8],
                       const std::string& label);
}  // namespace KN
