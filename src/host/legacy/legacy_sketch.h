// The legacy sketcher's settings: one block of the session (not of a part),
// as the legacy sketcher kept them, back to the defaults at a host reset.
// Their meanings in this host (docs/host/legacy.md, "Legacy sketch
// settings"):
//   1 angle tolerance (degrees, 0 to 20): how near to horizontal, vertical
//     or parallel a legacy sketch's line may be to be taken as such;
//   2 distance tolerance (0 or more): how near two points may be to be
//     taken as one;
//   3 the name prefix of legacy sketches (at most LEGACY_SKETCH_text_max
//     characters);
//   4 the orientation: two flags, 1 or 2 (1: the sketch's X along the work
//     coordinate system's X, 2: along its Y; 1: the normal kept, 2: turned);
//     a change re-places the work coordinate system on the active sketch;
//   5 three display flags, 1 shown or 2 hidden: constraints, degrees of
//     freedom and dimensions of the active sketch;
//   6 the drafting character size of legacy dimensions (below 0: 0.125);
//   7 the decimal places of legacy dimensions (0 to 9);
//   8 the dimension format (1 to 4), kept for the caller;
//   9 the label of legacy sketch dimensions: 1 the value, 2 the
//     expression's name, 3 "name=value".
#pragma once
#include <string>

constexpr size_t LEGACY_SKETCH_text_max = 30;  // characters of item 3

struct LEGACY_SKETCH_prefs_s {
    double angle_tolerance = 3.0;
    double distance_tolerance = 0.01;
    std::string name_prefix = "SKETCH_";
    int orientation[2] = {1, 1};
    int display[3] = {1, 1, 1};
    double char_size = 0.125;
    int decimal_places = 2;
    int format = 1;
    int label = 1;
};

const LEGACY_SKETCH_prefs_s& LEGACY_SKETCH_ask_prefs();
// Stores them as given: the callers check the ranges.
void LEGACY_SKETCH_set_prefs(const LEGACY_SKETCH_prefs_s& prefs);
