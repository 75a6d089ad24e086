// Display settings of the session and of the displayed part.
//
// Drawing display: whether drawings are shown in monochrome and the four
// drawing colours (system, preselection, foreground, background; -1 is
// kept as given) belong to the displayed (root) part, in its extra
// "drawing display", so they are saved with it and undone with it; without
// a displayed part they read as the defaults and are not set.  Whether
// line widths are shown on drawings is the session's.
#pragma once
#include <vector>

#include "host/om/om.h"

bool DISPLAY_ask_drawing_monochrome_display();
int DISPLAY_ask_drawing_system_color();
int DISPLAY_ask_drawing_preselection_color();
int DISPLAY_ask_drawing_foreground_color();
int DISPLAY_ask_drawing_background_color();
bool DISPLAY_ask_drawing_width_display();
void DISPLAY_set_drawing_monochrome_display(bool on);
void DISPLAY_set_drawing_system_color(int color);
void DISPLAY_set_drawing_preselection_color(int color);
void DISPLAY_set_drawing_foreground_color(int color);
void DISPLAY_set_drawing_background_color(int color);
void DISPLAY_set_drawing_width_display(bool on);
// Whether line widths are shown (on drawings, while a drawing is shown).
bool DISPLAY_show_width();
// Regenerates the views for a change of the width display.
void DSS_UPDATE_regen_for_width();

// A part's display attributes, of which the drawing display is the part
// selected by the change mask CGP_change_drawing_display.
constexpr unsigned CGP_change_drawing_display = 0x20000;
struct CGP_part_attr_s {
    int drawing_monochrome;  // 0 or 1
    int drawing_system_color;
    int drawing_preselection_color;
    int drawing_foreground_color;
    int drawing_background_color;
};
void DSS_PART_change_part_attr(tag_t part, const CGP_part_attr_s* attr, unsigned mask);

// --- Session display settings (reset with the process) -------------------------

// The grid of each grid context 0 to 3.  The record's trailing groups (a
// radial and an angular one) are held as their two spacings, then their
// division counts, then their colours.
struct SKEL_grid_s {
    bool show_grid, snap_to_grid, show_major_lines;
    int grid_type;
    int non_square;  // 1: the spacings differ in X and Y
    bool show_labels, auto_size, isometric;
    double major_spacing, minor_spacing;
    int color, major_color, line_font, major_line_font;
    bool lock_to_wcs;
    double spacing[2];   // radial, angular
    int divisions[2];    // radial, angular
    int group_color[2];  // radial, angular
};
void SKELETON_GRID_activate_grid(int context);
void SKELETON_GRID_deactivate_grid(int context, bool keep_snap);
int SKELETON_GRID_ask_grid_current_product_context();
void SKELETON_GRID_ask_grid_parameters(int context, SKEL_grid_s* grid);
void SKELETON_GRID_set_grid_parameters(int context, const SKEL_grid_s* grid);

// Work plane: emphasis, selection restricted to it, its de-emphasis
// attributes (colour, then the dimming level).
bool DISPLAY_ask_work_plane_emphasis();
void DISPLAY_set_work_plane_emphasis(bool on);
bool DISPLAY_ask_work_plane_sel();
void DISPLAY_set_work_plane_sel(bool on);
void DISPLAY_ask_de_emphasis_attr(int attr[2]);
void DSS_ATTR_set_de_emphasis_attr(const int attr[2]);

// Name display: whether names are shown, and in the work view rather than
// in their view of definition; a change record announces a change.
struct DSS_NAME_mod_s {
    bool display_changed, view_changed, reserved1, reserved2, reserved3;
};
bool DSS_NAME_is_display_enabled();
bool DSS_NAME_is_display_in_work_view();
void DSS_NAME_enable_display();
void DSS_NAME_disable_display();
void DSS_NAME_display_in_work_view();
void DSS_NAME_display_in_view_of_def();
void DSS_NAME_update_name_display(const DSS_NAME_mod_s* mod);

