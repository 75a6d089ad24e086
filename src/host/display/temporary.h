// Temporary graphics: markers, polylines, arcs and texts drawn into the
// display lists of the active views without creating objects.  They stay
// until the view's list is next built (display_list.h).
//
// View sequences (the views drawn into): n > 0 the view of that sequence,
// 0 the work view, -1 every active view, -2 the active model views, -3
// the active drawing views (sheet and member views).  Geometry contexts
// (3 text, 4 model geometry) are recorded by nothing the interface sees.
#pragma once
#include "host/om/om.h"

struct DSS_TEMP_view_spec_s {
    tag_t view;  // a view, or 0 for the sequence below
    int vseq;
};
struct DSS_ARC_arc_data_s {
    double start_angle;  // radians
    double end_angle;
    double center[3];
    double radius;
};

// Host marker codes are 1 to 114; false for any other.
bool DSS_TEMP_map_marker_type(int type, int* mapped);
void DSS_TEMP_display_markers(int vseq, int marker, int color, int context, int n, const double* points);
void DSS_TEMP_display_polyline(const DSS_TEMP_view_spec_s* spec, int context, int n, const double* points, int color,
                               int font, int width);
// The arc centre + r (cos a X + sin a Y), X and Y the first two columns of
// `matrix`, sampled within the display's curve tolerance.
void DSS_TEMP_display_arc(const DSS_TEMP_view_spec_s* spec, int context, const double matrix[9],
                          const DSS_ARC_arc_data_s* arc, int color, int font, int width);
void DSS_TEMP_get_view_spec_from_opt(int vseq, DSS_TEMP_view_spec_s* spec);
void DSS_TEMP_display_multiline_text(const DSS_TEMP_view_spec_s* spec, int mode, int context, const double position[3],
                                     int n_lines, const char* const* lines, int justification, int reference,
                                     double angle, double height, int color);
// The legacy text routine: `n_lines` lines of the given lengths one after
// another in `text`.
void gt533(int vseq, const char* text, const int* lengths, int n_lines, const double position[3], int reference,
           double angle, int color);

// The work part's default font and width of new objects (1 and 0 when it
// has no table entry).
void ES_ask_creation_display_data(tag_t part, int* font, int* width);
// The model-unit factor (1 for a millimetre part, 25.4 for an inch part).
double ACOM_ask_MEC();
// The drafting settings' character size.
double dimspc();
