// Section surfaces ("SECTION_SURFACE"): a sheet body of its own swept
// through sections at stations of a spine.  Each section runs across the
// spine from a point of the first control curve to a point of another,
// shaped by the section type's rule (see SECSRF_curves_count and
// docs/host/feat.md, "Section surfaces"): a conic (start, apex, end and
// a weight from rho, a shoulder curve or the circle) or a circular arc
// whose radius (and angle) follow host laws along the spine.  At station s
// (0 to 1, by length along the spine) every control curve gives its point
// at the same fraction s of its length.
//
// The feature keeps its tolerance and its constant rho as size
// expressions (in that order); the type, form option, sense, host rho
// method, the three laws (copies of their data), the control curves and
// the spine as kind data; the tangent faces as typed face inputs (held by
// name).
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/law/law.h"

constexpr const char* SECSRF_feature_type = "SECTION_SURFACE";
constexpr int SECSRF_max_curves = 6;

// Host rho methods.
constexpr int SECSRF_rho_none = 0;      // the type has no rho
constexpr int SECSRF_rho_constant = 1;  // the constant-rho expression
constexpr int SECSRF_rho_default = 4;   // rho 0.5 (a parabola), no value of its own
constexpr int SECSRF_rho_law = 5;       // the rho law

struct SECSRF_parms {
    int type = 0;
    int form_option = 0;
    int sense = 0;
    int rho_method = SECSRF_rho_none;
    std::string rho_text = "0.5";       // the constant rho's expression text (method 1)
    std::string tolerance_text = "0.01";
    bool has_rho_law = false, has_radius_law = false, has_angle_law = false;
    MODL_law_t_data rho_law, radius_law, angle_law;
    tag_t start_face = 0, end_face = 0;
    LAW_section curves[SECSRF_max_curves];
    bool curve_given[SECSRF_max_curves] = {false, false, false, false, false, false};
    LAW_section spine;
};

// The number of control curve strings a type reads (0 for no type).
int SECSRF_curves_count(int type);
// Which laws and faces a type takes.
bool SECSRF_has_rho(int type);
bool SECSRF_has_radius(int type);
bool SECSRF_has_angle(int type);
// 2 for types of start and end faces, 1 for a start face only, else 0.
int SECSRF_face_count(int type);
// The host's tests of radius and angle pairs (start, end): radii finite
// and not negative; angles above 0 and at most 360 degrees.
bool SECSRF_is_valid_radius(double start, double end);
bool SECSRF_is_valid_angle(double start, double end);

// True for a section surface.
bool SECSRF_is_a(tag_t feature);
// A new section surface of the work part, built at once: 0 and the
// record, or the code of a failure with nothing made.
int SECSRF_create(const SECSRF_parms& parms, FEAT_record** record);
// Replaces every parameter of a section surface (its size expressions
// edited to the new texts) and logs it for the next update; raises the
// code of a refusal.  The caller runs it under a mark.
void SECSRF_edit(tag_t feature, const SECSRF_parms& parms);
// The parameters of a section surface (faces as their objects now, 0 for
// one whose name is gone; the texts as the sizes' formulas); raises
// FEAT_ERR_not_a_feature for other tags.
SECSRF_parms SECSRF_ask(tag_t feature);
// The value of the feature's size `index` (0 tolerance, 1 constant rho).
double SECSRF_ask_size(tag_t feature, int index);
