// The host's combined projection curves: two curves, each swept along its
// own direction, cut with each other, kept as a feature (kind
// "CPROJ_CMB", output kind feature_output_curve) whose outputs follow the
// curves, the directions (a curve's own plane normal is taken again at
// each update) and the tolerance expression.  See docs/host/curve.md,
// "Combined projection curves".
#pragma once
#include <string>

#include "host/feat/feat.h"

constexpr int CPROJ_CMB_ERR_not_cmb = 875004;        // not a combined-projection feature
constexpr int CPROJ_CMB_ERR_bad_option = 875193;     // a direction option not 0 or 1
constexpr int CPROJ_CMB_ERR_same_curve = 875194;     // the two curves are one
constexpr int CPROJ_CMB_ERR_not_planar = 875195;     // option 0 on a curve without a plane
constexpr int CPROJ_CMB_ERR_failed = 875196;         // the feature could not be made or changed
constexpr int CPROJ_CMB_ERR_not_square = 875197;     // the directions are not perpendicular
constexpr int CPROJ_CMB_ERR_no_vector = 875053;      // a vector direction of no length
constexpr int CPROJ_CMB_ERR_not_here = 875124;       // a curve of another part
constexpr int CPROJ_CMB_ERR_no_object = 875027;      // a tag that names no object
constexpr int CPROJ_CMB_ERR_not_curve = 875033;      // an object that is no curve or edge

// One curve and its direction (option 0 its plane's normal, 1 the vector).
struct CPROJ_CMB_curve_s {
    tag_t curve = 0;
    int option = 0;
    double vector[3] = {0, 0, 0};
};
// The host's combined-projection data (CPROJ_CMB_data_s).
struct CPROJ_CMB_data_s {
    tag_t feature = 0;
    CPROJ_CMB_curve_s curves[2];
    std::string tolerance = "0.0";  // an expression: the gap within which the outputs are joined
    double tolerance_value = 0;
    double distance_tolerance = 0, angle_tolerance = 0;
    int output_type = 0, degree = 7, segments = 1;
};

// The direction a curve is swept along: the vector, or the normal of its
// plane; 0, CPROJ_CMB_ERR_not_planar or CPROJ_CMB_ERR_no_vector.
int CPROJ_CMB_direction(const CPROJ_CMB_curve_s& c, double out[3]);
// The checks of the data, first failure wins: options, each curve (an
// object, a curve or edge, of the work part), the two differ, directions,
// perpendicular (unit directions within 1e-10).
int CPROJ_CMB_validate(const CPROJ_CMB_data_s& d);
// The feature in the work part, solved at once; 0 or the code.
int CPROJ_CMB_create_frec(CPROJ_CMB_data_s* d);
// The feature given the data (d.feature) and solved; 0 or the code.
int CPROJ_CMB_update_frec(const CPROJ_CMB_data_s& d);
int CPROJ_CMB_read_frec(tag_t feature, CPROJ_CMB_data_s* d);
bool CPROJ_CMB_frec_is_a_cproj_cmb(tag_t feature);
int CPROJ_CMB_read_curves(tag_t feature, std::vector<tag_t>* curves);
// Its curve-fit settings, kept for the next solve.
int CPROJ_CMB_set_curve_fit(tag_t feature, int method, int degree, int segments);
