// The plotting settings of the host session: the custom colour table, the
// custom width table and the metafile export options, each with its
// defaults and the session's current value (process-wide, back to the
// defaults when the host resets).  The interface's records (zy_cgm.h) are
// converted field for field by the CGME_map_* conversions.
//
// Colours: 217 RGB triples (0 to 1), 0 the paper, 1 to 216 the display's
// colour cube (disp/color.h).  Widths: the units (1 millimetres, 2 inches)
// and the widths of line widths 0 (thin), 1 (normal), 2 (thick).  Export
// options: the reason (1 a file, 2 a plot), the colour mode (1 the
// display's colours, 2 the custom colours, 3 black on white) and the width
// mode (1 the standard widths, 2 the custom widths, 3 one width, the thin).
//
// The validations raise PLOT_ERR_option (1130013) for a value out of its
// range or not finite.
#pragma once
#include "host/plot/display_list.h"

constexpr int PLOT_ERR_plot = 1130000;
constexpr int PLOT_ERR_bad_drawing = 1130004;
constexpr int PLOT_ERR_no_file = 1130007;
constexpr int PLOT_ERR_option = 1130013;
constexpr int PLOT_ERR_scale = 1130015;
constexpr int PLOT_ERR_create_file = 1130018;
constexpr int PLOT_ERR_open_file = 1130019;
constexpr int PLOT_ERR_tolerance = 1130020;

constexpr int PLOT_units_mm = 1;
constexpr int PLOT_units_inch = 2;
// Widths above this (millimetres) are refused.
constexpr double PLOT_max_width_mm = 25.4;

struct CGM_custom_colors_s {
    double rgb[217][3];
};
struct CGME_custom_widths_s {
    int units;
    double widths[PLOT_width_count];
};
// The export options.  Colour mode 0 (the numbered export routine's word
// for "no colour") draws black on white, as 3 does.  The fields after
// width_mode are set by the numbered export routine (zq6410); the module's
// records leave them at these defaults.
struct CGM_options_s {
    int reason;
    int color_mode;
    int width_mode;
    // 1: the width record given with the export (CGME_create_cgm) gives the
    // widths drawn, whatever the width mode.
    int widths_given = 0;
    // CGM_size_rule_*: the sheet at its own size, scaled by `scale`, or
    // fitted into size[0] x size[1] millimetres (centred, its proportions
    // kept; the picture's extent is that size).
    int size_rule = -1;
    double scale = 1.0;
    double size[2] = {0, 0};
    // How texts are written: 3, as TEXT elements (the writer's only way).
    int text_mode = 3;
};
constexpr int CGM_size_rule_none = -1;
constexpr int CGM_size_rule_scale = 0;
constexpr int CGM_size_rule_size = 1;

void CGME_ask_default_custom_colors(CGM_custom_colors_s* colors);
void CGME_ask_session_custom_colors(CGM_custom_colors_s* colors);
void CGME_set_session_custom_colors(const CGM_custom_colors_s& colors);
void CGME_validate_custom_colors(const CGM_custom_colors_s& colors);

void CGME_ask_default_custom_widths(CGME_custom_widths_s* widths);
void CGME_ask_session_custom_widths(CGME_custom_widths_s* widths);
void CGME_set_session_custom_widths(const CGME_custom_widths_s& widths);
void CGME_validate_custom_widths(const CGME_custom_widths_s& widths);
// The widths in the other units: part units 1 inches, 0 millimetres.
void CGME_convert_custom_widths(int part_units, CGME_custom_widths_s* widths);

void CGME_ask_default_options(CGM_options_s* options);
void CGME_ask_session_options(CGM_options_s* options);
void CGME_set_session_options(const CGM_options_s& options);
void CGME_validate_options(const CGM_options_s& options);

// The tables a job draws with: the colour mode's colours and the width
// mode's widths (in millimetres; `widths` for width mode 2 or when the
// options say the widths were given).
PLOT_tables_s PLOT_tables_for(const CGM_options_s& options, const CGM_custom_colors_s& colors,
                              const CGME_custom_widths_s& widths);
// Applies the options' size rule to a picture: every coordinate, radius,
// character height and the page scaled by the rule's factor (a size
// rule's picture centred on a page of that size).  Raises PLOT_ERR_scale
// for a factor that is not finite or not above 0.
void PLOT_apply_size_rule(const CGM_options_s& options, PLOT_display_list_s& list);
