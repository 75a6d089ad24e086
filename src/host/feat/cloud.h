// Surfaces fitted to a cloud of points: a B-surface whose heights over a
// plane fit the points in the least-squares sense.  The points are placed
// on the plane of the axes given (X and Y, at the origin) or, without
// axes, on the points' best-fit plane (through their centroid, its X the
// direction they spread most along); their places on it, scaled to the
// box of the corner points (or of the points themselves), are the
// surface's parameters.  The poles (u degree + u patches by v degree +
// v patches, clamped uniform knots) minimise the squared distances to
// the points, plus, with smoothing, a small penalty on the poles' second
// differences in each direction.  The surface is a legacy-surface feature
// (a B-surface sheet of its own): saved, undone and rebuilt.
#pragma once
#include <vector>

#include "host/feat/feat.h"

// Whether the corner points (four, x y z each) bound a convex quadrilateral
// on the plane of `matrix` (three rows: X, Y, Z; null: the XY plane).
bool CLOUD_is_boundary_convex(const double (*corners)[3], const double* matrix);
// The fit: 0 with the feature and the errors (the average and largest
// distance of a point from the surface at its parameters, the index from 0
// of the worst point), or the code of a failure with nothing made
// (KN_ERR_degenerate for points that span no plane or corners of no area;
// the B-surface's codes).
int CLOUD_surface_from_points(int count, const double (*points)[3], const double* matrix, const double (*corners)[3],
                              int u_degree, int v_degree, int u_patches, int v_patches, int smoothing,
                              double* average_error, double* maximum_error, int* worst, tag_t* feature);
