// The boundaries of member views: what part of its projection a view shows
// on the sheet.  Four kinds (View::boundary_kind): curves of the model or
// of the view forming one closed loop (0), an automatic rectangle round the
// projection (1), a rectangle given in view coordinates (2), the box of a
// set of objects as the view shows them (3).  A view with none defined
// shows all of its projection.  docs/host/drafting.md, "View boundaries".
#pragma once
#include <vector>

#include "host/display/view_store.h"

// A boundary curve's segment kind as the host numbers it.
constexpr int DMV_segment_boundary = 2;

// The boundary's kind (-1: none defined).
int DMV_ask_boundary_kind(tag_t view);
// Whether a boundary is defined (any kind, or a detail's clip).
bool DMV_is_boundary_defined(tag_t view);

// Whether a curve may bound the view: it has a kernel curve and is no curve
// of the view's own projection.
bool DMV_is_valid_curve(tag_t view, tag_t curve);
// Curves of a boundary: each sampled within the tolerance and projected
// into the view's plane, chained end to end within `tolerance` into one
// loop.  0 when valid (the loop becomes the view's boundary and clips
// what it shows); otherwise the view is unchanged, `bad` is the offending
// curve and the result says why: 1 disconnected, 2 crosses another curve,
// 3 crosses itself, 4 three curves or more meet at a vertex, 5 projects to
// less than the tolerance.
int DMV_set_arbitrary_boundary(tag_t view, const std::vector<tag_t>& curves, const std::vector<int>& segments,
                               double tolerance, tag_t* bad, bool);
// The loop the curves make in the view (view coordinates, sampled within
// a quarter of the tolerance) and its validity, changing nothing.
int DMV_ask_curves_loop(tag_t view, const std::vector<tag_t>& curves, double tolerance, std::vector<double>* loop,
                        tag_t* bad);
// The validity of curves as the view's boundary, changing nothing.
int DMV_check_arbitrary_boundary(tag_t view, const std::vector<tag_t>& curves, double tolerance, tag_t* bad);
void DMV_ask_boundary_segments(tag_t view, double* tolerance, std::vector<tag_t>* curves,
                               std::vector<int>* segments);
// An associative boundary: its loop is made again from its curves at each
// update (curves that follow smart points move it).
bool DMV_is_boundary_smart(tag_t view);
void DMV_set_boundary_smart(tag_t view, tag_t anchor);
// The smart points a boundary curve is defined by: a line of an
// associative boundary, its start and end (made when the boundary became
// associative, one where two lines meet, each over a point of the part);
// none for other curves.  The update brings each line to its points.
std::vector<tag_t> DMV_ask_draft_points(tag_t curve);
// Makes `new_point` define the view's boundary lines in place of
// `defining_point` and moves them to it; false when no line of the view's
// associative boundary uses the defining point (nothing changed).
bool DMV_edit_boundary_curve(tag_t view, tag_t new_point, tag_t defining_point);

void DMV_set_automatic_boundary(tag_t view);
// Corners in view coordinates.
void DMV_set_rectangle_boundary(tag_t view, const double c1[2], const double c2[2]);
void DMV_set_bound_by_objects(tag_t view, const std::vector<tag_t>& objects);
std::vector<tag_t> VIEW_ask_included_objects(tag_t view);

// The anchor: a smart point whose place on the sheet stays put when the
// view's projection moves (the reference point follows).
tag_t VIEW_ask_anchor_point(tag_t view);
void DMV_set_anchor_point(tag_t view, tag_t anchor);

// The boundary's loop in sheet coordinates (x, y pairs), sampled within
// the view's tolerance: the curves' loop, a rectangle's four corners, a
// detail's circle.  Empty for a view with no boundary defined.
std::vector<double> DMV_ask_view_bounds_poly_vertices(tag_t view);
// Whether a sheet point lies inside (or on) the boundary.
bool DMV_is_point_inside_view_boundary(const double point[2], tag_t view);

// Inside the service: a boundary that follows its curves, its objects or
// (automatic rectangle) the projection brought up to date; and the pieces
// of a view-coordinate polyline the boundary keeps.
void DMV__follow_boundary(TRX::DISPLAY::View* view);
std::vector<std::vector<double>> DMV__clip_to_boundary(const TRX::DISPLAY::View& view,
                                                       const std::vector<double>& points);
