// The defining data of a swept feature as its inquiries hand it out: read
// from the record (its data, its size expressions, its profile inputs as
// they stand now), nothing in the model changed.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/curves.h"

constexpr int SWEEP_ERR_not_this_kind = 875004;   // the feature is not of the asked kind
constexpr int SWEEP_ERR_not_a_sweep = 670357;     // the feature is neither an extrusion nor a revolution

struct SWEEP_analysis {
    int method = 0;                // the host sweep type
    std::vector<tag_t> section;    // the profile's objects now (an edge by its name; 0 when gone)
    std::vector<KN::Curve> curves; // their curves now
    std::string limits[2];         // expression texts ("0.0" where there is none)
    std::string offsets[2];
    std::string taper;
    bool region_given = false;
    double region_point[3] = {0, 0, 0};
    bool solid = true;             // the profile closes: the sweep makes a solid
    double direction[3] = {0, 0, 1};  // the unit extrusion direction, or the revolution's axis
    std::vector<tag_t> trim_faces;    // the faces that bound it (at most two)
};

// True for the host sweep types of extrusions and revolutions.
bool SWEEP_is_extrusion_type(int method);
bool SWEEP_is_revolution_type(int method);

// The analysis of the feature `feature`: 0, FEAT_ERR_no_object for a tag
// that names no object, SWEEP_ERR_not_a_sweep for an object that is no
// sweep feature.
int SWEEP_ask_analysis(tag_t feature, SWEEP_analysis* out);
