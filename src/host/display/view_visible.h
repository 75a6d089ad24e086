// What a view shows, sorted against its visible area, and the view's
// object cycles: the objects of its display list, a member view's area (its
// break-line boundary or its XY clip), the simplification of a long
// boundary, the view-dependent objects of a view and the objects modified
// in it.
#pragma once
#include <vector>

#include "host/om/om.h"

// The most corners of a selection polygon.
constexpr int SEL_max_polygon_points = 81;

// Douglas-Peucker with a point budget: a polyline (x, y pairs) reduced to at
// most `limit` points (at least 2), ends kept.  Points are added greatest
// deviation first: each round takes, over all spans between kept points,
// the point farthest from its span's chord, until `limit` points are kept
// or every point lies on its chord.  A closed polyline (last point = first)
// stays closed.  Fewer points than the limit come back as they are.
std::vector<double> SEL_simplify_polyline(const std::vector<double>& points, int limit);

// The boundary of a member view as segments of view points (x, y, z per
// point), one per boundary edge, in order.
std::vector<std::vector<double>> VIEW_ask_boundary_segments(tag_t view);

// Outcomes of the visible area.
enum DSS_area_e {
    DSS_area_none = 0,       // no area test: modelling views and sheets
    DSS_area_polygon = 1,    // `polygon` is the area
    DSS_area_unchained = 2,  // the boundary's segments do not chain
};
// The visible area of a view in view coordinates (x, y pairs, closed: the
// last corner repeats the first): a member view's break-line boundary,
// chained within a squared distance of 1e-20 and simplified to at most
// SEL_max_polygon_points corners, or its XY clip rectangle.
DSS_area_e DSS_VIEW_ask_visible_area(tag_t view, std::vector<double>* polygon);

// The objects an active view's list shows (built first when out of date),
// sorted against an area (none: all in `inside`).  An object is in the area
// when a point of its drawing lies inside the polygon or a segment of it
// crosses an edge; it crosses the edge (`crossing`) when its drawing has
// points on both sides or a segment crosses an edge, else it is `inside`.
// Each object once, in list order.
void DSS_VIEW_sort_visible(tag_t view, const std::vector<double>* polygon, std::vector<tag_t>* inside,
                           std::vector<tag_t>* crossing);

// The next object an active view shows after `current` (NULL_TAG: the
// first), in list order; NULL_TAG after the last.
tag_t DSS_VIEW_cycle_visible_objects(tag_t view, int vseq, bool drawing, tag_t current);

// The view-dependent objects of a view (those it owns), in creation order:
// their number, and the one at a 1-based position (NULL_TAG outside).
int es0153(const tag_t* view);
void es0151(const tag_t* view, const int* position, tag_t* object);
// The objects of the view's part with edits in the view, in creation order,
// in an array from the host's allocator (the caller frees it with SM_free;
// null for none); their number.
int ES_VIEW_get_modified_tags(tag_t view, int mode, tag_t** tags);
// Whether an object is erased in a view.
bool ES_VDE_is_erased_in_view(tag_t object, tag_t view);
