// The host's projected curves: curves, edges and points (also as the
// members of a sketch or the outputs of a curve feature) projected onto faces,
// sheet bodies and datum planes along the faces' normals, toward a point
// or along a vector (one side or both), kept as a feature (kind
// "PROJ_CURVE", output kind feature_output_curve) whose outputs follow the
// curves and faces at each update.  The plain road makes the feature,
// takes its curves and removes the feature.  See docs/host/surf.md,
// "Face evaluators and curves on faces".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr int CPROJ_ERR_not_proj = 875004;     // not a curve projection feature
constexpr int CPROJ_ERR_no_input = 875005;     // no curve or no face
constexpr int CPROJ_ERR_no_object = 875027;    // a tag of no object
constexpr int CPROJ_ERR_bad_object = 875033;   // an object of the wrong kind
constexpr int CPROJ_ERR_zero_vector = 875041;  // a direction without length
constexpr int CPROJ_ERR_bad_option = 875120;   // option_3 outside 0..3
constexpr int CPROJ_ERR_failed = 875124;       // nothing projected
constexpr int CPROJ_ERR_bad_kind = 875159;     // a kind outside 1..6
constexpr int CPROJ_ERR_other_part = 875161;   // an object of another part
constexpr int CPROJ_ERR_bad_angle = 875178;    // an angle beyond +-90 degrees

// The host's projection data (CPROJ_data_s).
struct CPROJ_data_s {
    int output_mode = 2;  // 1 feature, 2 copy, 3 move
    int version = 1;
    int multiplicity = 1;
    int arcl_opt = 0;
    int fit_method = 0, degree = 7, segments = 1;
    int kind = 1;         // 1 normal, 2 point, 3 vector, 4 angle, 5 line, 6 arc length
    tag_t object = 0;
    double vec[3] = {0, 0, 1};
    double xvec[3] = {0, 0, 1};
    double angle = 0;          // radians
    std::string angle_text;    // degrees, the expression's formula
    double angle_point[3] = {0, 0, 0};
    int option_1 = 0, option_2 = 0, option_3 = 0;
    double tolerances[2] = {0, 0};
};
constexpr int CPROJ_latest_version = 1;

// 0, or the first failure of the checks create and edit share.
int CPROJ_validate(const std::vector<tag_t>& curves, const std::vector<tag_t>& faces, const CPROJ_data_s& d);
// The feature in the work part, solved at once; 0 or the code.
int CPROJ_create_feature(const std::vector<tag_t>& curves, const std::vector<tag_t>& faces, const CPROJ_data_s& d,
                         tag_t* feature);
bool CPROJ_is_proj_feature(tag_t feature);
// The feature's output curves in order.
int CPROJ_ask_curves(tag_t feature, std::vector<tag_t>* curves);
// Removes the feature's parameters: the feature and its angle expression
// go, its curves stay as plain curves.
int CPROJ_remove_parms(tag_t feature);
// The feature's data, curves and faces as stored.
int CPROJ_read(tag_t feature, CPROJ_data_s* d, std::vector<tag_t>* curves, std::vector<tag_t>* faces);
// The projections of one curve (or point, sketch, curve feature) as new
// splines and points of the work part (none when it meets no face); 0 or
// the code.
int CPROJ_create_curves(tag_t curve, const std::vector<tag_t>& faces, const CPROJ_data_s& d, std::vector<tag_t>* made);
// The edit: the feature takes the new curves (less those that a sketch
// among them stands for), faces and data (its angle expression follows
// the kind) and is solved again; its output table is carried over to the
// new inputs (a sketch or curve feature in the place of what it stands
// for) so that its outputs keep their identity.
// Raises FEAT_ERR_no_object for no feature, CPROJ_ERR_not_proj for
// another.
int CPROJ_edit_feature(tag_t feature, const std::vector<tag_t>& curves, const std::vector<tag_t>& faces,
                       const CPROJ_data_s& d);
// The feature's curve-fit settings; it is rebuilt at the next update.
// Raises as the edit.
int CPROJ_set_curve_fit(tag_t feature, int method, int degree, int segments);
// The projection feature of an output curve and the curve and face it was
// projected from: 0; 1 when the curve is the output of none; 2 when its
// inputs are not known.
int CPROJ_ask_proj_curve_parents(tag_t curve, tag_t* feature, tag_t* first, tag_t* second);
