// The host's drafting service: drawing sheets (their size, scale, units
// and projection angle, the current drawing and the display state) and the
// member views placed on them, each showing the hidden-line projection of
// the part's bodies, kept with the view and recomputed by the update.
//
// Drawings and views are the view store's objects (display/view_store.h);
// this service gives them their drafting behaviour.  Where a sheet shows a
// model point: sheet = reference point + scale x (R (p - centre)) in x and
// y, R the view's rows (MAP_* below).  docs/host/drafting.md, "Drawing
// sheets and member views", gives the host's values.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/display/view_store.h"

// Host units of a drawing and its projection angle.
constexpr int DRAW_units_english = 1;
constexpr int DRAW_units_metric = 2;
constexpr int DRAW_projection_third = 1;
constexpr int DRAW_projection_first = 2;

// Codes of the drawing range the service raises (the interface's drawing
// table holds their texts).
constexpr int DRAW_ERR_bad_parameter = 1405001;
constexpr int DRAW_ERR_not_a_drawing = 1405022;
constexpr int DRAW_ERR_not_a_view = 1405026;
constexpr int DRAW_ERR_no_drawing = 1405043;
constexpr int DRAW_ERR_not_member = 1405057;
constexpr int DRAW_ERR_wrong_type = 1405062;
constexpr int DRAW_ERR_not_on_drawing = 1405072;

// --- Drawings --------------------------------------------------------------

// The standard size `code` of the host units' table (1 to 5 metric: A4 to
// A0; 1 to 8 English: A, B, C, D, E, F, H, J) as height and width; non-zero
// for a code the table lacks (`size` untouched).
int DRAW_get_std_dims(int host_units, int code, double size[2]);
// The drawing's size record and host units, and its standard size code: 0
// for a standard size of its units' table, 3 for a custom size.
int DRAW_ask_size_code(tag_t drawing, double size[2], int* host_units, int* code);

// A new drawing of the work part with its sheet view "NAME@0"; it becomes
// the current, shown drawing.  Raises the store's codes for a bad or used
// name and DRAW_ERR_bad_parameter for bad units, size, scale or projection.
tag_t DWG_create_drawing(tag_t part, const char* name, int host_units, const double size[2], const double scale[2],
                         int host_projection);
// The work part's current drawing (0 for none).
tag_t DWG_ask_current_drawing();
// Makes a drawing the current, shown one.
void DWG_retrieve_drawing(tag_t drawing);
// Sets a drawing's parameters (0: the current drawing); a null or empty name
// keeps its name.  `count` gets the number of its member views whose scale
// is associative to the drawing's (their scales follow the new one).
void DWG_set_parms(tag_t drawing, const double size[2], const double scale[2], int host_units, int host_projection,
                   const char* name, int* count);
void DWG_ask_parms(tag_t drawing, double size[2], double scale[2], int* host_units, int* host_projection,
                   std::string* name);
// Whether new parameters are acceptable: sizes and scale positive and
// finite; for an existing drawing also every member view's reference point
// on the new sheet.
bool DWG_check_new_parms(double height, double width, double numerator, double denominator);
bool DWG_check_modified_parms(tag_t drawing, double height, double width, double numerator, double denominator,
                              int host_units);
// Non-zero when the drawing cannot go (it is the displayed one); else
// deletes it with its views (their own matrices too) and what lies on them:
// the annotations of its sheet and member views and the images on its
// sheet.  Undo brings them all back.
int DWG_delete_drawing(tag_t drawing);
// Deletes a member view with its own matrix; a primary view takes its
// break regions (and theirs) with it.
void DMV_delete_view(tag_t view);
// Whether a point (x, y; drawing units) lies on the sheet.
bool DWG_is_point_on_dwg(tag_t drawing, const double point[2]);
// The drawing of a sheet view.
tag_t DWG_ask_drawing_of_view(tag_t sheet_view);
// Sheet units per unit of the drawing's part: 1 when both are in the same
// units, 1/25.4 for a millimetre part on an inch sheet, 25.4 the other way.
// A member view's scale is kept in sheet units per model unit (its ratio
// times this), so a 1:1 view shows the part at its true size.
double DWG_ask_units_factor(tag_t drawing);
// A member view's scale as a ratio (1 for full size), and the sheet units
// per model unit of a ratio.
double DMV_ratio_of_scale(tag_t view, double scale);
double DMV_scale_of_ratio(tag_t view, double ratio);
// The display state: 1 the model, 2 the drawing (0 when there is no
// displayed part).
int DWG_ask_display_state();
void DWG_set_display_state(int state);
// Shows the model (1) or the current drawing (2) in application 1.
void DWG_set_display(int state);
// Whether the displayed part has a drawing.
bool DWG_exists_in_layout();
// Entering and leaving the drafting environment (counted, for tests).
void DC_enter_draft_env();
void DC_exit_draft_env();
int DSS_ask_true_suppress();
void DSS_set_true_suppress(int value);

