// The host's flange service: flanges and inset flanges bent off an edge of
// a sheet-metal part, features of the kinds "FLANGE" and "INSET_FLANGE"
// (flange.cpp), built by the kernel's make_flange (kernel/sheet_metal.h).
//
// A flange stands on a placement face and one of its straight edges, both
// inputs by persistent name; its dimensions are size expressions (texts
// that the work part evaluates), its toggles and settings plain values.
// Its data carries the older application's formable data (smd_kinds.h:
// kind 0 a flange, 1 an inset flange, the process factor, the bend
// allowance formula), so the formable-feature utilities, the process
// navigator and the flat answer for it.
//
// Creation fills a FLANGE_pdata (FLANGE_initialize_pdata and the caller's
// values), checks it (FLANGE_check_pdata: the first of the codes
// FLANGE_ERR_*, 1060001 to 1060048) and makes the feature, applied at
// once.  An edit reads the data back (FLANGE_populate_pdata), changes it and
// hands it back (FLANGE_edit_feature_parms); the next update builds it.
// See docs/host/flange.md.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/smd/smd_kinds.h"

// The data checks and the placement (texts in the host's table).
constexpr int FLANGE_ERR_thickness = 1060001;
constexpr int FLANGE_ERR_width = 1060002;
constexpr int FLANGE_ERR_angle = 1060003;
constexpr int FLANGE_ERR_length = 1060004;
constexpr int FLANGE_ERR_radius = 1060005;
// 1060006 + i: the i-th side text (FLANGE_text_left_taper_1 - 5 + i ...)
// that does not evaluate or is out of its range; see flange_text_code.
constexpr int FLANGE_ERR_left_taper_1 = 1060006;
constexpr int FLANGE_ERR_right_butt = 1060017;
constexpr int FLANGE_ERR_inset = 1060020;
constexpr int FLANGE_ERR_relief_l = 1060021;
constexpr int FLANGE_ERR_relief_r = 1060022;
constexpr int FLANGE_ERR_no_flange = 1060030;  // width and offsets leave no flange along the edge
constexpr int FLANGE_ERR_edge_not_on_face = 1060043;
constexpr int FLANGE_ERR_not_a_flange = 1060048;  // a host call given another feature

// The texts of a flange, in the order of its size expressions.
enum FLANGE_text {
    FLANGE_text_thickness = 0,
    FLANGE_text_width,
    FLANGE_text_angle,
    FLANGE_text_length,
    FLANGE_text_radius,
    FLANGE_text_left_taper_1,
    FLANGE_text_left_taper_2,
    FLANGE_text_right_taper_1,
    FLANGE_text_right_taper_2,
    FLANGE_text_left_miter,
    FLANGE_text_left_miter_phase,
    FLANGE_text_left_relief,
    FLANGE_text_right_miter,
    FLANGE_text_right_miter_phase,
    FLANGE_text_right_relief,
    FLANGE_text_left_butt,
    FLANGE_text_right_butt,
    FLANGE_text_count,  // a flange's
    FLANGE_text_inset = FLANGE_text_count,
    FLANGE_text_relief_l,
    FLANGE_text_relief_r,
    FLANGE_inset_text_count,  // an inset flange's
};

// End treatments of a side (left_side, right_side).
enum FLANGE_side { flange_side_taper = 1, flange_side_miter_relief = 2, flange_side_miter = 3, flange_side_butt = 4 };

constexpr const char* FLANGE_type = "FLANGE";
constexpr const char* INSTFLNG_type = "INSET_FLANGE";

// The host's flange data (and an inset flange's: `inset` set).
struct FLANGE_pdata {
    bool inset = false;
    int kind_flag = 0;  // 0 made from plain arguments, 1 from the sheet-metal record
    tag_t body = 0, face = 0, edge = 0;
    double vectors[3][3] = {};
    double users_x_dir[3] = {};
    std::string texts[FLANGE_inset_text_count];
    // The thickness and width: given as a text, or read from the edge (its
    // sheet's thickness, its length) while `*_eref` is set.
    bool thick_given = false, width_given = false;
    bool thick_eref = true, width_eref = true;
    double thick_value = 0, width_value = 0;
    int angle_toggle = 0, length_toggle = 0, radius_toggle = 0;
    int taper_l_setting = 0, taper_r_setting = 0;
    bool reverse = false;
    int mold_line_setting = 0;
    int left_side = flange_side_taper, right_side = flange_side_taper;
    bool has_baf = false;
    std::string baf;
    int inset_setting = 0, relief_l_setting = 0, relief_r_setting = 0;
};

// The data of a flange feature: the formable data and the flange's own.
struct FLANGE_data : SMD_bend_data {
    bool inset = false;
    int kind_flag = 0;
    double vectors[3][3] = {};
    double users_x_dir[3] = {};
    bool thick_given = false, width_given = false;
    bool thick_eref = true, width_eref = true;
    double thick_value = 0, width_value = 0;
    int angle_toggle = 0, length_toggle = 0, radius_toggle = 0;
    int taper_l_setting = 0, taper_r_setting = 0;
    bool reverse = false;
    int mold_line_setting = 0;
    int left_side = flange_side_taper, right_side = flange_side_taper;
    bool has_baf = false;
    int inset_setting = 0, relief_l_setting = 0, relief_r_setting = 0;
    std::shared_ptr<SMD_bend_data> Copy() const override { return std::make_shared<FLANGE_data>(*this); }
};

// New data for a flange on `face` along `edge` of `body`: every text "0.0"
// (angle "90", radius and length "0.0"), both sides tapers, the thickness
// and width read from the edge.  `inset` for an inset flange.
void FLANGE_initialize_pdata(FLANGE_pdata* data, tag_t body, tag_t face, tag_t edge, const double vectors[3][3],
                             bool inset);
// The first failed check of the data (0 when none): each text that must be
// evaluated (every dimension, and the side texts its setting reads)
// evaluates in the work part and lies in its range; `errors` receives them
// all.
int FLANGE_check_pdata(const FLANGE_pdata& data, std::vector<int>* errors);
// Makes the feature in the face's body, applied at once (its own mark: a
// failure leaves nothing); 0 or the code.
int FLANGE_create_feature(const FLANGE_pdata& data, FEAT_record** frec);
// The data of a flange or inset flange as it stands; FLANGE_ERR_not_a_flange
// for another feature.
int FLANGE_populate_pdata(const FEAT_record* frec, FLANGE_pdata* data);
// Gives the feature the data's texts and values (inputs unchanged); the
// next update builds it.
int FLANGE_edit_feature_parms(FEAT_record* frec, const FLANGE_pdata& data);

bool FLANGE_is_a_flange_frec(const FEAT_record* frec);
bool INSTFLNG_is_a_inset_flange_frec(const FEAT_record* frec);
// The flange data of a flange or inset flange, else null.
const FLANGE_data* FLANGE_ask_data(const FEAT_record* frec);
// The text of a size as the inquiry gives it ("0.0" without expression).
std::string FLANGE_ask_text(const FEAT_record* frec, int text);
// The thickness (`which` 0) or width (1) text: read from the edge while
// the data says so and the edge is there, else the stored value, or the
// expression's text when it was given.
std::string FLANGE_ask_measure_text(const FEAT_record* frec, int which);
// The process factor (0 to 1: how far the bend is formed); noted for undo,
// the next update builds with it.  SMD_ERR_bad for a value outside 0 to 1.
int FLANGE_set_proc_factor(FEAT_record* frec, double factor);
