// The host's modelling tolerances (srfc1): the distance and angle
// tolerances of the session, which curve edits and constructions measure
// against.  Session-wide; a process reset brings back the defaults.
#pragma once

struct SRFC_tolerances_s {
    double distance;  // part units
    double angle;     // degrees
};

constexpr double SRFC_default_distance = 0.01;
constexpr double SRFC_default_angle = 0.5;

// The session's tolerances.
const SRFC_tolerances_s& srfc1();
// Sets them; values that are not above zero and finite are refused
// (KN_ERR_bad_parameter) and nothing changes.
void SRFC_set_tolerances(double distance, double angle);
