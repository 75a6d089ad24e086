// Edits of sweep features (EXTRUDED, REVOLVED, TUBE): their section and
// guide strings, their axis and their tolerances.  The strings are the
// feature's typed inputs: the profile is the section string, the path of
// a sweep along one (type 300) and of a tube (400) the guide string.
// Every edit marks the part's history changed; the next update builds the
// feature again.  See docs/host/feat.md, "Sweep edits".
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/sweep_ask.h"  // SWEEP_ERR_not_a_sweep: also a string the sweep cannot have

// Host codes of the sweep edits.
constexpr int SWEEP_ERR_not_a_string = 670049;     // a string object that is no curve of a string type or edge
constexpr int SWEEP_ERR_no_section = 671379;       // the edit leaves a sweep that needs a section without one
constexpr int SWEEP_ERR_no_guide = 671380;         // the edit leaves a sweep of type 300 or 400 without a guide
constexpr int SWEEP_ERR_no_axis = 690000;          // the sweep has no axis to report
constexpr int SWEEP_ERR_bad_tolerance = 670403;    // a tolerance below 0 or not above 1e-10

// True when the feature is a sweep (an extrusion, revolution or tube).
bool SWEEP_is_a_sweep_frec(const FEAT_record* f);
// The host sweep type of a sweep (102 to 107, 201 to 203, 300, 400).
int SWEEP_ask_kind(const FEAT_record& f);

// The section and guide strings of a sweep, as objects: curves, and edges
// as the edge objects of their names (answering nothing while the name is
// gone).
struct SWEEP_strings {
    std::vector<tag_t> sections;
    std::vector<tag_t> guides;
};
SWEEP_strings SWEEP_ask_strings(const FEAT_record& f);
// Whether an object may stand in a string: a line, arc, conic or spline,
// or an edge.
bool SWEEP_is_string_object(tag_t object);
// Gives a sweep new strings, checked: SWEEP_ERR_not_a_string for an
// object that cannot stand in a string, SWEEP_ERR_not_a_sweep for a
// string its type does not have (guides of an extrusion or a revolution,
// sections of a tube), SWEEP_ERR_no_section / SWEEP_ERR_no_guide for a
// string its type needs left empty, the codes of FEAT_set_inputs.  Its
// other inputs (trim objects, a datum axis) stay.  Raises; nothing changes
// then.
void SWEEP_set_strings(FEAT_record* f, const SWEEP_strings& strings);
// The strings replaced: the sections are the objects of the first and
// third pairs, the guides those of the second and fourth; a kind of
// string whose two counts are 0 keeps its objects.  As SWEEP_set_strings;
// SWEEP_ERR_not_a_sweep for no sweep.
int SWEEP_replace_sweep_strings(FEAT_record* f, int n1, const tag_t* a1, int n2, const tag_t* a2, int n3,
                                const tag_t* a3, int n4, const tag_t* a4);

// The axis of a sweep: its point and unit direction (a datum axis's while
// it follows one).  Returns 1, or 0 when the type has no axis of its own
// (through-all and trimmed types: 107, 108, 202 to 205); `error` 0.
int SWEEP_ask_axis(const FEAT_record& f, tag_t* axis, double point[3], double direction[3], int* error);
// Gives the sweep the axis through `point` along `direction` (a feature
// that followed a datum axis no longer does).  Raises KN_ERR_degenerate
// (875136) for a direction of no length or not finite.
void SWEEP_set_axis(FEAT_record* f, const double point[3], const double direction[3]);
// Sets the sweep's distance tolerance (its own modelling tolerance) and
// angle tolerance; 1 when either changed, else 0.  Raises
// SWEEP_ERR_not_a_sweep for no sweep.
int SWEEP_set_tolerance(FEAT_record* f, const double tolerances[2]);
// The angle tolerance set on a sweep (0: none).
double SWEEP_ask_angle_tolerance(const FEAT_record& f);
