// The host's bridge-curve features: one curve joining two curves or edges
// at given positions, shaped by one of six methods, kept as a feature
// (kind "BRDGCRV", output kind feature_output_curve) that follows its
// curves, points and expressions.  See docs/host/curve.md, "Bridge curve
// features".
#pragma once
#include <string>

#include "host/feat/feat.h"

constexpr int BRDGCRV_ERR_bad_method = 875182;    // a method outside 0 to 5
constexpr int BRDGCRV_ERR_curve_1 = 875351;       // the first string is not one curve or edge
constexpr int BRDGCRV_ERR_curve_2 = 875352;       // the second string is not one curve or edge
constexpr int BRDGCRV_ERR_position = 875353;      // a position that does not evaluate
constexpr int BRDGCRV_ERR_option = 875354;        // method 3's option outside 0 to 2
constexpr int BRDGCRV_ERR_shape = 875355;         // a shape that does not evaluate (or is out of its range)
constexpr int BRDGCRV_ERR_position_range = 875357;  // a position outside 0 to 100
constexpr int BRDGCRV_ERR_shape_range = 875210;   // method 5's shape value outside 0.01 to 0.99
constexpr int BRDGCRV_ERR_curve_3 = 875292;       // the third string is not one open spline or edge
constexpr int BRDGCRV_ERR_later_point = 875304;   // a point made after the edited feature
constexpr int BRDGCRV_ERR_not_point = 1480000;    // a point tag that names no point
constexpr int BRDGCRV_ERR_not_bridge = 875004;    // a feature of another kind
constexpr int BRDGCRV_ERR_failed = 875136;        // the ends coincide or have no tangent

// Shape kinds: the values as tangent magnitudes, as depth and skew
// (fractions), or as one conic shape value.
constexpr int BRDGCRV_shape_magnitudes = 0;
constexpr int BRDGCRV_shape_depth_skew = 1;
constexpr int BRDGCRV_shape_rho = 2;

// The host's bridge parameters (BRDGCRV_s).
struct BRDGCRV_s {
    tag_t feature = 0;
    int method = 0;
    tag_t curves[3] = {0, 0, 0};  // the third only for method 4
    std::string positions[2];     // percent of each curve's range
    double position_values[2] = {0, 0};  // fractions
    tag_t points[2] = {0, 0};
    std::string shapes[2];
    int shape_kind = 0;
    double shape_values[2] = {0, 0};
    int directions[2] = {-1, -1};  // +1: the bridge runs against the curve's direction there
    int option = 0;
    double distance_tolerance = 0, angle_tolerance = 0;
};

// The single curve or edge a string of objects names: 0 unless the strings
// hold exactly one object, a line, arc, conic, spline or edge.
tag_t BRDGCRV_single_curve(int count, const tag_t* objects);

// The record's checks in their order, first failure wins (`feature` the
// edited feature, 0 when creating); the expressions evaluated in `part`.
// Fills the values, the shape kind and the points' positions (their texts
// rewritten as "%.4f" percent).
int BRDGCRV_check_and_convert(BRDGCRV_s* r, tag_t part);
// The feature in the work part, solved at once: 0 (r->feature set) or the
// code.
int BRDGCRV_create_frec(BRDGCRV_s* r);
// The feature given the record (r.feature) and solved; 0 or the code.
int BRDGCRV_update_frec(const BRDGCRV_s& r);
int BRDGCRV_read_parms(tag_t feature, BRDGCRV_s* r);
bool BRDGCRV_is_bridge(tag_t feature);
// The bridge curve a feature made (0 when failed).
tag_t BRDGCRV_ask_curve(tag_t feature);
