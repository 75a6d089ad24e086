// The newer sheet-metal kinds over contours and corners (sbsm/sbsm_contour.h):
// the secondary tab, the base and secondary contour flanges and the closed
// corner; their data and what their builders read.  Registered with the
// feature model (feat_kinds.h) when the host loads.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/feat/feat.h"

// A secondary tab: a plate from a sketch's closed profile, thickened from
// the sketch's plane against its normal (into the sheet whose side it
// lies on) by the part's thickness preference, united with the part's
// sheet body.  Inputs: the sketch's curves; sizes: the thickness (the
// preference's name).
struct SBSM_sec_tab_data : TRX::FeatureData {
    tag_t sketch = 0;
    uint64_t sketch_pid = 0;  // while loading
    double normal[3] = {0, 0, 1};
    int option_1 = 1;
};

// The mitre of a contour flange as the host keeps it: seven options, the
// three angle expressions, the texts of the angles and two more options.
// The flange keeps its angle expressions as its sizes 6 to 8: the tags
// here are filled when the flange is asked.
struct SBSM_mitre_data_t {
    int options[7] = {44, 77, 77, 4, 4, 79, 79};
    tag_t angle_exp[3] = {0, 0, 0};
    std::string angle_1, angle_2;  // up to 1024 characters each
    int option_8 = 80;
    int option_9 = 175;
    std::string angle_3;
};

// The bend options of a contour flange: the four texts are the feature's
// sizes 2 to 5 (bend radius, relief width, relief depth, neutral factor);
// the rest is kept here.
struct SBSM_cflange_bend_options {
    bool use_pref[4] = {true, true, true, true};
    bool switch_1 = false, switch_2 = false, switch_3 = false;
    int option_1 = 53;
    int option_2 = 56;
};

// A contour flange (base or secondary): the profile section and the
// direction of its sketch; inputs: the section's curves; sizes:
// thickness, width, the four bend-option texts, the three mitre angles.
// The base flange is a body of its own; the secondary one is united with
// its target.  The contour is thickened to the inside of its first
// corner: to the left of its way about the sketch's direction when the
// profile turns that way (same_direction), else to the right.
struct SBSM_cflange_data : TRX::FeatureData {
    bool secondary = false;
    tag_t section = 0;
    double direction[3] = {0, 0, 1};
    bool same_direction = true;
    int option_0 = 1, option_1 = 1, option_2 = 13, option_3 = 57;
    SBSM_mitre_data_t mitre;
    SBSM_cflange_bend_options bend;
    tag_t reference = 0, target = 0;
    uint64_t section_pid = 0, reference_pid = 0, target_pid = 0;  // while loading
};
// The sizes of a contour flange, in the builder's order.
enum SBSM_cflange_size {
    sbsm_cflange_thickness = 0,
    sbsm_cflange_width = 1,
    sbsm_cflange_radius = 2,
    sbsm_cflange_relief_width = 3,
    sbsm_cflange_relief_depth = 4,
    sbsm_cflange_ratio = 5,
    sbsm_cflange_angle_1 = 6,
    sbsm_cflange_angle_2 = 7,
    sbsm_cflange_angle_3 = 8,
    sbsm_cflange_size_count = 9
};

// A closed corner: inputs 0 and 1 the two flanges' leg end faces (by name
// in the body), then the corner edges (by name); sizes: its three
// expressions (kept for the caller).  Changes its body in place.
struct SBSM_clcorner_data : TRX::FeatureData {
    tag_t objects[2] = {0, 0};  // the two flanges
    int option_1 = 105, option_2 = 105;
    std::vector<tag_t> removed;  // the edges the last edit removed, in order
    uint64_t object_pids[2] = {0, 0};  // while loading
};
