// Silhouettes and pipes: the kernel side of the silhouette flanges.  The
// silhouette of faces seen along a direction is where their normal is
// square to the direction (the engine's contour, Contap_Contour); the pipe
// is a circular tube swept along a chain of curves.
#pragma once
#include <utility>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"

namespace KN {

// The silhouette curves of faces (face `second` of topology `first`) seen
// along `direction`: per face, the contour lines that lie on the face
// (lines and circles trimmed at the contour's own vertices, whole circles
// when they have none; walked contours interpolated through their points).
// Contours along the face's boundary are not silhouettes and are left
// out.  An empty list when no face has one.  KN_ERR_degenerate for a
// direction of no length; KN_ERR_bad_parameter for a face index out of
// range.
std::vector<Curve> silhouette_curves(const std::vector<std::pair<Topology, int>>& faces, const double direction[3]);

// The silhouette of the faces seen from the point `eye` (a perspective
// view): where the line from the eye touches them.  KN_ERR_bad_parameter
// for an eye that is not finite or a face index out of range.
std::vector<Curve> silhouette_curves_from_eye(const std::vector<std::pair<Topology, int>>& faces, const double eye[3]);

// The curve projected along `direction` onto the plane through `origin`
// with `normal`, keeping its parameters.  KN_ERR_bad_parameter for values
// that are not finite, a normal or direction of no length or a direction
// in the plane; KN_ERR_degenerate when the curve projects to a point.
Curve project_on_plane_along(const Curve& curve, const double origin[3], const double normal[3],
                             const double direction[3]);

// The isoclines of faces: the lines on them where the face's normal makes
// `angle` (radians, 0 to pi) with `direction` (the engine's draft contour;
// at pi/2 the silhouette).  Lines, circles and walked contours as for the
// silhouette; contours along a face's boundary are left out.  An empty list
// when no face has one.  KN_ERR_degenerate for a direction of no length;
// KN_ERR_bad_parameter for an angle that is not finite or outside 0 to pi,
// or a face index out of range.
std::vector<Curve> isocline_curves(const std::vector<std::pair<Topology, int>>& faces, const double direction[3],
                                   double angle);

// One B-spline through a chain of curves given end to end in order (each
// over its whole range, `reversed[i]` run from end to start).  A single
// curve comes back as it is.  KN_ERR_failure when the curves do not join.
Curve joined_curve(const std::vector<Curve>& chain, const std::vector<bool>& reversed);

// The circular tube of `radius` swept along `path` (its circle starts
// square to the path at its start): a sheet, and its area in `area`.
// KN_ERR_degenerate for a radius not above the distance tolerance;
// KN_ERR_failure when the engine cannot sweep it.
Result pipe_tube(const Curve& path, double radius, double* area);

}  // namespace KN
