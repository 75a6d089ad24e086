// The host's offset curves in a face: strings of curves (sections) offset
// across one face by distances given as expressions, kept as a feature
// (kind "OCF", output kind feature_output_curve) whose outputs follow the
// face, the strings and the expressions at each update.  The face is held
// by its persistent name, each section as itself (with its curves, for the
// order of the update), each distance as a size expression of the feature.
// See docs/host/curve.md, "Offset curves in a face".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr int OCF_ERR_not_ocf = 875004;         // not an offset-in-face feature
constexpr int OCF_ERR_bad_method = 875406;      // a method outside 0..3
constexpr int OCF_ERR_bad_join = 875407;        // the join option not 0 or 1
constexpr int OCF_ERR_bad_option = 875409;      // the trim or reverse option not 0 or 1
constexpr int OCF_ERR_bad_face = 875410;        // no face, or a tag that is no face
constexpr int OCF_ERR_bad_direction = 875411;   // a string's side not 1 or -1
constexpr int OCF_ERR_bad_offset = 875412;      // an offset text that does not evaluate
constexpr int OCF_ERR_no_string = 875413;       // the section is not one of the record's strings
constexpr int OCF_ERR_no_strings = 875085;      // no string to offset
constexpr int OCF_ERR_bad_section = 875084;     // a string's tag that is no section
constexpr int OCF_ERR_bad_value = 875036;       // a tolerance not above 0
constexpr int OCF_ERR_no_reference = 690009;    // no offset point on the face for the section

// Data-set and item states of an edit.
constexpr int OCF_set_new = 0;
constexpr int OCF_set_changed = 1;
constexpr int OCF_removed = 2;
constexpr int OCF_item_changed = 1;

struct OCF_item_s {
    std::string text;
    double value = 0;
    int state = OCF_item_changed;
};
struct OCF_data_set_s {
    tag_t section = 0;
    int direction = 1;
    std::vector<OCF_item_s> items;
    int state = OCF_set_new;
};
// The offset-in-face application data (OCF_appl_data_s).
struct OCF_appl_data_s {
    tag_t feature = 0;
    tag_t face = 0;
    int face_status = 0;          // 1 given, 3 no face object
    unsigned char trim = 0;       // option 1
    int method = 0;               // option 2: 0 chord, 1 along the surface, 2 tangent, 3 along the surface to both sides
    int join[2] = {0, 0};         // option 3, in both
    int reverse = 0;              // option 4
    double values[3] = {0, 0, 0}; // fit tolerance, angle tolerance (degrees), join gap
    std::vector<OCF_data_set_s> sets;
};

// The value of an offset text in `part` (an assignment's formula, or the
// formula); 0 or the expression service's code.
int OCF_evaluate_text(tag_t part, const std::string& text, double* value);
// The feature in the work part, solved at once: 0 (d.feature set) or the
// code.
int OCF_create_frec(OCF_appl_data_s* d);
// The feature of d.feature brought to the data: sets and items of state 2
// go, the others take their texts and directions; solved at once.
int OCF_update_frec(const OCF_appl_data_s& d);
// The feature's data: every set and item of state 1, texts as the
// expressions hold them now.
int OCF_read_frec(tag_t feature, OCF_appl_data_s* d);
bool OCF_is_ocf(tag_t feature);
int OCF_ask_curves(tag_t feature, std::vector<tag_t>* curves);
// The offset reference of a section on a face: the start of its first
// curve taken to the face, and the unit direction square to it in the face
// (n x t); 0, OCF_ERR_bad_face, OCF_ERR_bad_section, or OCF_ERR_no_reference.
int OCF_section_reference(tag_t section, tag_t face, double point[3], double direction[3]);
