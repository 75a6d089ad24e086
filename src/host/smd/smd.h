// The host's older sheet-metal application: the records and operations of
// its features that the modelling module drives (bends on a face, at a
// corner and from a cylinder), the formable-feature utilities (kind,
// bend allowance formula, forming factor), the process navigator's forming
// state, and the part's sheet-metal preferences.
//
// The features are kinds of the feature model (smd/smd_kinds.cpp) built by
// the kernel's sheet-metal area (kernel/sheet_metal.h):
//   - "SMD_BEND": a bend along a line on a planar face of a sheet (the
//     legs keep their lengths, the bend region is added between them), a
//     corner bend (a sharp corner's outer edge rounded to R + t and its
//     inner edge to R), or a cylinder bend (an existing bend adopted, the
//     shape unchanged).
// Each feature keeps its evaluated texts, options and flags, its faces and
// edges as inputs by persistent name (the references FREF_* and EREF_*
// give and read), its bend allowance formula and its forming factor (0
// unformed, 1 formed).  Records are plain structs the caller owns; the
// operations return 0 or a host code, and raise only where they say so.
// See docs/host/smd.md, "Older sheet metal".
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/sheet_metal.h"
#include "host/text/ustring.h"

constexpr int SMD_ERR_not_a = 875004;       // a feature of another family
constexpr int SMD_ERR_not_planar = 875006;  // a face that must be planar is not
constexpr int SMD_ERR_no_tag = 875123;      // a required tag is 0
constexpr int SMD_ERR_bad = 875179;         // a null record, a value out of range, a text that does not evaluate
constexpr int SMD_ERR_no_entity = 875233;   // no kernel entity or reference
constexpr int SMD_ERR_no_object = 875253;   // the tag names no object

// Texts of the host records: 1024 characters and the terminator.
constexpr int SMD_TEXT_SIZE = 1025;

// Kinds of formable features (SMDUTL_ask_smd_feature_type).
enum SMD_feature_kind {
    smd_kind_none = -1,
    smd_kind_flange = 0,
    smd_kind_flange_2 = 1,
    smd_kind_general_flange = 2,
    smd_kind_bridge = 10,
    smd_kind_bend = 11,
};

// The bend record.  References (face_ref, cyl_face_ref, edge_ref) are the
// face and edge objects that FREF_ask_fref_of_face and EREF_ask_eref_of_edge
// give; the feature keeps them by persistent name.
struct SMBEND_data_s {
    int kind = 0;       // 1 on a face, 2 cylinder, 3 corner
    int operation = 0;  // 1 create, 2 edit
    FEAT_record* frec = nullptr;
    char angle[SMD_TEXT_SIZE] = {};
    char radius[SMD_TEXT_SIZE] = {};
    char baf[SMD_TEXT_SIZE] = {};
    int angle_option = 0;
    int radius_option = 0;
    int bend_type = 0;
    bool bend_flag = false;
    bool side = false;
    double thickness = 0;
    tag_t face_ref = 0;
    tag_t cyl_face_ref = 0;
    tag_t edge_ref = 0;
    tag_t bend_line = 0;
    double real_1 = 0, real_2 = 0;
    double p_factor = 1;
};

void SMBEND_init_smbend(SMBEND_data_s* data);
// Creates the bend in the face's (or edge's) body; 0 and the feature, or
// the code of a failure with nothing made.
int SMBEND_create_smbend(SMBEND_data_s* data, FEAT_record** frec);
// Gives the bend the record's values; the next update builds it.
int SMBEND_edit_smbend(SMBEND_data_s* data, FEAT_record* frec);
// The record of a bend as it stands (SMD_ERR_not_a for another feature).
int SMBEND__get_frec_parms(FEAT_record* frec, SMBEND_data_s* data);
void SMBEND_free_smbend(SMBEND_data_s* data);
bool SMBEND_is_a_smbend_frec(const FEAT_record* frec);
// A sharp corner at a straight edge between two planar faces of a sheet:
// ok when the parallel edge of the corner's other side is found; the
// sheet's thickness there, the bend angle (degrees; 180 less the angle
// between the faces inside the material) and the edge's reference.
void SMBEND_get_corner_parameters(tag_t edge, bool side, bool* ok, double* thickness, double* angle, tag_t* eref);
// The direction in which the planar face joined along the straight edge
// at one end (which 0 or 1) of a cylindrical face runs away from it, and a
// point of that edge (`side` is kept for the host's other callers).
// Raises SMD_ERR_no_entity for a face that is no cylinder or has no such
// neighbour.
void SMBEND_calc_cyl_dir_vecs(tag_t fref, int side, int which, double vector[3], double point[3]);

// The bend allowance formula and the forming factor of a feature's bend.
int SMBEND_ask_baf(const FEAT_record* frec, std::string* formula);
int SMBEND_set_baf(FEAT_record* frec, const SMBEND_data_s& data);
double SMBEND_ask_p_factor(const FEAT_record* frec);

// --- The other formable kinds ----------------------------------------------------
// Flanges and general flanges (kinds 0 to 2) are the flange service's
// (host/flange), whose data derives from the bends'; bridges (10) are still
// stand-ins: bends of the same builder whose kind says which family's calls
// read them.  The flanges' process factor, the general flange's and
// bridge's state.
double FLANGE_ask_proc_factor(const FEAT_record* frec);
int FLANGE_ask_baf(const FEAT_record* frec, std::string* formula);
int FLANGE_set_baf(FEAT_record* frec, const std::string& formula);
int GENFLG_ask_baf(const FEAT_record* frec, std::string* formula);
int GENFLG_set_baf(FEAT_record* frec, const std::string& formula);
int GENFLG_ask_state(const FEAT_record* frec);
int SMBRIDGE_ask_baf(const FEAT_record* frec, std::string* formula);
int SMBRIDGE_set_baf(FEAT_record* frec, const std::string& formula);
int SMBRIDGE_ask_state(const FEAT_record* frec);
// A formable feature of the stand-in kind 10 (flanges and general flanges,
// 0 to 2, are real: host/flange), made as a bend on a face along a line; 0 or a code
// (nothing made).
int SMD_create_formable_stand_in(int kind, tag_t face, tag_t line, double angle, double radius,
                                 const std::string& formula, double factor, FEAT_record** frec);

