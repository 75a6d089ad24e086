// Display lists drawn by cairo into PDF and SVG (the only file of the host
// that includes cairo is render_cairo.cpp).
//
// A PDF has one page per display list, each of the list's size (points,
// 72 to the inch); an SVG, which has one page, holds the lists stacked top
// to bottom, the first at the top, each clipped to its sheet, in
// millimetres (width and height in mm: the widest list's width and the
// heights' sum, also its viewBox; of one list the sheet's).  The sheet's y runs up,
// the page's down.  Lines keep their RGB and width; fonts are dash patterns
// (millimetres: 2 dashed 3 on 1.5 off, 3 phantom 6 1.5 1.5 1.5 1.5 1.5, 4
// centre 6 1.5 1.5 1.5, 5 dotted 0.5 1, 6 long dashed 6 2, 7 dotted-dashed
// 3 1 0.5 1); arcs are arcs; texts are DejaVu Sans with a capital height
// of the text's height; pictures are image surfaces (their alpha kept)
// drawn on their parallelograms.
#pragma once
#include <string>
#include <vector>

#include "host/plot/display_list.h"

std::string PLOT_render_cairo(const std::vector<PLOT_display_list_s>& pages, bool pdf);
// The same display list drawn on a cairo context of the caller's (for the
// benchmark): `context` is a cairo_t*.
void PLOT_draw_cairo(void* context, const PLOT_display_list_s& page);
