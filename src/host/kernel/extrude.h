// Extrusions of profiles of curves (see base.h for the areas of the
// kernel): a profile's curves sorted into outlines, and swept along a
// direction between limits or up to bounding faces and bodies, or along a
// path; closed outlines give solids (an outline inside another is a hole
// in it), open ones sheets, and two offsets a thin wall of the profile.
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"

namespace KN {

// The outlines of a profile: its curves (given in any order and either way
// round) grouped into the chains they make end to end within the distance
// tolerance, each chain as the indices of its curves; chains ordered by
// their first curve in the input.
std::vector<std::vector<int>> profile_outlines(const std::vector<Curve>& curves);

// What bounds an extrusion: a face of a body (its index in topology(body))
// or, with `face` -1, the whole body.
struct ExtrudeBound {
    Body body;
    int face = -1;
};

// How the extent of an extrusion is given.
enum ExtrudeExtent {
    extrude_limits = 0,   // from `start` to `end` along the direction
    extrude_up_to = 1,    // from `start` up to the bounds (the first they meet)
    extrude_between = 2,  // between the bounds, whatever the limits
    extrude_through = 3,  // from `start` through every bound and past it
};

struct ExtrudeSpec {
    std::vector<Curve> curves;
    std::vector<std::string> labels;  // one per curve: the walls it makes
    double direction[3] = {0, 0, 1};  // any length, taken as its unit
    double start = 0, end = 0;
    double draft = 0;  // degrees, positive: the section shrinks along the sweep
    // Equal: the profile's own area.  Else the wall between the profile
    // offset by the two distances in its plane (outward of a closed
    // outline, to the left of an open one's run seen along the direction).
    double offsets[2] = {0, 0};
    ExtrudeExtent extent = extrude_limits;
    std::vector<ExtrudeBound> bounds;
    std::vector<Curve> path;  // not empty: swept along this chain instead
    std::string start_label = "start", end_label = "end";
};

// The extruded body.  Walls carry the label of the curve that made them
// (an offset wall the label of the profile curve nearest to it, with
// " inner" or " outer"), the caps `start_label` and `end_label` (the faces
// a bound cuts: `end_label`, and between bounds the nearer one
// `start_label`).  KN_ERR_bad_parameter for no curve, a label list of
// another length or a value not finite; KN_ERR_degenerate for curves that
// do not chain into outlines, closed and open outlines together, closed
// outlines not in one plane, an extent not above the tolerance, a
// direction along the profile's plane, a draft of 89 degrees or more, a
// draft that closes the section before the end, a drafted oblique,
// trimmed or open sweep, offsets that leave no wall, bounds that do not
// cut the sweep across, or a path that does not chain.
Result extrude_profile(const ExtrudeSpec& spec, const Options& options = {});

}  // namespace KN
