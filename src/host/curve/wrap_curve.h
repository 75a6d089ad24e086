// The host's wrap and unwrap curve features: curves carried between a
// plane and the cylinder or cone it touches by the surface's exact
// development (wrapped curves cut to the faces),
// kept as a feature (kind "WRAP_CURVE", output kind feature_output_curve:
// "WRAP" is the body wrap's) whose outputs follow the faces, the plane,
// the curves and the cut-line angle's expression.  See docs/host/curve.md,
// "Wrap and unwrap curves".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr int WRAP_ERR_option = 875143;       // a wrap option other than 0 or 1, a tolerance not above 0
constexpr int WRAP_ERR_not_face = 875028;     // a first-list object that is no face
constexpr int WRAP_ERR_not_cylinder = 875144; // faces of no one cylinder or cone, or a plane that does not touch it
constexpr int WRAP_ERR_off_faces = 875148;    // no wrapped curve lies on the faces
constexpr int WRAP_ERR_not_curve = 875145;    // a second-list object that is no curve or edge
constexpr int WRAP_ERR_not_wrap = 1105004;    // not a wrap curve feature
constexpr int WRAP_text_bytes = 133;          // the host's text, with its terminator

// The host's wrap data (WRAP_data_s).  option 0 wraps the curves from the
// plane onto the faces' cylinder, 1 unwraps them from it onto the plane;
// `plane` is a datum plane touching the cylinder; `text` the cut line's
// angle expression (degrees from the contact line, about the axis; empty:
// 180); the tolerances: the fit's distance and angle.
struct WRAP_data_s {
    int n_faces = 0;
    std::vector<tag_t> faces;
    tag_t plane = 0;
    int n_curves = 0;
    std::vector<tag_t> curves;
    int option = 0;
    std::string text;
    double distance_tolerance = 0, angle_tolerance = 0;
    tag_t feature = 0;
};

// The checks, first failure wins: the option and tolerances, the faces
// (of `part`; faces of one cylinder), the plane (touching it), the
// curves, the text's value.
int WRAP_validate_input(const WRAP_data_s& d, tag_t part);
// The feature in the work part, solved at once: 0 (d->feature set) or the
// code.
int WRAP_create_frec(WRAP_data_s* d);
// The feature given the data (d.feature) and solved; 0 or the code.
int WRAP_update_frec(const WRAP_data_s& d);
int WRAP_read_frec(tag_t feature, WRAP_data_s* d);
bool WRAP_frec_is_a_wrap(tag_t feature);
int WRAP_ask_output_curves(tag_t feature, std::vector<tag_t>* curves);
// The parents of an output curve: the first face, the plane, the curve it
// was carried from; and its feature.  1105004 (feature 0) for a curve no
// wrap feature made.
int WRAP_ask_wrap_curve_parents(tag_t curve, tag_t* face, tag_t* plane, tag_t* from, tag_t* feature);
