// The kernel side of the curve features: curves offset across a face
// (built on the kernel's own surface and curve calls, surfaces.h and
// curves.h), and the combined projection of two curves (the engine's
// prism, cut through the kernel's boolean helper).
#pragma once
#include <cmath>
#include <vector>

#include "host/kernel/curves.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/topology.h"

namespace KN {

// How the distance of an offset in a face is measured.
enum FaceOffsetMethod {
    face_offset_chord = 0,    // the straight distance from the string's point to its offset point
    face_offset_arc = 1,      // the length of the walk along the surface, square to the string
    face_offset_tangent = 2,  // moved in the tangent plane at the point, then dropped onto the surface
};

struct FaceOffsetOptions {
    int method = face_offset_chord;
    bool trim = true;         // keep only what lies on the face (else the whole surface)
    double tolerance = 1e-3;  // the fit's distance from the offset points
    double angle = 10;        // degrees: sampling is refined where the offset turns more between samples
    bool reverse = false;     // the offset runs against the string
};

// The offsets of `curve` (lying on or near the face) across face `face` of
// the topology, by `distance` to side `side` (+1: the side of n x t, n the
// face's normal and t the curve's tangent; -1 the other): each point of the
// curve, taken to the surface, is moved square to the curve within the
// surface by the distance as `method` measures it; the points are fitted
// with splines within the tolerance (sampling is doubled, up to 513
// points, until the fit and the angle test hold).  With `trim` the points
// that leave the face end a piece: one spline per run of points on the
// face (none when no point stays).  A closed curve whose every offset point
// stays gives a closed spline.  KN_ERR_bad_parameter for a distance or
// tolerance that is not finite, a tolerance not above 0, a face out of
// range.
std::vector<Curve> offset_in_face(const Curve& curve, const Topology& t, int face, double distance, int side,
                                  const FaceOffsetOptions& options);

// The point of the curve's start taken to the face's surface, and the unit
// direction square to the curve within the surface there (n x t); false
// when the surface has no normal there or the curve no tangent.
bool face_offset_reference(const Curve& curve, const Topology& t, int face, double point[3], double direction[3]);

// The combined projection of two curves: each curve swept along its own
// direction (both ways, past the box of both curves) into a sheet, and the
// two sheets cut with each other; the curves where they meet, in the
// engine's order, joined into one where they all meet end to end within
// `join` (when above 0).  None when the sheets do not meet.
// KN_ERR_bad_parameter for a direction of no length or not finite.
std::vector<Curve> combined_projection(const Curve& a, const double da[3], const Curve& b, const double db[3],
                                       double join);

}  // namespace KN

namespace KN {

// One end of a bridge: its point, the direction the bridge runs there
// (leaving the first end, arriving at the second), the curvature vector
// of the curve it meets (used with `match_curvature`), and the length of
// the bridge's tangent there as a multiple of the chord between the ends.
struct BridgeEnd {
    double point[3] = {0, 0, 0};
    double derivative[3] = {0, 0, 0};
    double curvature[3] = {0, 0, 0};
    double magnitude = 1;
    bool match_curvature = false;
};

// The polynomial bridge on [0, 1] between two ends: a cubic meeting the
// points and tangents, or, when either end matches curvature, a quintic
// whose curvature at such an end is the end's curvature across the
// tangent (at another end its second derivative is 0).
// KN_ERR_degenerate for ends that coincide, a direction of no length, a
// magnitude not above 0 or values that are not finite.
Curve bridge_curve(const BridgeEnd& a, const BridgeEnd& b);

}  // namespace KN

namespace KN {

// The exact development of a cylinder or a cone onto a plane that touches
// it along a generator.  Cylinder: a point of the plane at `h` along the
// axis and `s` across it from the contact line lies, wrapped, at angle
// s / r from the contact about the axis, `h` along it.  Cone (apex on the
// plane, half angle a): a point of the plane at distance `rho` from the
// apex and angle `psi` from the contact line lies, wrapped, at angle
// psi / sin(a) from the contact about the axis, `rho` from the apex along
// the cone; the nappe the axis points into is the one developed.
struct Development {
    double axis_point[3] = {0, 0, 0};  // a cone's apex
    double axis[3] = {0, 0, 1};        // a cone's: from the apex into the nappe
    double radius = 0;
    double contact[3] = {0, 0, 0};  // where the axis point's normal meets the plane (a cone's apex)
    double e0[3] = {1, 0, 0};       // from the axis to the contact
    double e1[3] = {0, 1, 0};       // the way round: axis x e0
    double cut = 3.14159265358979323846;  // radians: a curve's start unwraps into [cut - 2 pi, cut)
    bool cone = false;
    double half_angle = 0;          // a cone's, in (0, pi / 2)
    double generator[3] = {0, 0, 1};  // a cone's contact line, from the apex: cos(a) axis + sin(a) e0
};
// The development of the cylinder (a point of its axis, the axis, the
// radius) onto the plane (its frame; z the normal): false unless the
// plane is parallel to the axis at the radius's distance within
// `tolerance`.
bool cylinder_development(const double axis_point[3], const double axis[3], double radius, const Frame& plane,
                          double cut, double tolerance, Development* d);
// The development of the cone (its apex, the axis from the apex into the
// nappe, the half angle in (0, pi / 2)) onto the plane: false unless the
// plane holds the apex within `tolerance` and touches the cone along a
// generator (its normal at pi / 2 - a from the axis, within 1e-6).
bool cone_development(const double apex[3], const double axis[3], double half_angle, const Frame& plane, double cut,
                      double tolerance, Development* d);
// The curve carried by the development: wrapped from the plane onto the
// cylinder, or unwrapped from the cylinder (each point taken square to
// the axis, the angle followed continuously from the start's) onto the
// plane; fitted within `tolerance` (sampling doubled up to 1024 spans).
Curve develop_curve(const Curve& curve, const Development& d, bool unwrap, double tolerance);
// One point carried the same way (`previous`: the angle of the point
// before along a curve being unwrapped, updated; NaN for none).
void develop_point(const Development& d, bool unwrap, const double in[3], double* previous, double out[3]);

}  // namespace KN
