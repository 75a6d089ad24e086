// Smart transformations: smart objects whose result is a coordinate frame
// with a scale (an origin, three orthonormal axes, a scale factor and the
// 4 x 4 matrix made of them), kept associative to the objects that define
// them like every smart object (so.h: one record class, TRX::XFORM_parms,
// evaluated, cached, updated and stored as the others).  The extracting
// creators of the other kinds place their copy by one.  See
// docs/host/so.md, "Smart transformations".
#pragma once
#include "host/so/so.h"

// A transformation's value.  The matrix (XFORM_matrix_of_frame) is row by
// row: column j (j < 3) the j-th axis times the scale, the last column the
// origin, the last row 0 0 0 1; it maps a point given in the frame to
// absolute coordinates.
struct XFORM_frame {
    double origin[3] = {0, 0, 0};
    double x[3] = {1, 0, 0};
    double y[3] = {0, 1, 0};
    double z[3] = {0, 0, 1};
    double scale = 1;
};

// Codes of the transformations' constructions (the kernel's range).
constexpr int XFORM_ERR_degenerate = KN_ERR_degenerate;   // collinear points, parallel axes or planes
constexpr int XFORM_ERR_bad_scale = KN_ERR_bad_parameter;  // a scale of 0 or one that is not finite

// The transformation check: an object of the transformation class (a
// smart object whose record is a transformation's).
bool XFORM_is_xform(tag_t object);
// The frame of a transformation now; NULL_TAG is the identity.  Raises
// SO_ERR_wrong_class for an object that is no transformation.
XFORM_frame XFORM_ask_frame(tag_t xform);
void XFORM_matrix_of_frame(const XFORM_frame& f, double m[16]);
// The frame of a transformation's result (SO_result_frame) and back.
XFORM_frame XFORM_frame_of_value(const SO_value& v);
SO_value XFORM_value_of_frame(const XFORM_frame& f);

// Placing by a frame: a point (origin + scale * rotated point), a vector
// that has a length (scale * rotated vector) and a direction (rotated only).
void XFORM_apply_point(const XFORM_frame& f, const double in[3], double out[3]);
void XFORM_apply_vector(const XFORM_frame& f, const double in[3], double out[3]);
void XFORM_apply_direction(const XFORM_frame& f, const double in[3], double out[3]);

// The frame of an origin and two axes: `first` is unitised, `second`
// orthogonalised against it; `which` says which axes they are (0: X and Y,
// 1: X and Z, 2: Y and Z), the third completes a right-handed frame.
// Raises XFORM_ERR_degenerate for parallel or zero axes, XFORM_ERR_bad_scale.
XFORM_frame XFORM_frame_of_axes(const double origin[3], const double first[3], const double second[3], int which,
                                double scale);
// Origin the first point, X towards the second, the XY plane through the
// third (XFORM_ERR_degenerate when they are collinear or coincide).
XFORM_frame XFORM_frame_of_points(const double p1[3], const double p2[3], const double p3[3], double scale);
// Origin the planes' common point, X the first normal, Y the second
// orthogonalised against it, Z = X x Y (XFORM_ERR_degenerate when two
// planes are parallel or the three share a line).
XFORM_frame XFORM_frame_of_planes(const double origins[3][3], const double normals[3][3], double scale);
// The offset of a base frame: origin moved by `offset` given in the base's
// axes (times its scale), then the axes turned about their own X, then the
// new Y, then the new Z by the angles in degrees; the scale replaced.
XFORM_frame XFORM_frame_offset(const XFORM_frame& base, const double offset[3], const double degrees[3],
                               double scale);
// A frame placed by another: its origin and axes mapped, scales multiplied.
XFORM_frame XFORM_frame_placed(const XFORM_frame& f, const XFORM_frame& by);

// --- Creators (each a smart transformation of the part of `part_object`) ----------

// From numbers: X and Y as XFORM_frame_of_axes(0).
tag_t XFORM_create_doubles(tag_t part_object, SO_update_option_t update, const double origin[3], const double x[3],
                           const double y[3], double scale);
// The assembly-context transformation between two part occurrences: it
// maps coordinates of `from`'s part to those of `to`'s (the part it is
// made in), and follows both placements at each update.
tag_t XFORM_assy_context_parms_create(tag_t to, tag_t from, SO_update_option_t update);
bool XFORM_is_assy_context_xform(tag_t xform);
// The part occurrence that stands, seen from the part occurrence `occ` of
// the transformation's part, where its `from` occurrence stands seen from
// its `to`: the same instance path relative to the nearest common
// assembly.  0 when that tree has no such occurrence.
tag_t XFORM_map_part_occurrence(tag_t xform, tag_t occ);

// --- Setters (a transformation from numbers; each logs it for update) -------------

void XFORM_set_point(tag_t xform, const double origin[3]);
void XFORM_set_xy_directions(tag_t xform, const double x[3], const double y[3]);
void XFORM_set_scale(tag_t xform, double scale);
