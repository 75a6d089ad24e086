// The host's newer sheet-metal library: the part's sheet-metal preferences
// and, per family, the operations that create, edit and ask its features.
// The features are kinds of the feature model (feat/sbsm_kinds.cpp), built
// by the kernel's sheet-metal area (kernel/sheet_metal.h):
//   - "SB_TAB": a plate from a sketch's closed profile, a body of its own;
//   - "SB_FLANGE": a flange bent off a straight edge of a sheet, its body
//     changed in place;
//   - "SB_FLAT_SOLID": the flat solid of a sheet-metal body, a body of its
//     own, unfolded from the formed body at each update.
// Every operation returns 0 or a host code; a failure leaves nothing made
// (each runs under a mark of its own).  See docs/host/sbsm.md, "Newer
// sheet metal".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr int SBSM_ERR_null = 875179;          // a record or out-pointer is null
constexpr int SBSM_ERR_no_feature_tag = 875123;  // feature tag 0
constexpr int SBSM_ERR_not_feature = 875253;   // the tag names no feature
constexpr int SBSM_ERR_wrong_class = 875001;   // a feature of another family
constexpr int SBSM_ERR_no_object = 875365;     // a tab without its object
constexpr int SBSM_ERR_flat_object = 875422;   // a flat solid without its object or edge

// The part's sheet-metal preferences: five expressions, made with the
// part's first sheet-metal feature, behind one word the library does not
// read.  A tag is 0 while its expression is not there.
struct SBSM_preference_s {
    int context = 0;
    tag_t thickness = 0;       // 1
    tag_t bend_radius = 0;     // 2
    tag_t relief_depth = 0;    // 3
    tag_t relief_width = 0;    // 4
    tag_t neutral_factor = 0;  // 5
};
// The names of the five preference expressions, in the record's order.
extern const char* const SBSM_pref_names[5];
// The default formula of preference `which` (0 to 4) in a part of the units
// (0 millimetres; anything else inches).
const char* SBSM_pref_default(int units, int which);
// Fills the record with the part's preference expressions; 0, or 875179
// for a null record.
int SBSM_PREF_ask_preferences(tag_t part, int context, SBSM_preference_s* record);
// Makes the preference expressions the part does not have yet, at their
// defaults by the part's units (with the part's first sheet-metal feature).
void SBSM_PREF_make_preferences(tag_t part);

// The family of a sheet-metal feature: 0 none, else the kind's family.
enum SBSM_family {
    sbsm_none = 0,
    sbsm_tab = 1,
    sbsm_flange = 2,
    sbsm_flat_solid = 3,
    // The contour and corner families (sbsm_contour.h).
    sbsm_sec_tab = 20,
    sbsm_base_cflange = 21,
    sbsm_sec_cflange = 22,
    sbsm_closed_corner = 23,
};
SBSM_family SBSM_ask_family(const FEAT_record* f);

// --- Tab ------------------------------------------------------------------------
// `object`: a sketch whose curves (not of reference status) close one
// planar profile; `length`: the expression text of the plate's thickness.
int SBSM_TAB_create_feature(tag_t* feature, int context, tag_t object, bool switch_1, const std::string& length);
// Gives the tab another sketch and switch; its length expression is the
// caller's to edit (SBSM_TAB_ask_feature gives it).
int SBSM_TAB_edit_feature(tag_t feature, tag_t object, bool switch_1);
int SBSM_TAB_ask_feature(tag_t feature, int* context, tag_t* object, tag_t* length_exp, bool* switch_1,
                         bool* switch_2);

// --- Flange ---------------------------------------------------------------------
// The flange as the library describes it: its edge, the texts of its
// expressions (preference-linked ones name the preference expression) and
// the values it keeps for the caller.
struct SBSM_flange_spec {
    tag_t edge = 0;
    tag_t reference = 0;
    // exp_0, length_1 (bend radius), length_2 (relief width), length_3
    // (relief depth), exp_4, ratio (neutral factor), then the profile's
    // exp_1 to exp_5.
    std::string texts[11];
    int options[4] = {1, 51, 56, 44};
    bool switch_1 = false;
    int type = 0;  // the profile: how its texts give length, angle and width
    int option = 98;
    double point[3] = {0, 0, 0};
    int previous_type = -101;
};
constexpr int SBSM_flange_text_count = 11;
// Creates the flange; `feature` receives it.  Four tags come back as the
// host gives them: the flange, its body, its edge and the edge's
// thickness face.
int SBSM_FLANGE_create_flange_sketch(const SBSM_flange_spec& spec, bool preview, tag_t* feature, tag_t* t2, tag_t* t3,
                                     tag_t* thickness_face);
// The flange's present values, its four tags as create gives them.
int SBSM_FLANGE_ask_feature(tag_t feature, SBSM_flange_spec* spec, tag_t* t1, tag_t* t2, tag_t* t3,
                            tag_t* thickness_face);
// Applies the spec; `thickness_face` and `old_edge` are the edge's thickness
// face and the edge the flange stood on.
int SBSM_FLANGE_edit_flange_feature(const SBSM_flange_spec& spec, tag_t t1, tag_t t2, tag_t t3, tag_t thickness_face,
                                    tag_t old_edge, tag_t* feature);
// The thickness face of an edge of a sheet (0 when there is none).
int SBSM_FLANGE_get_thickness_face(tag_t edge, tag_t* face);

// --- Flat solid -----------------------------------------------------------------
// `object`: the face of the formed body that stays where it is; `edge`: an
// edge of that body (the thickness is the sheet's at it); `body`: the body.
int SBSM_FLAT_as_solid(tag_t* feature, int context, tag_t object, tag_t edge, int option_1, tag_t body);
int SBSM_FLAT_as_solid_edit(tag_t* feature, int context, tag_t object, tag_t edge, int option_1);
int SBSM_FLAT_as_solid_ask(tag_t feature, int* context, tag_t* object, tag_t* edge, int* option_1);

// The text a feature's expression is read back as: the formula of an
// expression the feature owns, the assignment of a named one.
std::string SBSM_expression_text(tag_t exp);

// --- Shared with the contour and corner families (sbsm_contour.cpp) ---------------------
// Gives a feature new sizes from texts (new ones made first: a text that
// does not evaluate raises before anything changed).
void SBSM_set_sizes(FEAT_record* f, const std::vector<TRX::UString>& texts);
// The curves of a sketch that are not of reference status, as inputs
// (raises for no sketch or no curves).
std::vector<TRX::FeatureInput> SBSM_sketch_curves(tag_t sketch);
// The feature of the tag in the family (raises 875253 or 875001).
FEAT_record* SBSM_feature(tag_t feature, SBSM_family family);
