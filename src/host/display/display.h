// The display of the displayed (root) part: the current layout or drawing,
// its active views with their view sequence numbers, the work view, edits
// of layouts, regeneration and the display-suppression state.
//
// View sequences: while a layout is current, its views are active with the
// sequence numbers 1, 2, ... in the order of the layout's entries; while a
// drawing is current, its sheet has sequence 1 and its member views follow.
// A view that is not active has sequence 0.  The work view is the current
// layout's work view, or the sheet of the current drawing.
#pragma once
#include <vector>
#include "host/display/view_store.h"

// --- Current layout, drawing and work view ------------------------------------

tag_t DISPLAY_ask_current_layout();
// Makes a layout of the displayed part current (the drawing, if one was
// shown, gives way); the layout that was current keeps a display cache.
void DISPLAY_open_layout(tag_t layout);
// Shows a drawing of the displayed part in place of the layout; NULL_TAG
// goes back to the layout.
void DISPLAY_open_drawing(tag_t drawing);
// The current drawing (NULL_TAG for none) and the sequence of its sheet.
void dsp800(tag_t* drawing);
int dsp801();

tag_t DSS_VIEW_ask_work_view();
int DSS_VIEW_ask_work_vseq();
int DSS_VIEW_ask_active_vseq_of_tag(tag_t view);
// The active views, sequence i + 1 at index i.
std::vector<tag_t> DSS_VIEW_ask_active_views();
// Makes an active model view the work view of the current layout.
void DSS_VIEW_set_work_view(tag_t view);
// The current view and its sequence (the work view).
tag_t dsp594();
int dsp593();
// Bounds of an active view in layout units; raises DISPLAY_ERR_not_shown.
void DSS_VIEW_ask_displayed_bounds(tag_t view, double bounds[4]);

// Expansion of the work view over the whole layout.
void BASE_DISPLAY_expand_view(tag_t view);
void BASE_DISPLAY_unexpand_work_view();
bool DISPLAY_ask_work_view_expanded_in_layout(tag_t layout);

// --- Layouts that are not current -----------------------------------------

// Adds a model view (or moves it, when it is there) at `bounds`; raises
// DISPLAY_ERR_layout_full for a layout of LAYOUT_max_views views.
void LAYOUT_add_view_to_layout(tag_t layout, tag_t view, const double bounds[4]);
// Removes a view; the layout's work view passes to its first view when it
// was the one removed.  Raises DISPLAY_ERR_not_shown.
void LAYOUT_remove_view_from_layout(tag_t layout, tag_t view);
bool LAYOUT_is_view_in_layout(tag_t layout, tag_t view);
void LAYOUT_ask_view_bounds(tag_t layout, tag_t view, double bounds[4]);
int LAYOUT_ask_n_views(tag_t layout);
bool LAYOUT_is_cached(tag_t layout);
void LAYOUT_delete_cache(tag_t layout);

// --- The current layout -------------------------------------------------------

struct DSS_LYT_replace_data_s {
    int mode;  // 1: put the view at the sequence (add or move); 2: replace the sequence's view
    int vseq;
    int kind;  // 2: a view
    tag_t view;
    double bounds[4];  // u min, u max, v min, v max in layout units
    int shown;         // from DSS_LYT_find_vseq_for_view
};
// The sequence a view would take in the current layout: its own when it is
// shown (`shown` 1), the next free one otherwise (`shown` 0); 0 when it has
// no place (no layout current, a drawing current, the layout full).
int DSS_LYT_find_vseq_for_view(tag_t view, int* shown);
// Carries out a replace record on the current layout; 0 done, 1 refused (no
// layout current, not a model view, bounds without area or outside the
// layout, a sequence the view cannot take).
int DSS_LYT_replace_view(const DSS_LYT_replace_data_s* data, void* reserved1, void* reserved2);
// 0 when the view may leave the current layout; DISPLAY_ERR_work_view for
// the work view, DISPLAY_ERR_expanded while the work view is expanded.
int DSS_LYT_ask_ok_to_remove_view(tag_t view);
// Erases the graphics of a view sequence (counted, for tests).
void gt673(int vseq, int mode);
// Takes the view of a sequence off the screen and out of the current layout.
void dsp59a(int vseq, int mode);

