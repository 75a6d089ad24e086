// Corners of the routing layer at control points where two straight legs
// meet.  A miter corner records the corner (the stock sweep already cuts a
// sharp corner at the plane that halves it).  A bend corner lays an arc of
// its radius tangent to both legs in their plane: the legs end at the
// tangent points, r tan(theta / 2) from the corner (theta the bend angle),
// through two new control points, and a routing segment along the arc joins
// them; removing the corner restores the legs.  See docs/host/route.md,
// "Anchors, corners, runs and paths".
#pragma once
#include "host/route/route.h"

struct ZY_ROUTE_corner_pref_s;

// Kinds of corner object.
constexpr int ROUTE_corner_miter = 1;
constexpr int ROUTE_corner_bend = 2;
// Kinds of corner preference (the record's first field).
constexpr int ROUTE_corner_pref_miter = 1;
constexpr int ROUTE_corner_pref_ratio = 2;
constexpr int ROUTE_corner_pref_radius = 3;
constexpr int ROUTE_corner_pref_table = 4;

constexpr int ROUTE_ERR_bend_unfit = 1525182;  // a bend no longer fits between its legs

// A miter corner at the control point: 1525009 unless exactly two
// straight, not collinear segments of the work part meet there and it has
// no corner yet.
int ROUTE_assign_miter_corner(tag_t rcp, tag_t* corner);
// A bend corner of `radius`, or of `ratio` times the outer diameter of the
// stock on the first leg (1525044 without stock).  1525009 for a ratio or
// radius not above 0 or not finite, legs as for a miter corner, or a radius
// whose tangent points fall outside the legs.
int ROUTE_assign_bend_corner(tag_t rcp, bool by_ratio, double ratio, double radius, tag_t* corner);
// A new corner-preference record (host allocation, released with SM_free):
// kind miter, ratio and radius 1, no table.
ZY_ROUTE_corner_pref_s* ROUTE_init_corner_prefs();
// Names the bend table (1525009 for none or one too long for the field).
int ROUTE_set_corner_pref_table(ZY_ROUTE_corner_pref_s* prefs, const char* table);
// A corner by the preferences: by table, the current view's table of that
// name gives the radius for the outer diameter of the first leg's stock
// (1525008 no view tables, 1525044 no stock, 1525009 no such table or row).
int ROUTE_assign_corner(tag_t rcp, const ZY_ROUTE_corner_pref_s* prefs, tag_t* corner);
// Removes a corner: a bend's arc, segment and tangent control points go
// and the legs end at the control point again.  1525004 for NULL_TAG.
int ROUTE_remove_corner(tag_t corner);
// The update's step for a part's bends: each bend is laid again on its
// legs as they stand (the corner control point and the far ends of its two
// legs), with its radius: its tangent points move along the legs, its arc
// takes the new angle and plane, and the segments follow at the update's
// next pass.  True when anything moved.  A bend whose legs now run straight
// on, or are not longer than its setback, raises 1525182 and is reported
// as the update's failure against the corner.
bool ROUTE__relay_bends(tag_t part);
// The corner of a control point, or of a bend's arc, segment or tangent
// control point (0 when none).
tag_t ROUTE__corner_of(tag_t object);
// type: 0 none, 1 miter, 2 bend; local[0] the corner; other: for a corner
// or its control point the bend's arc (none for a miter), for the arc, the
// bend segment or a tangent control point the corner's control point.
// False when the object belongs to no corner.
bool ROUTE_ask_tag_corner_info(tag_t object, int* type, tag_t local[2], tag_t* other);
// The bend radius of a bend corner or of an object of one, or of a
// segment along a circle; false for others.
bool ROUTE_ask_object_bend_radius(tag_t object, double* radius);
// The current view's bend-table names (a host array of host strings), or
// 1525008 and nothing when the view has no tables.
int ROUTE_ask_loaded_bend_table_names(int* count, char*** names);
// The radius of a bend table's row for the diameter (within 1e-6); raises
// 1525008 when the current view has no tables, 1525009 without the table
// or the row.
double ROUTE__bend_table_radius(const char* table, double diameter);
