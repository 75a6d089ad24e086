// The defining data of splines fitted through points, and the curve edits
// of the geometry service (point moves, trims, refits, lengths, fillets and
// bridges).
//
// A spline made through points may keep its defining data (`BCDF`): the
// points, the slope and curvature conditions in the host's numbering, the
// parameters, the degree and periodicity.  The spline is in step with it
// until another edit changes the curve (a point move, a trim, a refit, a
// new length, new spline data): the data stay, marked out of step.
//
// Host slope types (the defining data keep these):
//   0  the first derivative, as given (with respect to the parameter)
//   1  automatic: estimated from the neighbouring points (to be computed)
//   2  a direction: its length is to be computed (the chord speed: the
//      length of the chords over the parameter span)
//   3  automatic, computed (the vector holds the slope used)
//   4  a direction, its length computed (the vector holds the slope used)
//   5  a direction whose length was set by an earlier fit (kept as given)
//   6  no slope (input only)
// Host curvature types:
//   0  the curvature vector (towards the centre of curvature, of length one
//      over the radius; its part along the slope is not used): the fit's
//      second derivative is |slope|^2 times it
//   1  the second derivative, as given (with respect to the parameter)
//   2  no curvature (input only)
// Without parameters the points get chord-length parameters from 0 to 1.
// A periodic definition holds its closing point once more at the end (the
// first point again), whose parameter ends the period.
#pragma once
#include <memory>
#include <vector>

#include "host/kernel/curves.h"
#include "host/om/om.h"

// The host's fitting codes (KN_FIT_*, kernel/curves.h) are raised or
// returned by these functions.

constexpr int BCDF_slope_vector = 0;
constexpr int BCDF_slope_auto = 1;
constexpr int BCDF_slope_direction = 2;
constexpr int BCDF_slope_auto_done = 3;
constexpr int BCDF_slope_direction_done = 4;
constexpr int BCDF_slope_direction_kept = 5;
constexpr int BCDF_slope_none = 6;
constexpr int BCDF_curvature_vector = 0;
constexpr int BCDF_curvature_second_derivative = 1;
constexpr int BCDF_curvature_none = 2;

// One defining point as the interface hands it over (host types).
struct BCURVE_pt_slope_crvatr_s {
    double point[3];
    int slope_type;
    double slope[3];
    int crvatr_type;
    double crvatr[3];
};

// A slope or curvature condition at a point (position 1-based).
struct BCDF_condition_s {
    int position;
    int type;
    double vector[3];
};

struct BCDF_s {
    int order = 0;          // degree + 1
    int periodic = 0;       // 1: closed; the last point is the closing point
    std::vector<double> points;  // x, y, z per point
    std::vector<double> parameters;
    std::vector<BCDF_condition_s> slopes;
    std::vector<BCDF_condition_s> curvatures;
    int algorithm_version = 0;
    int npoints() const { return static_cast<int>(points.size() / 3); }
};
using BCDF_p_t = std::unique_ptr<BCDF_s>;

// The counts check: 0 or a fitting code.
int BCRVFIT_check_integer_data(int degree, int periodicity, int npoints, int nslopes, int ncurvatures, int unused);
// Defining data from points in host types (0 or a fitting code; *out set
// only on success).  Parameters: one per point or null.
int BCURVE_convert_to_bcdf(int degree, int periodicity, int npoints, const BCURVE_pt_slope_crvatr_s* points,
                           const double* parameters, BCDF_p_t* out);
// Computes the slopes to be computed (types 1 and 2 become 3 and 4).
void BCDF_update_slopes(BCDF_s* df);
// Checks the curvatures against their slopes.
void BCDF_update_curvatures(BCDF_s* df);
void BCDF_set_algorithm_version(BCDF_s* df, int version);
// The consistency check of stored data: 0 or a fitting code.
int BCDF_check_defining_data(const BCDF_s& df);
// The fitted curve (raises a fitting code).
KN::Curve BCEV_create_exact(const BCDF_s& df);
// A spline of the work part over the curve; it keeps the data when `keep`.
tag_t BC_generate_eid(const BCDF_s& df, const KN::Curve& curve, int keep);
// Refits the spline from the data (slopes and curvatures computed first);
// it keeps the data, in step, when `keep`; otherwise its old data, if any,
// stay out of step.
void BC_edit_exact(BCDF_s& df, tag_t spline, int unused, int keep);
// A copy of the spline's kept defining data, null when it has none.
BCDF_p_t BC_read_df_data_internal(tag_t spline);
// 1 when the spline has defining data and was changed since its fit.
int BC_is_spline_out_of_sync(tag_t spline);
// The number of defining points the spline keeps (0: none).
int es0918np(tag_t spline);
// keep 0: the spline drops its defining data.
void es0929sync(tag_t spline, int keep);
// The algorithm version of the spline's defining data (0: none).
int ES_read_b_curve_algorithm_version(tag_t spline);

// True when the curve crosses itself.
bool CMP_is_self_intersect_curve(tag_t curve);

// --- The spline feature ------------------------------------------------------
// A feature of kind "BCURVE" whose output is an existing spline of its part
// (its `bcurve`): the spline becomes the feature's, and goes with it.
// Replacing the spline takes effect at the feature's next solve; asking
// gives the new one at once.
constexpr int BCURVE_ERR_cannot_make = 875134;  // no spline, or one already a feature's output
// The feature in the spline's part, under the caller's mark: 0 (*feature)
// or BCURVE_ERR_cannot_make (nothing made).
int BCURVE_create_frec(tag_t spline, tag_t* feature);
// The spline a spline feature holds (0 for another object).
tag_t BCURVE_ask_spline(tag_t feature);
// Makes the feature hold `spline` (a spline of its part that is no other
// feature's output), logged for the next update.  Raises
// FEAT_ERR_not_a_feature for a feature of another kind and
// BCURVE_ERR_cannot_make for a spline it cannot hold.
void BCURVE_set_spline(tag_t feature, tag_t spline);