// --- Member views -------------------------------------------------------------

bool VIEW_is_drafting_member(tag_t view);
int VIEW_ask_type(tag_t view);
bool VIEW_ask_facet_view(tag_t view);
// The drawing a member view lies on.
tag_t DMV_ask_drawing_of_view(tag_t view);
void DMV_ask_drawing_reference_pt(tag_t view, double point[2]);
// Moves a view's reference point to `point`; false when the point is off
// its sheet.
bool DMV_relocate_view(tag_t view, double point[2]);
void DMV_move_views(const std::vector<tag_t>& views, const double displacement[2]);
void DMV_move_views_to_drawing(const std::vector<tag_t>& views, tag_t drawing, int* moved);
// Copies of the views on their drawing, in order.
std::vector<tag_t> DMV_copy_views(const std::vector<tag_t>& views, int detail_mode, int annotation_mode);

// Orthographic projection `direction` of the parent (1 right of it, 2 left,
// 3 above, 4 below on the sheet; what it shows follows the drawing's
// projection angle).  The reference point is moved onto the fold line (in
// line with the parent).  DRAW_ERR_bad_parameter for another direction.
tag_t DMV_create_ortho_view(tag_t parent, int direction, const double ref[2]);
struct DMV_detail_creation_data_s {
    tag_t drawing;
    tag_t parent;
    double corner1[2], corner2[2];
    double scale;
    double ref[2];
};
tag_t DMV_create_detail_view(const DMV_detail_creation_data_s& data);
// A round detail about the model point of a smart point, through another.
tag_t DMV_create_smart_detail_view(tag_t parent, int kind, tag_t centre, tag_t on_circle, double scale,
                                   const double ref[2]);
struct DMV_auxiliary_creation_data_s {
    tag_t drawing;
    tag_t parent;
    tag_t hinge;  // a smart direction in the parent's plane
    double ref[2];
};
// The auxiliary view looks across the hinge, on the side of the reference
// point, which the service moves onto the fold line.
tag_t DMV_create_auxiliary_view(DMV_auxiliary_creation_data_s* data);
// A view of the model as `view` shows it; 0 on success or a host status.
int DMV_import_view_with_anchor(tag_t view, tag_t drawing, const double ref[2], double scale, bool o1, bool o3,
                                bool o4, bool o5, tag_t anchor, int reference, tag_t* made);
void DMV_set_model_config_of_view(tag_t view, const char* config1, const char* config2);
// Recomputes member views: `count` of `views`, or with no views every
// member view of `drawing` (update types 4, 6, 7, 8) or its out-of-date
// ones (type 11).
void DMV_update_views(tag_t drawing, int count, const tag_t* views, int type, bool flag);
// For the drafting services beside this one (section views): a new member
// view of the drawing, named "<base>@<n>", not yet projected; and the
// projection of a member view computed now.
tag_t DMV__make_member(tag_t drawing, int type, const char* base, const double rows[9], const double centre[3],
                       double scale, const double ref[2]);
void DMV__compute(tag_t view);
// The object a member view's projection source `index` stands for now: a
// body of the part, or a component body's occurrence (0: gone, or no such
// source).
tag_t DMV__source_object(tag_t view, int index);
bool DMV_is_view_out_of_date(tag_t view);

// --- Mapping between the model, a view and its sheet ------------------------

void MAP_model_to_drawing(tag_t view, const double model[3], double sheet[2]);
// The model point on the plane of the view's centre that shows at `sheet`.
void MAP_drawing_to_model(tag_t view, const double sheet[2], double model[3]);
// View coordinates (model units about the centre, along X and Y) of a
// point of the sheet.
void MAP_drawing_to_view(tag_t view, const double sheet[2], double xy[2]);
// And back: where a point of view coordinates lies on the sheet.
void map515(tag_t view, const double xy[2], double sheet[2]);

// --- The geometry a sheet shows ----------------------------------------------

