// The host's newer sheet-metal operations over contours and corners: the
// secondary tab, the base and secondary contour flanges (from sections),
// with the sketch and profile inquiries they need.  Kinds in
// feat/sbsm_contour_kinds.h:
//   - "SB_SEC_TAB": a plate from a sketch, thickened by the part's
//     thickness preference against the sketch's normal, united with the
//     part's sheet body;
//   - "SB_CFLANGE": a contour swept from a section of an open profile, a
//     body of its own;
//   - "SB_SEC_CFLANGE": the same united with a target body.
// Every operation returns 0 or a host code and leaves nothing made on a
// failure.  See docs/host/sbsm.md, "Newer sheet metal".
#pragma once
#include <string>
#include <vector>

#include "host/feat/sbsm_contour_kinds.h"
#include "host/sbsm/sbsm.h"

constexpr int SBSM_ERR_no_parameters = 875022;      // a feature without its parameters
constexpr int SBSM_ERR_no_root_part = 875032;       // no root part
constexpr int SBSM_ERR_no_section = 875427;         // no section could be made
constexpr int SBSM_ERR_no_profile_section = 875431; // the feature has no profile section
constexpr int SBSM_ERR_no_direction = 875430;       // a sketch without a direction
constexpr int SBSM_ERR_section_curves = 875424;     // the section could not take the sketch's curves

// The family of a feature of the kinds above (sbsm_none for others).
SBSM_family SBSM_ask_contour_family(const FEAT_record* f);

// --- Sketches and profiles ---------------------------------------------------------------
// The direction (the plane's normal) of a placed sketch; false for a
// sketch that is not placed by a feature (a legacy sketch) or no sketch.
bool SKET_ask_object_direction(tag_t sketch, double direction[3], bool);
// The sketch that holds the curve as a member (0: none).
tag_t SKET_ask_parent_sketch(tag_t curve);
// The direction of a section's profile: the normal of its plane about
// which its first corner turns left; for a straight profile the
// direction of its sketch.  875431 for no section or one of no curves,
// 875430 for a straight profile without a placed sketch.
int SBSM_UTIL_getProfileDirection(tag_t profile, double* x, double* y, double* z);
// Whether two directions agree: each component within 1e-10.
bool SBSM_UTIL_same_direction(const double a[3], const double b[3]);

// --- Secondary tab ----------------------------------------------------------------------
int SBSM_SEC_TAB_create_feature(tag_t* feature, int context, tag_t object, int option_1);
int SBSM_SEC_TAB_edit_feature(tag_t feature, tag_t object, int option_1);
// `second_object`: the body the tab was united with.
int SBSM_SEC_TAB_ask_feature(tag_t feature, int* context, tag_t* object, tag_t* second_object, int* option_1);

// --- Contour flanges --------------------------------------------------------------------
// A contour flange as the library describes it: the texts of its sizes in
// the builder's order (SBSM_cflange_size; the secondary flange's
// thickness is the part's thickness preference, whatever texts[0] holds).
struct SBSM_cflange_spec {
    tag_t profile = 0;  // a section
    tag_t reference = 0, target = 0;
    int option_0 = 1, option_1 = 1, option_2 = 13, option_3 = 57;
    std::string texts[sbsm_cflange_size_count];
    SBSM_mitre_data_t mitre;
    SBSM_cflange_bend_options bend;
    bool same_direction = true;
};
// While set, secondary creations are checked as the host's own tests
// run them (no other effect here).
void SBSM_CFLANGE_running_uftests(bool running);
int SBSM_CFLANGE_base_create_frec(const SBSM_cflange_spec& spec, tag_t* feature);
int SBSM_CFLANGE_sec_create_frec(const SBSM_cflange_spec& spec, tag_t* feature);
// The feature's direction flag and profile section: 875022 for a tag of
// no contour flange, 875431 when its section is gone.
int SBSM_CFLANGE_ask_parameters(tag_t feature, bool* same_direction, tag_t* section);
// Applies the spec (its profile, target, options, texts, mitre and bend
// options); the next update builds it.
int SBSM_CFLANGE_edit_frec(tag_t feature, const SBSM_cflange_spec& spec);
// The present values: the texts as the expressions' right-hand sides, and
// the expressions of the sizes.
int SBSM_CFLANGE_ask_feature(tag_t feature, SBSM_cflange_spec* spec, tag_t sizes[sbsm_cflange_size_count]);
// The mitre record the flange keeps (null for no contour flange).
const SBSM_mitre_data_t* SBSM_CFLANGE_ask_mitre(tag_t feature);

// --- Closed corner ----------------------------------------------------------------------
// "SB_CLCORNER" (feat/sbsm_contour_kinds.h): the legs of two flanges of one
// body extended along their end faces at the corner until they meet.  The
// pair is two flange features of one body; of the end faces of their legs
// ("flange side start" and "flange side end"), the two nearest each other
// are the corner's.  The edges are edges of that body, kept by name and
// handed back; the three expressions are kept and handed back.
struct SBSM_closed_corner_data_s {
    tag_t object_1 = 0, object_2 = 0;
    int edge_count = 0;
    std::vector<tag_t> edges;
    int option_1 = 105, option_2 = 105;
    tag_t exp_1 = 0, exp_2 = 0, exp_3 = 0;  // the feature's first, second and third expressions
};
// `pair`: the record's two objects.  The texts come in the host's order:
// the first expression, the third, the second.
int SBSM_CLCORNER_create_feature(tag_t* feature, const tag_t pair[2], int edge_count, const tag_t* edges,
                                 int option_1, int option_2, const std::string& first, const std::string& third,
                                 const std::string& second);
// Gives the corner the pair, the edges (the removed ones dropped and kept
// as what this edit removed), the options and the texts of its three
// expressions (same order as create).
int SBSM_CLCORNER_edit_feature(tag_t* feature, const tag_t pair[2], int edge_count, const tag_t* edges,
                               int removed_count, const tag_t* removed, int option_1, int option_2,
                               const std::string& first, const std::string& third, const std::string& second);
int SBSM_CLCORNER_fill_data_from_frec(tag_t feature, SBSM_closed_corner_data_s* record);
// The edges the corner's last edit removed, in the order given.
std::vector<tag_t> SBSM_CLCORNER_ask_removed(tag_t feature);
// The straight edge of the two flanges' body nearest their corner: 0, or
// 875179 for no edge pointer, 875253 for a tag of no feature, 875001 for
// a feature that is no flange, a kernel code for flanges of two bodies or
// without end faces.  `list` (optional) receives every straight edge,
// nearest first, and `count` their number.
int SBSM_CLCORNER_get_qualified_corner_edge(tag_t object_1, tag_t object_2, bool flag, tag_t* edge,
                                            std::vector<tag_t>* list, int* count);
