// B-spline surfaces of the legacy surface routines (see base.h for the
// areas of the kernel): sheets of one face from poles and knots or through
// rows of points, the B-spline data of a face, and a face converted to a
// B-spline sheet.
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// A B-spline surface: orders (degree + 1) in u and v, pole counts, the
// poles (x, y, z each, u running fastest, row after row of v), weights
// (empty, or one per pole) and the full knot sequences (count + order
// values each).
struct BSurfaceData {
    int u_order = 0, v_order = 0;
    int u_count = 0, v_count = 0;
    std::vector<double> poles;
    std::vector<double> weights;
    std::vector<double> u_knots, v_knots;
    bool u_periodic = false, v_periodic = false;
};

// A sheet of one face over the whole surface, labelled `label`.
// KN_ERR_bad_parameter for sizes that do not agree, an order below 2 or
// above the count, knots that fall, a weight not above 0 or a value not
// finite; KN_ERR_failure when the engine refuses the data.
Result bsurface_sheet(const BSurfaceData& data, const std::string& label);
// The B-spline data of a face's surface; false for a face whose surface
// is not a B-spline.
bool ask_bsurface(const Topology& t, int face, BSurfaceData* out);
// A sheet of one face through rows of points (x, y, z each; every row of
// the same count, at least two rows of two), of degrees up to those given
// (1 to 24).  KN_ERR_bad_parameter for rows that differ or are too short;
// KN_ERR_failure when the engine makes no surface.  The points are given
// parameters by the chord lengths between them, or (`uniform`) evenly
// spaced ones: point i of n along a row then lies at i / (n - 1) of the
// surface's parameter range.
Result points_bsurface(const std::vector<std::vector<double>>& rows, int u_degree, int v_degree,
                       const std::string& label, bool uniform = false);
// A sheet of one face: face `face` of `t` with its surface converted to a
// B-spline, labelled `label`.
Result face_as_bsurface(const Topology& t, int face, const std::string& label);

}  // namespace KN
