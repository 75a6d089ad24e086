// Quilts: a free-form sheet laid over target faces by projecting a
// driver surface's grid onto them and fitting a B-spline surface through
// the projections (see base.h for the areas of the kernel).
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/topology.h"

// The quilt builder's refusals (host codes of the quilt service).
constexpr int KN_QUILT_no_projection = 1395018;  // a grid point whose projection meets no target face
constexpr int KN_QUILT_fit = 1395019;            // the fit fails, or strays beyond the fit tolerance between grid points
constexpr int KN_QUILT_distance = 1395020;       // the fitted sheet lies beyond the distance tolerance at a grid point
constexpr int KN_QUILT_angle = 1395022;          // its normal beyond the angle tolerance from the target's
constexpr int KN_QUILT_smoothness = 1395025;     // its normal turns beyond the smoothness tolerance between neighbours

namespace KN {

// A target face: a body and the index of the face in topology(body).
struct QuiltTarget {
    Body body;
    int face = -1;
};

struct QuiltSpec {
    Surface driver;                 // its parameter box is sampled
    std::vector<QuiltTarget> targets;
    int method = 0;                 // 0 along `vector`, 1 along the driver's normal
    double vector[3] = {0, 0, 1};
    double offset = 0;              // method 1: the projected point moved by this along the driver's normal
    int grid = 20;                  // points along u and along v (at least 2)
    // distance, angle (degrees), fit, smoothness (degrees)
    double tolerances[4] = {0.01, 5, 0.01, 30};
};

// What the quilt measured: the points it projected, and the largest
// distance, angle, fit deviation and turn it found.
struct QuiltReport {
    int points = 0;
    double distance = 0, angle = 0, fit = 0, turn = 0;
};

// A sheet of one face labelled "quilt": each grid point of the driver
// projected (along the vector, or along the driver's normal: the nearest
// hit on a target face that way, or when there is none the other way) and a bicubic B-spline
// surface fitted through the grid of projections.  The fitted surface is
// checked at the grid points (distance to the projection, angle between
// its normal and the target's), at the cell centres (distance to the
// centre's own projection: the fit) and between neighbouring grid points
// (the turn of its normal: smoothness).  Raises the KN_QUILT codes above;
// KN_ERR_bad_parameter for no target, a null driver, a zero vector or a
// grid below 2.
Result quilt_sheet(const QuiltSpec& spec, QuiltReport* report = nullptr);

}  // namespace KN
