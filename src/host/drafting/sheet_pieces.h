// The pieces the sheet walk (drafting.h, DRAW_walk_annotations) draws an
// annotation with: how its plane maps to the sheet, the looks of its
// strokes, and its lines, arcs and arrowheads as sheet pieces.  Shared by
// the walk's files (sheet_annotations.cpp, sheet_aids.cpp); not a service
// of its own.
#pragma once
#include <vector>

#include "host/annot/annot.h"
#include "host/drafting/drafting.h"

struct ANN_settings;

// How one annotation's plane maps to the sheet: q = R p with R the rows of
// its matrix object and p absolute, so p = R^T q, and p is on the sheet as
// it is (an annotation of the sheet's own view) or where its member view
// shows it (MAP_model_to_drawing).  A crosshatch's segments are view
// coordinates of its member view (map515).
struct SanFrame {
    double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t view = 0;
    bool member = false;       // a member view's: through the model
    bool view_coords = false;  // a crosshatch: view coordinates of the member view

    void to_sheet(const double q[3], double sheet[2]) const;
    // An absolute point (not of the plane) on the sheet.
    void abs_to_sheet(const double p[3], double sheet[2]) const;
};

// A colour, font, width triple of the settings (width slots 1 to 3 are the
// plot's widths 0 to 2).
struct SanLooks {
    int color, font, width;
};
SanLooks san_looks_at(const ANN_settings& s, int slot);

DRAW_sheet_annotation_s san_piece(tag_t annotation, int kind, const SanLooks& l);

// A straight segment of the plane.
void san_add_line(std::vector<DRAW_sheet_annotation_s>& out, tag_t a, const SanLooks& l, const SanFrame& f,
                  const double q0[3], const double q1[3]);

// An arc of the plane (centre, radius, counter-clockwise from a0 to a1,
// radians): a sheet arc when the sheet shows it round, else segments.
void san_add_arc(std::vector<DRAW_sheet_annotation_s>& out, tag_t a, const SanLooks& l, const SanFrame& f,
                 const double c[3], double r, double a0, double a1);

// The arrowhead of a record (its anchor the tip, its direction the way it
// points) by arrow type: 2 open, two strokes back from its tip; 4 a dot of
// the dot diameter; 5 and types below 1 none; the filled kinds 1, 8, 9,
// 10, 13 a closed triangle filled with strokes from the tip; any other
// type the closed triangle.  `length` along the record, `included_deg` the
// angle between its sides.
void san_add_arrowhead(std::vector<DRAW_sheet_annotation_s>& out, tag_t a, const SanLooks& l, const SanFrame& f,
                       const ANN_component_data_s& d, double length, double included_deg, int type, double dot);

// The border of an ID symbol by its type, and the newer leaders of the
// annotation (labels, ID symbols, GD&T symbols and any other that keeps
// them) with their arrowheads, in the annotation's line looks
// (sheet_aids.cpp).  `arrow` is the arrowhead length; `members` the
// drawing's member views, where leaders end on what they show.
void san_add_aids(std::vector<DRAW_sheet_annotation_s>& out, const TRX::ANNOT::Annotation& an, const ANN_settings& s,
                  const SanLooks& l, const SanFrame& f, double arrow, const std::vector<tag_t>& members);
