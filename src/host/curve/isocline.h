// The host's isocline curves: the lines on faces along which the face's
// normal makes a given angle (or each angle of a range) with a direction,
// kept as a feature (kind "ISOCLINE", output kind feature_output_curve)
// whose outputs follow the faces, the direction and the angle expressions.
// See docs/host/curve.md, "Isocline curves".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr int ISOCLINE_ERR_not_isocline = 1105004;  // not an isocline feature (the inquiry's first argument)
constexpr int ISOCLINE_ERR_failed = 875198;         // no feature made: the faces have no such isocline
constexpr int ISOCLINE_ERR_faces = 1105004;         // setting_1 names no face, body or face collector
constexpr int ISOCLINE_ERR_sides = 1105005;         // setting_2 neither 0 nor 1
constexpr int ISOCLINE_ERR_direction = 1105006;     // a direction of no length or not finite
constexpr int ISOCLINE_ERR_angle = 1105007;         // an angle outside 0 to 180, a step not above 0
constexpr int ISOCLINE_ERR_range_1 = 1105013;       // a range start outside 0 to 180
constexpr int ISOCLINE_ERR_range_2 = 1105014;       // a range end outside 0 to 180
constexpr int ISOCLINE_text_bytes = 133;            // the host's texts, with their terminator
constexpr int ISOCLINE_max_angles = 1000;           // the angles one range may give

// The host's isocline data (ISOCLINE_data_s).  setting_1 names the faces
// (a face, a body: all its faces, or a face collector); setting_2 1 takes
// the angle on both sides (θ and 180 - θ), 0 only θ.  Angles in degrees.
struct ISOCLINE_data_s {
    tag_t feature = 0;
    double direction[3] = {0, 0, 1};
    bool range = false;
    std::string angle, range_1, range_2;  // expressions; with `range` the angle is the step
    int setting_1 = 0, setting_2 = 0;
    double tolerance = 0;
    int output_type = 0, degree = 7, segments = 1;
    int flag = 1;
};

// The checks of the data and its texts' values (evaluated in `part`),
// first failure wins: faces (of `part`, else FEAT_ERR_bad_input), sides,
// direction, the angle, the range's ends, the number of angles; an
// expression's own code when a text does not evaluate.
int ISOCLINE_validate_input(const ISOCLINE_data_s& d, tag_t part);
// The feature in the work part, solved at once: 0 (d->feature set), or
// the code (ISOCLINE_ERR_failed when the faces have no such isocline).
int ISOCLINE_create_frec(ISOCLINE_data_s* d);
// The feature given the data (d.feature) and solved; 0 or the code.
int ISOCLINE_update_frec(const ISOCLINE_data_s& d);
int ISOCLINE_read_frec(tag_t feature, ISOCLINE_data_s* d);
bool ISOCLINE_frec_is_a_isocline(tag_t feature);
// The feature's own distance tolerance.
double ISOCLINE_ask_tol(tag_t feature);
int ISOCLINE_ask_output_curves(tag_t feature, std::vector<tag_t>* curves);
// The angles (degrees) a feature of these values traces, in order:
// `angle` alone, or from `start` to `end` (either way) in steps of
// `angle`; each with 180 - θ after it when `both` (once where they
// agree).  Empty when there would be more than ISOCLINE_max_angles.
std::vector<double> ISOCLINE_angles(bool range, double angle, double start, double end, bool both);
