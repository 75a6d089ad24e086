// The host's intersection curves: where two sets of faces meet, kept as a
// feature (kind "INTERSECTION_CURVE", output kind feature_output_curve)
// whose outputs follow the faces at each update.  A set is one body (kind
// 1), faces of one body or face collectors (kind 2), or one datum plane
// (kind 3); bodies and faces are held through a face collector (so/
// collector.h).  See docs/host/surf.md, "Face evaluators and curves on
// faces".
#pragma once
#include <vector>

#include "host/feat/feat.h"

constexpr int ICURVES_ERR_not_icurve = 875004;  // not an intersection-curve feature
constexpr int ICURVES_ERR_two_planes = 1395062;  // both sets are datum planes
constexpr int ICURVES_ERR_no_curve = 1395063;    // the sets do not meet

constexpr int ICURVES_set_body = 1;
constexpr int ICURVES_set_faces = 2;
constexpr int ICURVES_set_plane = 3;

// One set: its kind, the objects it was given, and what stands for it (a
// face collector for kinds 1 and 2, the plane for kind 3); `given` when the
// caller gave the collector itself.
struct ICURVES_set_s {
    int kind = 0;
    std::vector<tag_t> objects;
    tag_t collector = 0;
    bool given = false;
};

// The host's intersection data (ICURVES_data_t).
struct ICURVES_data_t {
    double tolerance = 0;
    ICURVES_set_s sets[2];
    double angle_tolerance = 0;
    double preferences[2] = {0, 0};
    int output_type = 0, degree = 0, segments = 0;
};

// The feature in the work part, solved at once; 0 or the code.
int ICURVES_create_feature(const ICURVES_data_t& d, tag_t* feature);
// The feature given new sets and settings and solved at once (collectors
// it made for its old sets and no longer uses are deleted); 0 or the code.
int ICURVES_update_feature(const ICURVES_data_t& d, tag_t feature);
bool ICURVES_is_icurve(tag_t feature);
// The feature's data: its settings, and per set its kind and what stands
// for it (`objects` empty).
int ICURVES_read_parms(tag_t feature, ICURVES_data_t* d);
// Its curve-fit settings, for the next solve.
int ICURVES_set_curve_fit(tag_t feature, int method, int degree, int segments);
int ICURVES_ask_developed_curves(tag_t feature, std::vector<tag_t>* curves);
// The feature of an output curve and the face (or plane) of each set it
// lies on: 0, or 1 when the curve is the output of none.
int ICURVES_ask_curve_parents(tag_t curve, tag_t* feature, tag_t parents[2]);