// --- Canned layouts, saving and opening layouts (layouts.cpp) ---------------
//
// The canned-layout table `canlay`: canned layouts 1 to 5 of 1, 2, 2, 4 and 6
// views, each view's rectangle four doubles in layout units (u min, u max,
// v min, v max), the layouts one after the other (layout 1 at double 0, 2 at
// 4, 3 at 12, 4 at 20, 5 at 36).  Default view names in slot order:
//   1 TOP                         the whole layout
//   2 FRONT, RIGHT                left and right halves
//   3 TOP, FRONT                  upper and lower halves
//   4 TOP, FRONT, RIGHT, TFR-ISO  upper left, lower left, lower right, upper right
//   5 TFR-TRI, LEFT, TOP,         upper row left to right,
//     FRONT, TFR-ISO, RIGHT       lower row left to right
constexpr int LAYOUT_canned_layouts = 5;
extern const double canlay[60];
// The number of views of a canned layout (0 outside 1 to 5), the default
// name and the rectangle of a slot (0 to n - 1).
int LAYOUT_canned_n_views(int canned);
const char* LAYOUT_canned_view_name(int canned, int slot);
void LAYOUT_canned_rect(int canned, int slot, double rect[4]);
// The part's standard layouts L1 to L6 are canned: they keep their names
// and cannot be deleted.
bool LAYOUT_is_canned(tag_t layout);
// A special layout: a hidden one (its name begins with "!"); it may not be
// saved under a name.
bool dc_util_is_special_layout(tag_t layout);
// The drafting application: a drawing of the displayed part is shown
// (DWG_ask_display_state() is 2).
bool dc_ftn_in_drafting_app();
// Saves the current layout: with an empty name under its own (its views and
// bounds are the layout's own: nothing more to keep), else as a new layout
// of that name with the same views, bounds and work view, which becomes the
// current layout.  0 saved, 1 an invalid name, 2 a layout of that name
// exists.
int LAYOUT_save_layout(tag_t layout, const char* name);
// The views of a layout in entry order (position n is entry n - 1).
std::vector<tag_t> LAYOUT_ask_views(tag_t layout);
// Sets the bounds of a view that the layout shows (layout units; the two
// u and the two v values each in ascending order); raises
// DISPLAY_ERR_not_shown when the layout does not show it.
void LAYOUT_set_view_bounds(tag_t layout, tag_t view, const double bounds[4]);
// Makes a layout current with a scale option: 1 the views keep their
// scales, 2 every view takes the scale of the layout's work view, 3 every
// view takes `scale` (above 0).  Mode 1 opens and draws, mode 2 opens with
// the display suppressed (nothing is drawn until it is regenerated).
// Raises ERROR_bad_argument_code for another option, mode or scale.
void DSS_LYT_open_layout(tag_t layout, int option, double scale, int mode);

// --- Regeneration and suppression -------------------------------------------

// The display-suppression state (2 while the interface closes down, 3 while
// the display is suppressed; 0 otherwise).
int DSS_ask_suppress_display();
// Regenerates an object's display; raises for a dead tag.  Counted per
// object, for tests.
void DSS_REGEN_regen_object(tag_t object);
bool ES_is_eligible_for_display(tag_t object);
// Regenerates the whole display (mode 5: every view; `progress`: show a
// progress bar).  Counted, for tests (HOST_TEST_display_full_regenerations).
void DSS_REGEN_regenerate_display(int mode, bool progress);
// Whether a part is shown: it is the displayed (root) part.
bool PART_is_displayed(tag_t part);
