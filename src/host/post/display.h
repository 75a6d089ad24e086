// The post-processor's display of an open model: the records the display
// is steered by (clipping, deformed and undeformed display, fringes, the
// result and deformation selections, marker options, the element value,
// the target), kept per open model until it closes and reset with the
// host; the fringe thresholds it computes; the identification listing and
// the export of what it shows (text, VRML).  Nothing is drawn: update and
// draw requests are counted (SFPPD_TEST_counts).  Every record starts
// zero; the meaning of each field is told at the record and in
// docs/host/post.md, "Display of a model".
#pragma once
#include <string>
#include <vector>

#include "host/post/result_file.h"
#include "zy_sf_post.h"

// --- Records ----------------------------------------------------------------------

// Clipping by a plane: n . p = d + offset, with n = (normal_x, normal_y,
// normal_z) (made unit; a zero normal clips nothing).  While `on`, what
// lies on the side the normal points to is kept (the other side when
// `keep_other_side`); an element is kept when its centroid is.
struct SFPPM_clip_data_t {
    int on;
    int keep_other_side;
    int show_section;      // kept, not drawn
    int cap;               // kept, not drawn
    int reserved5, reserved6;
    double offset;
    int plane_csys;        // kept: the plane is given in absolute coordinates
    double normal_x, normal_y, normal_z, distance;
};

// Deformed display: while the model's deformed flag is on (SFPPM_set_deformed)
// the nodes are shown at p + (scale_percent / 100) * displacement (0 percent:
// true scale), the displacement being the deformation selection's vector.
struct SFPPM_fem_disp_s {
    int style;             // kept: 0 shaded, 1 wire
    int scale_mode;        // kept: 0 absolute percent
    int scale_percent;
    int frames;            // kept: animation frames
    int reserved;          // never set
    int show_undeformed;   // kept
    bool animate;          // kept
    unsigned char animation_mode;  // kept
};

// Undeformed display (kept, not drawn).
struct SFPPM_undef_fem_s {
    int show;
    int color;
    int line_font;
    int translucency;
};

// Fringes: `bands` colour bands (fewer than 2: 16; more than 64: 64)
// between `upper` and `lower` (the thresholds: the first and second of the
// public block; the bands run from lower to upper).
struct SFPPM_fringe_s {
    int style;             // kept: 0 bands, 1 smooth
    int bands;
    int spectrum;          // kept
    bool whole_model;
    double upper;
    double lower;
    int label_decimals;    // kept
    bool show_legend;      // kept
    int legend_position;   // kept
};

// The deformation selection: displacement vectors of a case, iteration
// and vector result type (quantity, data type; location looked up).
struct SFPPR_deform_list_s {
    int result_case;
    int iteration;
    int quantity;
    int data_type;
    int location;
    int reserved6, reserved7;  // kept
    double reference;          // kept
};

// The result selection: a component of a case, iteration and result type
// (quantity, data type, location); setting it selects that result of the
// model (host/post/post.h, SFPPR_set_result_state).
struct SFPPR_result_list_s {
    int component;
    int coord_sys;         // kept
    int result_case;
    int iteration;
    double reference;      // kept
    int averaging;         // kept
    int quantity;
    int data_type;
    int location;
    int reserved10, reserved11, reserved12, reserved13, reserved14;
    int one;               // 1 from the interface
    int reserved16, reserved17, reserved18, reserved19;
};

// Marker options (kept) and the vector components the marker shows.
struct SFPPM_mark_opts_s {
    int shape, size, color, label, decimals, count;
    double scale;
    int show_value, show_id, arrows;
    int reserved;
    double offset;
};
struct SFPPR_mark_vec_comp_s {
    int x, y, z, magnitude;  // each 0 or 1
};

// Identification: which entities a listing names.  Kinds: 1 nodes, 3
// elements, 4 the nodes of elements.  The entities are the ids of `text`
// (numbers and ranges "a-b", separated by blanks or commas) when it holds
// any, else `identifier` alone (below 1: every entity of the kind).
struct SFPPR_identify_params_t {
    int kind;
    int reserved2;
    char text[ZY_SF_POST_TEXT_SIZE];
    int reserved4;
    int identifier;
    int reserved6, reserved7;
    double reserved8, reserved9;
};
// A selection the identification made (ids a host block).
struct SFPPK_selection_t {
    int kind;
    int count;
    int* ids;
};

// --- Per-model state ----------------------------------------------------------------

