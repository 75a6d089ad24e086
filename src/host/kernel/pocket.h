// Pockets and pads of outlines (see base.h for the areas of the kernel):
// material cut from a solid or added to it along a closed planar outline,
// with walls tapered by an angle (one taper) or ruled to a second outline
// (tapers that vary), and the floor and top edges rounded.
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"

namespace KN {

// A pocket (cut) or pad (fused) of an outline.
//   outline: closed, planar curves chained end to end in order (each over
//     its own range; `reversed` marks those that run from end to start);
//   face: the planar face of the body the outline lies on, -1 for none;
//   normal: the unit normal of the outline's plane pointing out of the
//     material (a pocket runs against it, a pad along it);
//   height: how far it runs (> 0);
//   taper: degrees (-89 to 89); > 0 narrows it as it runs;
//   bottom: instead of a taper, the outline it runs to (the same number of
//     curves, curve i of it ruled to curve i of `outline`);
//   floor_radius, top_radius: the radii of the floor's edges (those of the
//     face it ends in) and of the edges where its walls meet the body's
//     faces; 0 none.
// Faces it makes are labelled "wall <i>" (made by outline curve i, from
// 1, or the curve's entry of `numbers`), "floor" (a pocket) or "top" (a pad), "floor blend <i>" and
// "top blend <i>" for the rounds along wall i.  Input: the body.
// KN_ERR_bad_parameter for an open or empty outline, a body that is no
// solid, a height not above the tolerance or a taper out of range;
// KN_ERR_failure when the engine cannot make it (KN_ERR_blend for its
// rounds).
struct Pocket {
    std::vector<Curve> outline;
    std::vector<bool> reversed;
    std::vector<int> numbers;  // the number in each wall's label (default: its place, from 1)
    std::vector<Curve> bottom;
    std::vector<bool> bottom_reversed;
    int face = -1;
    double normal[3] = {0, 0, 1};
    double height = 0;
    double taper = 0;
    bool fuse = false;
    double floor_radius = 0;
    double top_radius = 0;
};
Result pocket(const Body& body, const Pocket& p, const Options& options = {});

}  // namespace KN
