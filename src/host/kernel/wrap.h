// Wraps: the convex hull of bodies (points sampled from them within a
// tolerance, hulled by qhull) as a polyhedral solid, grown by an offset
// with intersection joins; planes split the bodies first and each side is
// wrapped by itself.
#pragma once
#include <cstddef>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/special2.h"

namespace KN {

// The code of points that span no volume (all in one plane or line).
constexpr int KN_ERR_wrap_flat = 875482;
// The code of a wrap whose sampling at the tolerance gives more than
// kWrapPointLimit points, or whose hull has more than kWrapFacetLimit
// facets: the steps after the sampling (the hull's solid, the growth, the
// body's checks, storing and naming its faces) grow with the facets.
constexpr int KN_ERR_wrap_too_fine = 875483;
constexpr size_t kWrapPointLimit = 2000000;
constexpr size_t kWrapFacetLimit = 40000;

// Points of the bodies (x, y, z in turn): their vertices and points of
// their edges and faces such that the hull of the points lies within
// `tolerance` of the hull of the bodies.  `placements`: a 3 x 4 transform
// per body that places it (empty: none).
std::vector<double> wrap_points(const std::vector<Body>& bodies, const std::vector<std::vector<double>>& placements,
                                double tolerance);
// The convex hull of the points as a solid of planar faces, grown by
// `offset` (intersection joins, in the worker, isolated.h; 0: the hull
// itself); KN_ERR_failure when the grown hull is no valid solid the right
// way out around the hull (within it for an offset in).  KN_ERR_wrap_flat for
// points that span no volume.  Each face labelled by the way it faces,
// "wrap(<x>,<y>,<z>)" of its outward unit normal to four places.
Result hull_solid(const std::vector<double>& points, double offset);
// The wrap of the bodies: each cell of the split planes wrapped by itself
// (a side with nothing of the bodies gives nothing), grown by `offset`
// and kept `split_offset` / 2 back from each plane it was split by.  The
// result's pieces are the cells' wraps; faces labelled as the hull's, with
// "cell <c> " before when there are several cells.
Result wrap_bodies(const std::vector<Body>& bodies, const std::vector<std::vector<double>>& placements,
                   double tolerance, double offset, const std::vector<TrimPlane>& splits, double split_offset);

}  // namespace KN
