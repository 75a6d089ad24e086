// What may reach a renderer: pages of a size a plot can have, and items
// within reach of their page.
//
// A page is at most PLOT_max_page_mm on a side and above 0 on both.  The
// renderers draw in device units of bounded range (cairo's fixed point) and
// divide arcs by their radius, so an item reaching far past its page (a
// circle of a radius of 1e300, a line to 1e300) is cut to the page's
// neighbourhood first: the page grown on every side by a tenth of its
// larger side and 10 mm.  What lies within it is left as it is.
#pragma once
#include "host/plot/display_list.h"

constexpr double PLOT_max_page_mm = 1e6;  // a kilometre: past any sheet or roll

// Whether a page of w x h can be plotted: both finite, above 0 and at most
// PLOT_max_page_mm.
bool PLOT_page_size_ok(double w, double h);

// Whether an item of the page reaches past its neighbourhood.
bool PLOT_page_needs_clip(const PLOT_display_list_s& page);
// The page's items cut to its neighbourhood: a polyline to its runs within
// it, an arc reaching past it to polylines of its parts within it (within
// 0.01 mm of the arc), a text whose point lies outside it, or taller than
// it, left out; a picture reaching past it given the polygon of its part
// within it as its clip (left out when none is); line widths at most the neighbourhood's larger side.  Items
// within it are kept as they are.
void PLOT_clip_to_page(PLOT_display_list_s& page);

// The items from `from` on cut to the box (x0, y0, x1, y1) as above (a
// metafile's clip rectangle); a filled figure keeps its interior's part
// within it.
void PLOT_clip_items(std::vector<PLOT_item_s>& items, size_t from, const double box[4]);

// The page as a renderer may take it: itself when nothing reaches past its
// neighbourhood, else a copy cut in `room`.
const PLOT_display_list_s& PLOT_bounded_page(const PLOT_display_list_s& page, PLOT_display_list_s* room);
