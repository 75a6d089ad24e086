// The host's section curves: bodies, faces, faceted models and curves cut
// by a set of planes, kept as a feature (kind "SECTION_CURVE", output kind
// feature_output_curve) whose outputs follow the model at each update, or
// made once as plain curves.  Four plane sets: planes the caller selects,
// planes parallel to a base plane, planes through an axis (radial) and
// planes normal to a curve.  See docs/host/curve.md, "Section curves".
#pragma once
#include <vector>

#include "host/kernel/base.h"
#include "host/om/om.h"

constexpr int INTSEC_ERR_no_section = 875359;    // no curve resulted
constexpr int INTSEC_ERR_not_readable = 875030;  // not a section feature, or the parents are not found
constexpr int INTSEC_ERR_not_section = 875004;   // ask type: not a section feature
constexpr int INTSEC_ERR_not_a_curve = 875033;   // not a curve of a section feature

constexpr int INTSEC_type_selected = 0;
constexpr int INTSEC_type_parallel = 1;
constexpr int INTSEC_type_radial = 2;
constexpr int INTSEC_type_perpcrv = 3;

// Planes normal to a curve.  `method`: 1 `count` planes spaced evenly in
// length from `values[0]` to `values[1]` (fractions of the curve's length,
// 0 its start, 1 its end); 2 the same spaced evenly in parameter; 3 a plane
// every `values[2]` of length from `values[0]` to `values[1]`; 4 one plane
// where the curve comes nearest to the point `second`.  Any other method
// gives no plane.  `values[3]`: a length added to every station (kept on
// the curve); `values[4]`: the least spacing, a station nearer than that to
// the one before it is dropped.
struct INTSEC_perpcrv_data_s {
    tag_t curve = 0;
    tag_t second = 0;
    int method = 0;
    int count = 0;
    double values[5] = {0, 0, 0, 0, 0};
};

// The section data.  Parallel: planes at distances `parallel[0]` (start)
// to `parallel[1]` (end) every `parallel[2]` (step) along the base plane's
// normal.  Radial: planes through the axis at angles `radial[0]` to
// `radial[1]` every `radial[2]` degrees, angle 0 the half-plane through
// the point, counted right-handed about the axis's direction.  A step of 0
// gives the start alone.
struct INTSEC_data_s {
    bool associative = false;
    std::vector<tag_t> objects;  // sorted: bodies, then faces, faceted models, curves, planes
    int type = INTSEC_type_selected;
    std::vector<tag_t> planes;  // selected planes
    tag_t base_plane = 0;
    double parallel[3] = {0, 0, 0};
    tag_t axis = 0, point = 0;
    double radial[3] = {0, 0, 0};
    INTSEC_perpcrv_data_s perp;
    int fit_method = 0;  // 0 to 3
    bool second_option = false;
    int output_type = 0, max_degree = 0, max_segments = 0;  // the curve-fit defaults
    double tolerance = 0;
};

// The planes of the data now, as frames (origin, normal z).  Raises
// FEAT_ERR_bad_input for a plane, axis, point or curve that is gone or of
// the wrong kind, a point on the axis, or a set of more than 10000 planes.
std::vector<KN::Frame> INTSEC_planes(const INTSEC_data_s& d);
// The section feature in the work part, solved at once; 0 or the code
// (INTSEC_ERR_no_section when no curve results).
int INTSEC_create_feature(const INTSEC_data_s& d, tag_t* feature);
// The section as plain curves of the work part (no feature); 0 or the
// code (INTSEC_ERR_no_section when no curve results).
int INTSEC_curves(const INTSEC_data_s& d, std::vector<tag_t>* curves);
bool INTSEC_is_section(tag_t feature);
// The feature's data (objects as they resolve now); INTSEC_ERR_not_readable
// for anything else.
int INTSEC_read(tag_t feature, INTSEC_data_s* d);
// The feature's output curves.
int INTSEC_ask_curves(tag_t feature, std::vector<tag_t>* curves);
// The feature of an output curve, the object it cuts, the number of its
// plane in the set (from 0) and the plane's object: the selected plane,
// else the base plane, the axis or the curve.  1 when the curve is the
// output of no section feature.
int INTSEC_ask_section_curve_parents(tag_t curve, tag_t* feature, tag_t* object, int* plane_index, tag_t* plane);
