// qvhpgl, the host's own text plot format, and the comparison of two such
// files.
//
// Grammar (one instruction a line; numbers are integers of plotter units,
// 0.025 mm, unless said otherwise; a line of at most 4096 bytes, a file of
// at most 64 MB):
//
//     QVHPGL 1                  the first line
//     SZ width height           the sheet
//     SP colour                 select pen: the colour number, 0 to 216
//     LT type                   line type: the plot's font, 1 to 7
//     PW width                  pen width: 0 thin, 1 normal, 2 thick
//     PU x y                    move with the pen up
//     PD x y [x y ...]          draw from the pen's place through the points
//     AA cx cy sweep            an arc about (cx, cy) from the pen's place,
//                               sweep in thousandths of a degree (positive
//                               counter-clockwise); the pen ends at its end
//     CI cx cy r                a whole circle
//     LB x y angle height text  a label: its baseline's start, its angle in
//                               thousandths of a degree, its height, then the
//                               text to the end of the line (UTF-8)
//
// Comparison: both files are read into elements (segments, arcs, circles,
// labels, each with the pen, line type and width it was drawn with).  An
// element of one file matches an unmatched element of the other of the same
// kind and pen, type and width whose defining points (a segment's ends in
// either order; an arc's centre and ends; a circle's centre and radius; a
// label's place, and its text and angle equal) lie within the tolerance.
// Elements smaller than the small tolerance (a segment shorter, an arc or
// circle of a smaller radius) are left out of both.  Statuses:
// PLOT_cmp_identical (every element matched at distance 0),
// PLOT_cmp_within_tolerance (every element matched), PLOT_cmp_different
// (an element of either file matched none).  The report lists each
// unmatched element and the status.
#pragma once
#include <string>
#include <vector>

#include "host/plot/display_list.h"

constexpr double QVHPGL_unit_mm = 0.025;
constexpr size_t QVHPGL_max_bytes = size_t(64) << 20;

constexpr int PLOT_cmp_identical = 0;
constexpr int PLOT_cmp_within_tolerance = 1;
constexpr int PLOT_cmp_different = 2;

// The qvhpgl text of a display list (items' colour numbers as pens).
std::string QVHPGL_encode(const PLOT_display_list_s& list);

// A qvhpgl text read back as a display list (segments as two-point
// polylines, pens as colour numbers): 0, or PLOT_ERR_open_file with `why`.
int QVHPGL_decode(const std::string& text, PLOT_display_list_s* out, std::string* why);

// The tolerances (millimetres): above 0 and finite, else PLOT_ERR_tolerance;
// `units` 1 millimetres, 2 inches, else PLOT_ERR_option.  Session settings,
// reset with the host (defaults 0.05 mm and 0.01 mm).
void PLOT_set_qvhpgl_tol(double tolerance, int units);
void PLOT_set_qvhpgl_small_tol(double tolerance, int units);
double PLOT_ask_qvhpgl_tol();
double PLOT_ask_qvhpgl_small_tol();

struct QVHPGL_cmp_options_s {
    bool ignore_pens;    // pens, line types and widths need not match
    bool ignore_labels;  // labels are left out
};
// Compares two files; the report (when `report` is neither null nor empty)
// is written to that file through FS_replace_file.  Raises 1130007 for a
// file that does not exist, 1130019 for one that cannot be read or is no
// qvhpgl text, 1130018 when the report cannot be written.
int PLOT_compare_qvhpgl_files(const char* first, const char* second, const QVHPGL_cmp_options_s* options,
                              const char* report);
