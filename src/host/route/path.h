// Path finding along a routed system, positions that heal a gap between
// two route ends, and the drawing helpers (absolute box, the shadow flag of
// a view, whether a port is connected).  See docs/host/route.md,
// "Anchors, corners, runs and paths".
#pragma once
#include <utility>
#include <vector>

#include "host/route/route.h"

// Number of values ROUTE_ask_heal_pos writes, and of doubles of a box.
constexpr int ROUTE_heal_values = 3;
constexpr int ROUTE_box_values = 6;
// Heal types.
constexpr int ROUTE_heal_straight = 1;
constexpr int ROUTE_heal_one_bend = 2;
constexpr int ROUTE_heal_two_bends = 3;

// The ports joined to a port by port connections, each with the connection
// object (NULL_TAG where the connection has no object of its own).  The
// path finder takes each as one more edge of its graph.
std::vector<std::pair<tag_t, tag_t>> ROUTE__port_connections(tag_t port);

namespace TRX {
namespace Routing {
struct PathFinder {
    // The chain of routing objects from `from` to `to`, both included, whose
    // segments are shortest in total length (Dijkstra over control points,
    // segments, ports, their connections and placed parts; where ways of
    // equal length meet, the one coming in through the lower tag).  False
    // and empty when none joins them.
    static bool FindPath(tag_t from, tag_t to, std::vector<tag_t>& path);
};
}  // namespace Routing
}  // namespace TRX

// The neighbours of `object` in the path finder's graph other than
// `previous`: next_first the neighbours, next_second the connection through
// which each is reached (NULL_TAG but across a port connection).  Host
// arrays, NULL when none.  `unused` is not read.
void ROUTE__traverse_through(tag_t object, tag_t previous, void* unused, int* count, tag_t** next_first,
                             tag_t** next_second);

// Positions that close the gap between two route ends (points and outward
// directions, any length but 0): type 1 straight (2 positions), 2 one bend
// (3), 3 two bends (4), from the first end to the second.  `values`
// receives ROUTE_heal_values doubles (see zy_route.h); `positions` a host
// array of 3 doubles a position.  1525009 for another type, a direction of
// no length or not finite, or a bend that does not exist.
int ROUTE_ask_heal_pos(int heal_type, const double points[2][3], const double vectors[2][3], double* values,
                       int* num_positions, double** positions);

// The object's absolute axis-parallel box (ROUTE_box_values doubles:
// minima then maxima): an occurrence's through its transform.  Bodies,
// faces, edges, curves, routing positions and points; 1525009 for others.
void DMV_calc_abs_minmax_box(bool exact, tag_t object, double* box);
// Clears (or sets) the shadow flag of a view, kept on the view object.
void ES_SHADOW_unset_shadow_for_view(tag_t view, bool shadow);
// Whether the view's shadow flag is set (views start with it set).
bool ES_SHADOW_ask_shadow_for_view(tag_t view);
bool ES_ROUTE_is_port_connected(tag_t port);
