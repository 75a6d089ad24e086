// What a plot draws of one sheet: the display list that every plot format
// is written from (a metafile picture, a cairo page, qvhpgl text), in sheet
// millimetres with the origin at the sheet's lower left corner.
//
// The list is built from the sheet's two walks (drafting.h): the member
// views' projected curves (DRAW_walk_sheet) and the annotations
// (DRAW_walk_annotations).  A projected circle is drawn as an arc of the
// circle its points lie on (fitted through them, so a coarse polygon of a
// small hole at a large scale still plots round); other curves as their
// polylines.  Hidden ranges take the hidden-line font (dashed) where the
// curve's own font is solid.
//
// Pictures placed on the sheet or in a member view (annot/image.h) are
// drawn when the host's plot-images switch is on (ANN_IMAGE_ask_plot_images),
// first, so that every line and text of the sheet lies over them; with it
// off they are left out.
//
// Items keep the model's colour number (1 to 216), font (1 solid, 2 dashed,
// 3 phantom, 4 centre, 5 dotted, 6 long dashed, 7 dotted-dashed) and width
// (0 thin, 1 normal, 2 thick); PLOT_apply_tables gives each its RGB colour
// and its width in millimetres from a job's tables.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int PLOT_item_polyline = 1;
constexpr int PLOT_item_arc = 2;
constexpr int PLOT_item_text = 3;
constexpr int PLOT_item_image = 4;

constexpr int PLOT_font_solid = 1;
constexpr int PLOT_font_dashed = 2;
constexpr int PLOT_font_count = 7;
constexpr int PLOT_width_count = 3;

// A picture's pixels: 8-bit RGBA (not premultiplied), rows top to bottom.
struct PLOT_picture_s {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

struct PLOT_item_s {
    int kind = PLOT_item_polyline;
    int color = 1;      // the model's colour number
    int font = PLOT_font_solid;
    int width = 0;      // 0 thin, 1 normal, 2 thick
    uint8_t rgb[3] = {0, 0, 0};  // after PLOT_apply_tables
    double line_width = 0.25;    // millimetres, after PLOT_apply_tables
    std::vector<double> points;  // a polyline: x, y pairs
    double center[2] = {0, 0};   // an arc: counter-clockwise from start to end (radians)
    double radius = 0;
    double start = 0, end = 0;
    double position[2] = {0, 0};  // a text: its baseline's start,
    double angle = 0;             // its direction (radians),
    double height = 0;            // its character height
    std::string text;             // UTF-8
    // A text's alignment: its point stands `align` of the way along it (0
    // its start, 0.5 its middle, 1 its end).  `position` is its start as
    // the display's metric (PLOT_text_advance) places it, `advance` that
    // metric's length; a renderer that measures its own font moves the
    // text by align x (advance - its own length).
    double align = 0, advance = 0;
    // A closed polyline or a full circle with an interior: filled with
    // `fill_rgb` where `filled`, its outline drawn only where `outline`.
    bool filled = false, outline = true;
    uint8_t fill_rgb[3] = {0, 0, 0};
    // A picture (shared by copies of the list): drawn on the parallelogram
    // of `points` P, Q, R as a metafile's cell array is: P the outer corner
    // of the first row's first pixel, Q the corner opposite it, R the end
    // of the first row.  So rotations and flips are in where the corners
    // lie.  `clip` (x, y pairs; empty: none) is the polygon a renderer cuts
    // it to (page_bounds.h).
    std::shared_ptr<const PLOT_picture_s> picture;
    std::vector<double> clip;
};

struct PLOT_display_list_s {
    std::string name;               // the sheet's name
    double width = 0, height = 0;   // the sheet, millimetres
    std::vector<PLOT_item_s> items;
};

// A job's colour and width tables: RGB of colours 0 (background) to 216,
// widths 0 to 2 in millimetres.
struct PLOT_tables_s {
    uint8_t rgb[217][3];
    double widths[PLOT_width_count];
};
// The display's table (disp/color.h) and widths 0.13, 0.25, 0.5 mm.
PLOT_tables_s PLOT_default_tables();

// The display list of a drawing sheet, curves made arcs where the sheet's
// circles allow (chord tolerance `chord`, sheet millimetres: the largest
// distance of a curve's points from its fitted circle).
PLOT_display_list_s PLOT_build_display_list(tag_t drawing, double chord);
// The display list of a modelling view (no drawing shown: the work view
// is what a plot of no sheet draws): what the view shows of its part with
// hidden lines removed (DRAW_walk_model_view), at full size in millimetres,
// on a page that holds it with a margin of 10 mm on every side (20 x 20
// for a view that shows nothing).  The list's name is the view's.
PLOT_display_list_s PLOT_build_view_display_list(tag_t view, double chord);
// The display list of what the display shows: the sheet of the drawing
// shown (DWG_ask_display_state 2), else the current layout's active views,
// each from its display list (DSS_LIST_ask, rebuilt first where out of
// date) through its camera onto its rectangle of a square page of 640 mm
// (the layout's 64000 units); the list is named after the layout.  Each
// view's items are clipped to its rectangle (a marker or text whose point
// lies outside is left out); facets are left out.
PLOT_display_list_s PLOT_build_current_display_list(double chord);
// The display's length of a text of `height`: characters 5/7 of the
// height wide with a seventh of it between them (the annotation layout's
// metric), counted by UTF-8 characters.
double PLOT_text_advance(const std::string& utf8, double height);
// Gives every item its RGB and line width from the tables; a colour outside
// 0..216 takes colour 1's.
void PLOT_apply_tables(PLOT_display_list_s& list, const PLOT_tables_s& tables);

// A picture's outline: its parallelogram as a closed polyline (P, R, Q,
// the fourth corner, P) with the item's colour, font and width.  What a
// format without pictures (qvhpgl, the display's EMF) draws in its place.
PLOT_item_s PLOT_picture_outline(const PLOT_item_s& picture);

// The circle through the points (x, y pairs; least squares): false when
// there are fewer than three or they lie on a line.
bool PLOT_fit_circle(const std::vector<double>& points, double center[2], double* radius);
