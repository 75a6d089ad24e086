// Anchors and cross sections of the routing layer.  An anchor is a
// position of a part, fixed or following a smart point; a cross section is
// a round profile or loops of closed planar curves, with a style, cached
// offsets and the stock data that use it.  See docs/host/route.md,
// "Anchors, corners, runs and paths".
#pragma once
#include "host/route/stock.h"

// Styles of cross section.
constexpr int ROUTE_cross_style_round = 1;    // a circle of the outer diameter (and a bore)
constexpr int ROUTE_cross_style_profile = 2;  // loops of curves
// Number of cached offsets of a cross section: the outer loop's largest
// distance from the profile's centre, the inner loop's smallest (0 when
// there is none).
constexpr int ROUTE_cross_offsets = 2;
// Options of a round cross section: its circle as one curve, or as two
// half circles (a seam at angle 0 and at pi); the number of curve names is
// the option.
constexpr int ROUTE_round_cross_whole = 1;
constexpr int ROUTE_round_cross_halves = 2;

namespace TRX {
struct ROUTE_part_anchorFactory {
    // An anchor of `part` (a part, or an object of one; null: the work
    // part) at a fixed position.
    static ROUTE_part_anchor* Create(OM::Object* part, const double position[3]);
    // An anchor of `part` at a point object of that part, following it at
    // each update.  1525026 without a point, 1525009 for an object that
    // is no point or of another part.
    static ROUTE_part_anchor* CreateFromPoint(OM::Object* part, OM::Object* point);
};
}  // namespace TRX

// The stocks laid with the anchor, and the stock data it belongs to (none
// or one); host arrays, NULL when empty.
int ES_ROUTE_ask_anchor_stock(tag_t anchor, int* count, tag_t** stocks);
int ES_ROUTE_ask_anchor_stock_data(tag_t anchor, int* count, tag_t** stock_data);
// Moves the part's anchors that follow a point to where it is now; true
// when one moved (the update stage).
bool ROUTE__update_anchors(tag_t part);

// A profile cross section of `object` (stock data, which it joins, or a
// part; NULL_TAG: the work part): the outer loop's curves, then the inner
// loop's (none or one loop).  Each loop must close and every curve lie in
// one plane (1525009); curves of another part are 1525009.
int ROUTE_create_cross_section(tag_t object, int num_first, const tag_t* first, int num_second, const tag_t* second,
                               tag_t* cross_section);
// A round cross section of diameter `size`, its circles made about the
// origin in the XY plane of the work part and named after `names` (as many
// as the option).  1525009 for an unknown option, a size not above 0 or
// not finite, a name over 30 bytes; 1525026 without names.
int ROUTE_create_round_cross_sect(tag_t object, int option, double size, char** names, tag_t* cross_section);
int ES_ROUTE_ask_cross_curves(tag_t cross_section, int* count, tag_t** curves);
int ES_ROUTE_ask_cross_style(tag_t cross_section, int* style);
// Writes ROUTE_cross_offsets doubles.
int ES_ROUTE_ask_cross_off_cache(tag_t cross_section, double* offsets);
int ES_ROUTE_ask_cross_stock_data(tag_t cross_section, int* count, tag_t** stock_data);