// Each answers 0, or SFPPR_ERR_unknown_model for a model that is not open.
int SFPPM_clip_update(int model, const SFPPM_clip_data_t* clip);
// Whether clipping is on (false for a model that is not open).
bool SFPPM_ask_clip_update(int model, SFPPM_clip_data_t* clip);
int SFPPM_set_deformed_display_params(int model, const SFPPM_fem_disp_s* params);
int SFPPM_ask_deformed_display_params(int model, SFPPM_fem_disp_s* params);
int SFPPM_set_undeformed_display_params(int model, const SFPPM_undef_fem_s* params);
int SFPPM_ask_undeformed_display_params(int model, SFPPM_undef_fem_s* params);
int SFPPM_set_fringe_parameters(int model, const SFPPM_fringe_s* params);
int SFPPM_ask_fringe_parameters(int model, SFPPM_fringe_s* params);
int SFPPM_set_fringe_context_whole(int model, bool whole);
// The thresholds the host would use (upper, lower): the selected result's
// extremes over the whole model (_cmp), or over what the clipping keeps
// while clipping is on (else the whole model).
int SFPPM_ask_fringe_thresh_cmp(int model, double* upper, double* lower);
int SFPPM_ask_fringe_thresholds(int model, double* upper, double* lower);
int SFPPM_set_deformed(int model, bool on);
bool SFPPM_ask_deformed(int model);
// The deformation selection: set checks the case, iteration and type.
bool SFPPR_ask_deformed_exist(int result);
int SFPPR_set_deform_params(int result, const SFPPR_deform_list_s* params);
int SFPPR_ask_deform_params(int result, SFPPR_deform_list_s* params);
int SFPPR_set_result_params(int result, const SFPPR_result_list_s* params);
int SFPPR_ask_result_params(int result, SFPPR_result_list_s* params);
int SFPPR_set_mark_vector_comps(int model, const SFPPR_mark_vec_comp_s* comps);
int SFPPM_set_mark_opts(int model, const SFPPM_mark_opts_s* opts);
int SFPPR_set_elem_value(int result, int value);
int SFPPM_set_display_marker(int model, int marker);
int SFPPM_set_target(int model, int target);
// What a model keeps (for tests); false for a model that is not open.
struct SFPPM_display_state_s {
    SFPPM_mark_opts_s mark;
    SFPPR_mark_vec_comp_s comps;
    int elem_value, display_marker, target, draw_flags;
};
bool SFPPM_TEST_ask_display_state(int model, SFPPM_display_state_s* out);

// The current model: the one the last initialisation made current, 0 none.
int SFPP_get_current_model();
// Redisplay and drawing: counted, nothing drawn.
void SFPP_update(int flag);
void SFPPD_set_draw_update(int model, int flags);
void SFPPD_draw(int model, int view);
struct SFPPD_counts_s {
    int updates, draws;
};
SFPPD_counts_s SFPPD_TEST_counts();

// Forgets a closed model's records (post.cpp calls it), or every model's.
void SFPPD__forget_model(int model);
void SFPPD__forget_all();

// --- Measures of results -------------------------------------------------------------

// The measure (host/exp/units.h, UNITS_measure_number) of a result type's
// quantity: displacement Length, rotation Angle, velocity Velocity,
// acceleration Acceleration, reaction force Force, stress Pressure,
// temperature Temperature; -1 strain (no measure: a ratio); -2 heat flux,
// strain energy (measures the unit table lacks) and unknown quantities.
int SFPPR_get_measure_type_for_result_type(const SFPPR_result_type_t* type);
// The measure of a component of the current model's selected result:
// its quantity's when that result has the component; -2 otherwise (no
// current model, no such component).
int SFPPR_get_measure_type_for_component_type(int component);

// --- Listing and export -------------------------------------------------------------

int SFPPR_identify_make_selection(int result, const SFPPR_identify_params_t* params, SFPPK_selection_t* selection);
void SFPPK_free_selection(SFPPK_selection_t* selection);
// Writes the selected result's value of each selected entity, one line
// each ("Node 12 3.5"; with `header` first a line naming the result),
// through FS_replace_file; an entity without a value is
// SFPPR_ERR_no_result and nothing is written.
int SFPPR_list_info_for_selection(int result, const SFPPK_selection_t* selection, bool header, const char* file);
// Formats: 1 the shown result by node, 2 by element (text), 3 VRML97.
constexpr int SFPPD_FORMAT_nodes = 1;
constexpr int SFPPD_FORMAT_elements = 2;
constexpr int SFPPD_FORMAT_vrml = 3;
int SFPPD_export_file(int model, const char* file, int format, int* written);
// The colour of band `k` of `bands` (blue to red), as red, green, blue in
// [0, 1]; and the band of a value between lower and upper.
void SFPPD_band_color(int bands, int k, float rgb[3]);
int SFPPD_band_of(double value, double lower, double upper, int bands);
// The fringe's band count as used (2 to 64; 16 for fewer than 2).
int SFPPD_bands_of(const SFPPM_fringe_s& fringe);
