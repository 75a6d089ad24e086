// Closed-form places of datum planes and axes from the geometry they are
// constrained to (the relative datums of host/feat/datum.*): each
// reference comes in as a class (below) with its plain geometry, and a
// construction (a value of the datum tables) with a solution number gives
// one frame or one line.  See docs/host/feat.md, "Datums that follow their
// references".
#pragma once
#include "host/kernel/base.h"
#include "host/kernel/curves.h"

namespace KN {

// Reference classes of the relative datums.
enum DatumRefClass {
    datum_ref_point = 0,     // a point: `point`
    datum_ref_plane = 1,     // a planar face or datum plane: `point` on it, `dir` its unit normal
    datum_ref_line = 2,      // a straight edge, line or datum axis: `point` on it, `dir` its unit direction
    datum_ref_curve = 3,     // any other curve or edge: `curve`
    datum_ref_surface = 4,   // a face of another surface: `point` at its middle, `dir` its normal there
    datum_ref_cylinder = 5,  // `point` on the axis, `dir` the axis, `radius`
    datum_ref_cone = 6,      // `point` on the axis, `dir` the axis, `radius` there, `half_angle` (radians)
    datum_ref_sphere = 7,    // `point` the centre, `radius`
    datum_ref_direction = 8, // a direction object: `point` its origin, `dir` its unit vector
};
struct DatumRef {
    int cls = datum_ref_point;
    double point[3] = {0, 0, 0};
    double dir[3] = {0, 0, 1};
    double radius = 0;
    double half_angle = 0;
    Curve curve;
};

// The frame of a relative datum plane of construction `value` (a non-zero
// value of the plane table) and solution (1 to 5) from one or two
// references (given in any order: they are taken by ascending class),
// with the offset and angle (degrees) of its expressions.  The frame's Z is
// the normal, X the absolute X projected into the plane (Y when X lies
// near the normal).  Raises KN_ERR_no_solution when the geometry gives no
// such plane, KN_ERR_bad_parameter for a value or solution it does not
// have.
Frame datum_frames(const DatumRef* refs, int count, int value, int solution, double offset, double angle);

// The line of a relative datum axis of construction `value` (a value of the
// axis table; 0 with one reference: the reference's own axis).  Raises as
// datum_frames.
void datum_axis_line(const DatumRef* refs, int count, int value, double point[3], double direction[3]);

// The frame of a plane through `origin` normal to `normal` (X as above).
Frame datum_plane_frame(const double origin[3], const double normal[3]);

}  // namespace KN
