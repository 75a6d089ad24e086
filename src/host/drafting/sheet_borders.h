// The borders the sheets of a part draw round their member views (their
// colour and whether they are drawn: settings of the part), and the thread
// display settings of a member view (its thread method and the least pitch
// a thread is drawn at).  A thread curve is a member view's curve of a
// symbolic thread (KN::projected_thread).  docs/host/drafting.md, "Sheet borders and
// thread display".
#pragma once
#include <vector>

#include "host/om/om.h"

// The work part's border settings (defaults: colour 1, drawn).
int DRAWINGS_ask_border_color();
void DRAWINGS_set_border_color(int color);
bool DRAWINGS_ask_border_display();
void DRAWINGS_set_border_display(bool display);
// Draws the highlighted borders again in the present colour (nothing is
// kept between draws in this host: the next walk draws them so).
void DSS_HILT_change_border_color();

// A member view's thread settings (defaults: method 1, pitch 0), kept with
// the view.  Methods: 0 draws no thread lines; VIEW_thread_schematic lines
// across each thread at its pitch, or at the least pitch on the sheet
// where its own is finer; any other the simplified lines along it.
constexpr int VIEW_thread_schematic = 2;
int VIEW_ask_thread_method(tag_t view);
void VIEW_set_thread_method(tag_t view, int method);
double VIEW_ask_thread_min_pitch(tag_t view);
void VIEW_set_thread_min_pitch(tag_t view, double pitch);
bool ANN_THD_is_thread_curve(tag_t curve);

// The border of each member view of a drawing as its sheet draws it: the
// view's clip rectangle on the sheet (x1, y1, x2, y2), in the part's border
// colour; none while the part's borders are not drawn.
struct DRAW_sheet_border_s {
    tag_t view;
    int color;
    double corners[4];
};
std::vector<DRAW_sheet_border_s> DRAW_walk_borders(tag_t drawing);
