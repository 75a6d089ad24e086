// The camera of a view: orientation, translation, scale, XY clip, front and
// back clipping planes and perspective, as the display and the legacy
// routines read and set them, with the display's fit and depth rules.
//
// View coordinates: a model point p is at v = M p + T, M the view's rows
// (X right, Y up, Z towards the viewer), T its translation, -M times the
// view's centre; so the centre is at the origin of view coordinates.  The XY
// clip and the clipping distances are view coordinates (model units);
// the scale maps them to the screen, so a scale change of an active view
// keeps the screen window and scales the XY clip by old / new.
//
// One store: the display's setters (DSS_*) write the values kept with the
// view (saved with the part, noted for undo, the part modified), and refuse a
// view that is not displayed (DISPLAY_ERR_not_shown); the VIEW_* setters
// write them for any view.  The one value the display keeps apart is a
// displayed view's current XY clip after a pan or zoom (view_ops.h).  Every
// camera change marks the view's display list out of date.
#pragma once
#include "host/om/om.h"

// The display's perspective record: bit 0 of `flags` perspective on; the
// perspective point (view coordinates: the point the eye looks at along
// -Z); the eye distance from it along Z (positive).
struct DSS_perspective_t {
    int flags;
    double vector[3];
    double distance;
};
constexpr int DSS_PER_on = 1;

// --- Values stored with the view (any view) -----------------------------------

// Orientation rows (an orthonormal 3 x 3; raises ERROR_bad_argument_code
// for any other).  A new orientation keeps the centre.
void VIEW_ask_matrix(tag_t view, double matrix[9]);
void VIEW_set_matrix(tag_t view, const double matrix[9]);
// Translation T = -M c.
void VIEW_ask_origin(tag_t view, double origin[3]);
void VIEW_set_origin(tag_t view, const double origin[3]);
double VIEW_ask_scale(tag_t view);
// Positive and finite, else ERROR_bad_argument_code.
void VIEW_set_scale(tag_t view, double scale);
// The perspective record of the stored values (always there: true).
bool VIEW_ask_perspective(tag_t view, DSS_perspective_t* perspective);
// Sets it: a record with the flag on needs a positive distance; with it
// off, a distance that is not positive keeps the eye distance.
void VIEW_set_perspective(tag_t view, const DSS_perspective_t& perspective);
// On switch and distance of the front and back clipping planes.
bool VIEW_ask_front_clip(tag_t view, double* distance);
bool VIEW_ask_back_clip(tag_t view, double* distance);

// --- The display's camera of a displayed view -----------------------------------

// The orientation rows (of any view: what a displayed one shows).
void DSS_VIEW_ask_3x3(tag_t view, double matrix[9]);
void DSS_VIEW_ask_translation(tag_t view, double translation[3]);
void DSS_VIEW_set_translation(tag_t view, const double translation[3]);
double DSS_VIEW_ask_scale(tag_t view);
// Sets the XY clip (x min <= x max, y min <= y max), stored with the view.
void DSS_VIEW_set_xy_clipping(tag_t view, const double clip[4]);
// Clip states: 0 off, 1 on.  This display has no third state.
int DSS_VIEW_ask_front_clip_stat(tag_t view);
int DSS_VIEW_ask_back_clip_stat(tag_t view);
void DSS_VIEW_set_front_clip_stat(tag_t view, int state);
void DSS_VIEW_set_back_clip_stat(tag_t view, int state);
double DSS_VIEW_ask_front_clip(tag_t view);
double DSS_VIEW_ask_back_clip(tag_t view);
void DSS_VIEW_set_front_clip(tag_t view, double distance);
void DSS_VIEW_set_back_clip(tag_t view, double distance);
// False (record untouched) for a view that is not displayed.
bool DSS_VIEW_ask_perspective(tag_t view, DSS_perspective_t* perspective);
// As VIEW_set_perspective, for a displayed view.
void DSS_VIEW_set_perspective(tag_t view, const DSS_perspective_t& perspective);
// A new orientation (orthonormal), the centre kept.
void DSS_VIEW_apply_matrix(tag_t view, const double matrix[9]);
// The view of an active view sequence (NULL_TAG for none).
tag_t DISPLAY_ask_tag_of_active_vseq(int vseq);

// Perspective: 0 done, 1 refused (a distance that is not positive, an eye
// point that is not in front of the view's centre plane).
void DSS_PER_remove_perspective(tag_t view);
int DSS_PER_enable_perspective_with_distance(tag_t view, double distance);
// The eye at a model point: perspective point its foot on the centre plane.
int DSS_PER_set_eye_point(tag_t view, const double eye[3]);

// --- Fit and depth -------------------------------------------------------------------

// Fit: the box of the view's display list in view coordinates, times
// `factor` (positive), fills the XY clip: the clip keeps its shape scaled
// by k = max(box width / clip width, box height / clip height) x factor,
// the scale is divided by k, and the centre moves so that the box's middle
// (its depth middle too) is where the clip's middle was.  A list without
// extent in X and Y keeps the scale and only centres.  Nothing for an
// empty list or a sequence that is not active.  Counted.
void DSS_FIT_update_view_params(int vseq, double factor);
void DSS_FIT_count_operations();
// Depth: the box of the view's display list along its Z (view coordinates)
// with a margin of 1% of its depth, at least 0.01: front = top + margin,
// back = bottom - margin.  The values are left as they are for an empty
// list or a sequence that is not active.
void DSS_CLIP_calculate_z_clip_depths(int vseq, double* front, double* back);

// --- The host's numbered display and matrix routines -------------------------------

// The translation and scale of the view of an active sequence.
void gt083(const int* vseq, double origin[3]);
void gt084(const int* vseq, double* scale);
// Work-view bracket: gt091 opens, gt092 closes (counted; the depth shows
// pairing).
void gt091();
void gt092();
// Redraws a sequence's orientation triad (counted).
void gt596(const int* vseq);
// Regenerates the display (`draw`: repaint now; counted).
void gt631(const int* draw);
// Sets the scale of an active view, its XY clip scaled by old / new.
void dsp408(const int* vseq, const double* scale);
// A scale change of a view that is not displayed, noted (counted).
void dsp473(const tag_t* view, const double* old_scale, const double* new_scale);
// The display-to-view mappings of a view changed: its list goes out of date
// (counted).
void DSS_VIEW_update_vdc_gsc_mappings(tag_t view);
// out = M v (M by rows).
void h100(const double v[3], const double m[9], double out[3]);
// out = the transpose of M.
void h110(const double m[9], double out[9]);
// The default orientation (the identity: the top view).
void h160(double m[9]);
// Makes M orthonormal in place (X kept, Y made perpendicular, Z = X x Y);
// *flag 0, or 1 when X and Y are degenerate (M unchanged).
void h751(double m[9], int* flag);
// M turned by a rotation vector in view coordinates: about its direction
// by its length in degrees (the view turns, the model stays); out = M for
// a zero vector.
void v6037a(const double m[9], const double vector[3], double out[9]);

// The host's number tolerance.
double EQ_ask_number_tolerance();

// How often a counted display routine ran (by its name) since the reset, and
// the work-view bracket's depth (testing.h reads them).
long DSS__camera_count(const char* routine);
int DSS__camera_bracket_depth();
