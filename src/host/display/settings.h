// Display settings of the session and of the displayed part.
//
// Drawing display: whether drawings are shown in monochrome and the four
// drawing colours (system, preselection, foreground, background; -1 is
// kept as given) belong to the displayed (root) part, in its extra
// "drawing display", so they are saved with it and undone with it; without
// a displayed part they read as the defaults and are not set.  Whether
// line widths are shown on drawings is the session's.
#pragma once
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