// --- Utilities --------------------------------------------------------------------
// The sheet-metal kind of a feature (SMD_feature_kind), smd_kind_none for
// others.
int SMDUTL_ask_smd_feature_type(const FEAT_record* frec);
// 1 when the part's default is to use a bend allowance table.
int SMDUTL_ask_def_use_bat(tag_t part);
// The formable features of a body, in history order.
std::vector<FEAT_record*> SMDUTL_ask_formable_features(tag_t body);
// The forming value of a formable feature (its factor).
double SMDUTL_is_feature_formable(const FEAT_record* frec);

// The process navigator: puts a formable feature into a forming state.
// exec 1 unforms (factor 0), 2 forms (factor 1), 3 sets the factor of a
// bend to `value` (flanges: value / 90).  `changed` tells whether the
// factor changed; a change runs the update at once.  0, SMD_ERR_bad, or
// the code of an error the update raises.
int PIPNAV_set_state(FEAT_record* frec, double value, int state, int exec, bool* changed = nullptr);

// --- Preferences ------------------------------------------------------------------
// The part's sheet-metal preferences, kept by the part (an object of it,
// saved and undone with it; a part without one answers): the default bend allowance formula ("(Radius +
// 0.44*Thickness)*Angle*pi()/180"), whether the part uses a bend
// allowance table (false), the default thickness and bend radius (3.0 in
// millimetre parts, 0.1 in inch parts).
struct SMD_preferences_s {
    std::string baf;
    bool use_bat = false;
    double thickness = 0;
    double bend_radius = 0;
    // The rest of the general preferences (kept, read and written as they
    // are; texts are expressions or names the application reads).
    int display_seq_labels = 0, use_stds = 0, chk_stds = 0, line_color = 0, enforce_cre_state = 0;
    std::string matl_type = "STEEL", mat_margin = "0";
    bool use_global_thickness = false, use_global_radius = false, use_global_angle = false, use_global_baf = false;
    int thickness_type = 0, radius_type = 0, angle_type = 0, baf_option = 0, forming_method = 0;
    int bat_radius_type = 0, bat_angle_type = 0, pip_sequential = 0;
    std::string global_radius = "3", global_angle = "90";
    // Flat-pattern preferences.
    double fp_angle_tol = 0.5, fp_chord_tol = 0.01, fp_grid_size = 10;
    int fp_layer = 0, fp_constraint = 0, fp_location = 0, fp_curve_set = 0;
    bool fp_tangent_lines = true, fp_center_lines = true, fp_formblk_lines = true, fp_contour_lines = true;
    bool fp_mult_fp = false, fp_auto_update = true, fp_use_baf = true;
    std::string fp_name = "FLAT-PATTERN";
};
SMD_preferences_s SMD_ask_preferences(tag_t part);
void SMD_set_preferences(tag_t part, const SMD_preferences_s& prefs);

// --- References, expressions and geometry ----------------------------------------
// The kernel entity of a face or edge object as it stands (0 when the
// object is none or its name is not in its body now).
int es7010_occ(tag_t object);
// The reference of a face or edge object (the object, when it is one with
// a kernel entity now), and the tag a reference names.
tag_t EREF_ask_eref_of_edge(tag_t edge);
tag_t FREF_ask_qv_eid_of_fref(tag_t fref);
tag_t EREF_ask_qv_eid_of_eref(tag_t eref);
// The thickness of the sheet behind a face: the face across the material
// (planar: the parallel face behind it; cylindrical: the coaxial one), the
// distance between them, and whether the sheet is uniform there.
// SMD_ERR_no_entity when nothing lies behind the face.
int SMDF_infer_max_thickness(tag_t fref, tag_t* opposite, int reserved, double* thickness, bool* uniform);
// The value of an expression text in the part; 0, or the service's code.
int EXP_ask_value_of_exp_str(tag_t part, const TRX::UString& text, double* value);
// The host's text of a number ("%.15g", "-0" as "0").
std::string EXP_format_value(double value);
// Whether a text is a well-formed expression of the part (names it does
// not know are allowed).
bool EXP_is_valid_syntax(tag_t part, const TRX::UString& text);

// The bend allowance the flat pattern develops each bend of a body to: a
// bend made by a formable feature takes its formula's value with Radius,
// Thickness and Angle (degrees) bound; other bends A(R + 0.33 t).
KN::BendAllowance SMDFLAT_bend_allowance(tag_t part);
// The formula a bend of `body` (0: any body) develops to: its feature's
// (the part's default when the feature has none), else `fallback`; and the
// value of a formula for a bend ("" gives A(R + 0.33 t)).
std::string SMDFLAT_bend_formula(tag_t part, tag_t body, const KN::Bend& bend, const std::string& fallback);
double SMDFLAT_bend_value(tag_t part, const std::string& formula, const KN::Bend& bend, double thickness);

// Host memory statistics, for the memory checks of traced routines.
struct SM_statistics_s {
    long blocks = 0;
    long long bytes = 0;
};
void SM_ask_statistics(SM_statistics_s* stats);
// Logs "<name>: memory changed by <n> blocks" when the live blocks differ
// from `before`.
void SMDF_debug_check_memory(const char* name, const SM_statistics_s& before);
