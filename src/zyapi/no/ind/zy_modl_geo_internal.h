// Helpers shared by the measurement, check and intersection exports.
#pragma once
#include "host/kernel/curves.h"
#include "host/om/om.h"

namespace zy {
namespace geo {

constexpr int ERR_not_edge_object = 875004;
constexpr int ERR_edge_curve = 875048;

// A plain curve of the work part with the geometry of `c`: a line, an arc
// (a new matrix object of the work part holds its plane) or a spline, its
// display regenerated.  Raises for geometry no curve can take.
tag_t curve_of_geometry(const KN::Curve& c);

// The normalised form of a parameter of a curve whose own range is r.
inline double normalised(double t, const KN::Range& r) {
    const double len = r.end - r.start;
    return len == 0 ? 0.0 : (t - r.start) / len;
}

}  // namespace geo
}  // namespace zy
