// Operations on single views of the view store: their kinds, copies,
// renaming, the deletion test, the stored XY clip and the display's current
// one, and a member view's break-line boundary.  docs/host/display.md ("Views")
// gives the host's choices.
#pragma once
#include <vector>

#include "host/display/view_store.h"

// The drafting view types (0 to 6, 10, 12, 14, 15, 18); every other type is a
// modelling type.
bool VIEW_is_drafting_type(int type);
bool VIEW_is_modeling_type(tag_t view);
bool VIEW_is_canned(tag_t view);
// The host view type, and the subtype into `subtype` (stored with the view;
// 0 for every view this host makes).
int VIEW_ask_type_and_subtype(tag_t view, int* subtype);

// A model view of `name` with the camera and display settings of `view`, in
// no layout.  Raises the store's codes for a bad or used name.
tag_t VIEW_copy_view_with_name(tag_t view, const char* name);

// The rename step: 0 renamed; 2 a bad name, 3 a canned view, 4 a name in
// use, 5 a drawing sheet, 6 a view a sketch refers to.
int VIEW_rename_view(tag_t view, const char* name);

// Why a model view may not go (BASE_VIEW_delete_status_t): 0 it may;
// 1 the work view, 2 a canned view, 3 in a layout of its part, 4 the base
// view of a view set, 8 a sketch refers to it.
enum BASE_VIEW_delete_status_t {
    BASE_VIEW_delete_ok = 0,
    BASE_VIEW_delete_work_view = 1,
    BASE_VIEW_delete_canned = 2,
    BASE_VIEW_delete_in_layout = 3,
    BASE_VIEW_delete_set_base = 4,
    BASE_VIEW_delete_sketch_view = 8,
};
int base_View_AskDeleteNotOk(tag_t view);
// Tests whether a view is the base view of a view set (view sets register
// it); null for none.
void VIEW_register_set_base_test(bool (*is_base)(tag_t view));

// A legacy sketch's reference to a view (the record-reference test rm503):
// the number of sketches that refer to it.  Set through testing.h.
int rm503(tag_t view);
void VIEW__set_sketch_reference(tag_t view, bool on);

// The XY clip kept with the view (x min, x max, y min, y max).
void VIEW_ask_xy_clip(tag_t view, double clip[4]);
// Sets it; a displayed view shows it at once.
void VIEW_set_xy_clip(tag_t view, const double clip[4]);

// The display's current camera of a displayed view: its XY clip, which a pan
// or zoom of the display changes without touching the view; the stored one
// until then.
bool DSS_VIEW_is_displayed(tag_t view);
void DSS_VIEW_ask_xy_clipping(tag_t view, double clip[4]);
// Pans by (dx, dy) and zooms by `factor` about the middle (positive).
void DSS_VIEW_pan_zoom(tag_t view, double dx, double dy, double factor);
// Copies the display's current camera into the view (`flag`: the
// suppression state allows a redraw; nothing else here).
void DSS_VIEW_save(tag_t view, bool flag);
// Saves the view's current state (the display's current camera, as
// DSS_VIEW_save does, for an active view) as a new model view `name`;
// raises the store's codes for a bad or used name.
tag_t DSS_VIEW_save_as(tag_t view, const char* name);
// Visits the active views of the displayed part; stops when `visit` gives
// false.
void DSS_VIEW_for_all_views(int mode, bool (*visit)(tag_t view, void* data), void* data);

// A member view's break-line boundary: a closed polygon of view points
// (x, y pairs in view coordinates), empty for none.
bool VIEW_is_boundary_defined(tag_t view);
std::vector<double> VIEW_ask_boundary(tag_t view);
void VIEW_set_boundary(tag_t view, const std::vector<double>& points);

// --- The older drawing placement and a view's own layers ---------------------
// A model view's drawing reference point and drawing scale (1 until set;
// a scale must be above 0 and finite, else ERROR_bad_argument_code).  Each
// setter raises DISPLAY_ERR_not_a_view for a sheet or member view.
void VIEW_ask_reference_point(tag_t view, double point[3]);
void VIEW_set_reference_point(tag_t view, const double point[3]);
double VIEW_ask_placement_scale(tag_t view);
void VIEW_set_placement_scale(tag_t view, double scale);
// Whether a view has its own layer mask (else it shows the part's visible
// layers); its words into `words` (VIEW_layer_words of them) when it has.
bool VIEW_ask_layer_mask(tag_t view, uint32_t words[VIEW_layer_words]);
// Gives the view its own mask, or (null) returns it to the part's visible
// layers; what the view shows is drawn again.
void VIEW_set_layer_mask(tag_t view, const uint32_t words[VIEW_layer_words]);