// System display parameters.
void DISPLAY_ask_shaded_tol(double tol[3]);
// The host's tolerance setting for three shaded tolerances.
int DISPLAY_unmap_shaded_tol(const double tol[3]);
void DISPLAY_set_shaded_tol_old(int setting, const double tol[3]);
int DISPLAY_ask_system_color();
void DISPLAY_set_system_color(int color);
int DISPLAY_ask_pre_sel_color();
void DSS_HILT_set_pre_sel_color(int color);
int DISP_OBJ_ask_handle_color();
void DISP_OBJ_set_handle_color(int color);
int DISPLAY_ask_font_mode();
void DISPLAY_set_font_mode(int mode);
bool DISPLAY_is_width_display();
void DISPLAY_set_width_display(bool on);
int DISPLAY_ask_hidden_color();
void DISPLAY_set_hidden_color(int color);
bool DISPLAY_random_color_is_on();
void DISPLAY_set_random_color_switch(bool on);
int DISPLAY_ask_random_color_object_type();
void DISPLAY_set_random_color_object_type(int type);
// The legacy common block's reals (lengths 143 to 145 among them).
double ACOM_ask_real(int index);
void ACOM_set_real(int index, double value);
// Legacy colour and display routines (their calls are counted for tests).
void gt363(int color);
void clr033();
void gt630(int mode);
// The modelling views of a part.
std::vector<tag_t> VIEW_ask_modeling_views_in_part(tag_t part);
void VIEW_set_shaded_edge_style(tag_t view, int style);
void VIEW_set_shaded_edge_color(tag_t view, int color);
void VIEW_set_hidden_edge_style(tag_t view, int style);

// --- Surface analysis display (session, reset with the process) -------------------
//
// One record drives how faces with the analysis flag (ES_write_srfanl) are
// shown.  It keeps a plane and a vector apart for analysis type 7 and type 6
// (plane7, vector6) besides the general ones; the by-type inquiries give
// the pair that belongs to the record's analysis type.  At load the planes
// are (0, 0, 0, 0, 0, 1) and the vectors (0, 0, 1); everything else is 0
// and the text empty.
constexpr int SRFANL_text_size = 260;
constexpr int SRFANL_groups = 10;
struct SRFANL_group_s {
    double values[2];  // group 1 has none (kept 0)
    int flags[3];      // on (0 or 1), choice (0 to 2), style (0 to 3)
};
struct SRFANL_data_s {
    double base_value;
    double plane[6];   // point, normal
    double vector[3];
    double plane7[6];  // analysis type 7's plane
    double vector6[3]; // analysis type 6's vector
    double mapping_value_1, mapping_value_2;
    double tolerances[4];
    int analysis_type, tolerance_setting;
    int options[9];    // option_1 to option_9
    char text_setting[SRFANL_text_size];
    int display_type;
    SRFANL_group_s groups[SRFANL_groups];
};
void SRFANL_read_rec(SRFANL_data_s* record);
void SRFANL_write_rec(const SRFANL_data_s* record);
void SRFANL_get_plane_by_type(const SRFANL_data_s* record, double plane[6]);
void SRFANL_get_vector_by_type(const SRFANL_data_s* record, double vector[3]);
// The four analysis tolerances of a tolerance setting 0 to 4 (a table,
// docs/host/display.md); setting 5 and any other give the session record's
// own.
void DISPLAY_get_analysis_tol(int setting, double tolerances[4]);
// The refreshes after a change of the record: each marks the display lists
// of the active views that show analysis faces out of date (an item drawn
// for an object with the analysis flag, or for a body one of whose faces
// has it) and is counted (HOST_TEST_srfanl_refreshes).
void DSS_SRF_regen_all_anal_faces();
void DSS_SRF_update_display_atts();
void DSS_SRF_update_mappings();
