// The plot settings a drawing keeps for the earliest level's plotting
// (docs/host/plot.md, "Plotter data"): a name of 16 characters padded with
// blanks, the plot scale, the number of copies, the pen option with sixteen
// pen numbers, and values the host keeps for its plotting program (value_a,
// value_b, block_a, block_b).  They are an extra of the drawing: saved with
// its part and undone with it.
#pragma once
#include "host/om/om.h"

constexpr int PLOT_DATA_name_length = 16;
constexpr int PLOT_DATA_pen_count = 16;

// The settings of a drawing that has none.
constexpr double PLOT_DATA_default_scale = 1.0;
constexpr int PLOT_DATA_default_copies = 1;
constexpr int PLOT_DATA_default_pen_option = 1;  // pens 1, 2, 3, ..., 16

// The drawing's settings (`name`: 16 characters, blank padded, no
// terminator); false, with the defaults, for a drawing that has none.
// Raises PLOT_ERR_bad_drawing (1130004) for a tag that is no drawing.
bool DWG_ask_plot_data(tag_t drawing, char name[PLOT_DATA_name_length], double* scale, double* value_a, int* value_b,
                       int* copies, int* pen_option, int pens[PLOT_DATA_pen_count], double block_a[2],
                       double block_b[2]);
// Keeps the settings with the drawing (noted for undo; the part is
// modified).  The values are kept as given: the checks are the caller's.
bool DWG_set_plot_data(tag_t drawing, const char name[PLOT_DATA_name_length], double scale, double value_a,
                       int value_b, int copies, int pen_option, const int pens[PLOT_DATA_pen_count],
                       const double block_a[2], const double block_b[2]);