// A projected curve of a member view: its key (body, kind, source, piece),
// the ranges of it the view shows, each in sheet coordinates.
struct DRAW_sheet_curve_s {
    tag_t view;
    tag_t object;  // the view's curve object
    tag_t body;      // a body of the part, or a component body's occurrence
    int color;       // as the view draws it (its view-dependent edits applied)
    int font;
    int width;
    int kind;        // KN::ProjectedKind
    int curve_type;  // KN::ProjectedCurveType
    bool visible;
    std::string source;
    int piece;
    std::vector<double> points;  // x, y pairs on the sheet
};
// Every range of every projected curve of the drawing's member views, as
// the sheet shows it (a detail clipped to its boundary), in view order.  A
// view projects the bodies of its part and of the part's loaded components
// (placed by their occurrences) that it shows: not erased in it, nor
// objects of another view (a component: nor any instance on its path).
std::vector<DRAW_sheet_curve_s> DRAW_walk_sheet(tag_t drawing);
// What a modelling view shows of its part, drawn flat: the part's bodies
// and its visible components' (as a member view would show them: not
// erased in the view, nor blanked), projected along the view's Z with
// hidden lines removed, each visible range in view coordinates (model
// units from the view's centre, unscaled).  `object` is 0; colour, font and
// width are the body's with its edits in the view.  A projection computed
// for this call only: nothing is kept.
std::vector<DRAW_sheet_curve_s> DRAW_walk_model_view(tag_t view);
// The curve objects of a member view (derived, transient: rebuilt as the
// view recomputes; a curve whose key stays keeps its tag).
std::vector<tag_t> DMV_ask_view_curves(tag_t view);
// The curve object of `key` that the view shows now (the projection's
// curves made into objects first when it changed), or 0 when its
// projection has no curve of that key or `view` is no member view.
tag_t DMV_ask_curve_of_key(tag_t view, const std::string& key);
// The view and key of a curve object; false for any other object.
bool DMV_ask_curve_key(tag_t curve, tag_t* view, std::string* key);
// What a curve object stands for now: its view, the body it was projected
// from (a body of the part, or a component body's occurrence; 0 when that
// is gone), its kind (KN::ProjectedKind) and its source (the name of the
// edge, or for an outline the face, it came from); false for other
// objects and for a key the view's projection no longer has.
bool DMV_ask_curve_source(tag_t curve, tag_t* view, tag_t* body, int* kind, std::string* source);
// A curve object is a source of kernel curves (CURVE_ask_kernel_curve): in
// model coordinates on the view's plane through its centre, a line for a
// projected line, a circle or arc for a projected circle, else the
// polyline through its projected points.
// Entity type and subtype of a view's curve objects.
constexpr int DRAW_curve_type = 3;
constexpr int DRAW_curve_subtype = 9;  // drafting edge

// Whether a part occurrence is a drafting component: its instance belongs
// to a member view of a drawing (a view-dependent object of that view).
bool ES_VDE_is_drafting_component(tag_t part_occ);

// The live object of a part with a persistent id (0: none; extras of the
// drafting objects keep references so).
tag_t DRAW__object_of_pid(tag_t part, uint64_t pid);

// Number of view projections the service computed since load (for tests).
long DRAW_ask_projection_count();

// --- The annotations a sheet shows ----------------------------------------------

// One piece of an annotation as the sheet shows it, in sheet coordinates
// (drawing units): a straight segment, an arc (counter-clockwise from
// `start` to `end`, radians; a whole circle when they are 2 pi apart) or a
// line of text (its baseline's start, its angle, its character height).
constexpr int DRAW_annot_line = 1;
constexpr int DRAW_annot_arc = 2;
constexpr int DRAW_annot_text = 3;
struct DRAW_sheet_annotation_s {
    tag_t annotation;
    int kind;  // DRAW_annot_*
    int color;
    int font;
    int width;
    double segment[4];  // a line: start x, y, end x, y
    double center[2];   // an arc
    double radius;
    double start, end;
    double position[2];  // a text
    double angle;
    double height;
    std::string text;
};
// Inside the service: where a broken member view draws: each region (its
// loop, in view coordinates of the view, clips) and the sheet point the
// view's coordinates are drawn from for it.  Empty for a view that is not
// broken.
struct DRAW_break_place_s {
    const TRX::DISPLAY::View* region;
    double ref[2];
};
std::vector<DRAW_break_place_s> DRAW__break_places(tag_t view);
// The place whose region holds a point of view coordinates (null: none).
const DRAW_break_place_s* DRAW__break_place_at(const std::vector<DRAW_break_place_s>& places, const double xy[2]);

// Every annotation of the drawing's part seen in the sheet's own view or in
// one of its member views, in the part's order: its line blocks with the
// arrowheads their records carry, its arc blocks, and its text laid out
// by the text layout (annot/text_layout.h) with its underlines and frames,
// mapped to the sheet (a member view's through MAP_model_to_drawing; a
// crosshatch's segments, in view coordinates, through map515).  An arc
// seen edge-on or aslant is given as segments.
std::vector<DRAW_sheet_annotation_s> DRAW_walk_annotations(tag_t drawing);
