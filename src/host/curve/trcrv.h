// The host's trim curve features: a curve (or a chain of curves, joined
// end to end by the curve joiner) trimmed or extended at one or
// two bounding objects (curves, edges, faces, datum planes) or by a
// length, kept as a feature (kind "TRCRV", output kind
// feature_output_curve: a new curve; the curve trimmed is left as it is)
// that follows its curve, bounds and expression.  See docs/host/curve.md,
// "Trim curve features".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr int TRCRV_ERR_several = 671327;   // a bound meets the curve more than once and no help point chooses
constexpr int TRCRV_ERR_no_hit = 875148;    // the curve does not meet a bound (even extended)
constexpr int TRCRV_ERR_not_trim = 875004;  // not a trim curve feature
constexpr int TRCRV_ERR_bad_data = 1105004; // a curve, bound or value the trim cannot take
constexpr int TRCRV_ERR_chain_gap = 875153; // the chain's curves no longer meet end to end
constexpr int TRCRV_ERR_chain = 875030;     // the chain's curves cannot be joined (a branch, a curve of no length)

// Host kinds: 0 at bounds, 1 by a length (the end moved by the value,
// positive outward), 2 to a length (the curve's whole length the value).
constexpr int TRCRV_kind_bounds = 0;
constexpr int TRCRV_kind_by_length = 1;
constexpr int TRCRV_kind_to_length = 2;

struct TRCRV_bound_s {
    tag_t object = 0;          // a curve, edge, face or datum plane (0: none)
    bool use_help_point = false;
    double help_point[3] = {0, 0, 0};
};
// The trim feature's data (a type of its own: TRCRV_appl_data_s is the
// length edit's record of curve_edit.h).  selector_b: the end that
// moves (0 the start, 1 the end) with one bound or a length; selector_a
// with two bounds: 0 bound 1 sets the start and bound 2 the end, 1 the
// other way round; with two bounds on a closed curve selector_b takes the
// piece running with the curve (0) or against it (1).  spline_extend: how
// a spline is continued past an end (0 and 1 tangent, 2 curvature, 3 the
// third derivative too).  With a direction, curve and edge bounds meet the
// curve where they seem to when seen along it.
struct TRCRV_feature_data_s {
    std::vector<tag_t> curves;  // one curve, or a chain joined before the trim
    int spline_extend = 0;
    int kind = 0;
    double tolerances[2] = {0, 0};
    int selector_a = 0, selector_b = 0;
    TRCRV_bound_s bounds[2];
    int n_bounds = 0;
    bool flag = false;
    int direction_mode = 0;  // 0 none, 1 a vector, 2 a direction object (kept)
    double direction[3] = {0, 0, 0};
    tag_t direction_object = 0;
    std::string expression;
    tag_t feature = 0;
};

// The candidate points where bound i (0 or 1) meets the curve, after a
// create that returned TRCRV_ERR_several.
const std::vector<double>& TRCRV_get_mult_int(int bound);
// The feature in the work part, solved at once: 0 (d->feature set) or a
// code (TRCRV_ERR_several with the candidates kept).
int TRCRV_create_frec(TRCRV_feature_data_s* d);
int TRCRV_update_frec(const TRCRV_feature_data_s& d);
int TRCRV_read_parms(tag_t feature, TRCRV_feature_data_s* d);
bool TRCRV_is_trim(tag_t feature);
