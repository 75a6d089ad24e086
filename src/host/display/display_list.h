// Display lists: what each active view of the displayed part shows, kept by
// the display service for the session (never saved, outside undo).
//
// A view's list holds one item per drawn thing: the objects of the
// displayed part on visible layers that are not blanked (points as
// markers; curves and the edges of bodies as polylines sampled by the
// kernel within the curve tolerance), with their colour, font, width and
// highlight, followed by the temporary graphics drawn into the view since
// it was last built.  A list is out of date when something it shows
// changed: any change of the displayed part's objects (its change count),
// a highlight, or a request (DSS_LIST_mark_view); DSS_update_ws_if_needed
// rebuilds only the active views whose lists are out of date, and building
// a list drops its temporary graphics.  While the display is suppressed
// (DSS_set_suppress_display(3)) nothing is built or drawn: views only
// become out of date.
//
// Highlighting is the display's too: a set of highlighted objects, kept
// for the session; a closed part's objects leave it.  Highlighting changes
// neither the object nor its part.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/disp/disp.h"
#include "host/om/om.h"

// Kinds of display-list items.
enum DSS_item_kind_e {
    DSS_item_polyline = 1,  // points joined in order
    DSS_item_markers = 2,   // points drawn as markers
    DSS_item_text = 3,      // lines of text at a position
    DSS_item_polygon = 4,   // a closed outline (filled or not)
    DSS_item_facets = 5,    // triangles, three points each
};

struct DSS_item_s {
    int kind = DSS_item_polyline;
    tag_t object = 0;  // the object drawn (0 for temporary graphics)
    tag_t entity = 0;  // an edge of a body drawn for the body, else 0
    int color = 1;
    int font = 1;
    int width = 0;
    int marker = 0;  // markers: the host marker code
    bool highlighted = false;
    bool temporary = false;
    bool filled = false;
    std::vector<double> points;  // x, y, z triples
    std::vector<std::string> lines;  // text: its lines
    int reference = 0;               // text: reference position
    double height = 0;               // text: character height
};

struct DSS_view_list_s {
    std::vector<DSS_item_s> items;
    bool out_of_date = true;
    uint64_t part_changes = 0;  // the displayed part's change count when built
    long builds = 0;            // how often the list was built
};

// The list of a view (null while the view has none: it was never active).
const DSS_view_list_s* DSS_LIST_ask(tag_t view);
// Whether an active view's list must be rebuilt.
bool DSS_LIST_is_out_of_date(tag_t view);
// Marks a view's list (every active view's for NULL_TAG) out of date.
void DSS_LIST_mark_view(tag_t view);
// Builds the list of an active view now (suppression permitting): the
// objects it shows; its temporary graphics go.
void DSS_LIST_build(tag_t view);
// The layers a view shows: the part's visible layers, or layers 1 to 256
// by the view's own mask when it has one.
LAYER_mask_s DSS_LIST_shown_layers(tag_t view);
// Whether the lists draw an object of the displayed part on the layers of
// `shown` (its display attributes in `props`): a displayable object that
// is not furniture, not blanked, on a shown layer.  A view's own erasures
// come on top (vde.h); user-defined objects draw what they will.
bool DSS_LIST_is_shown_object(const TRX::OM::Object& object, const LAYER_mask_s& shown, DISP_props_s* props);
// Adds a temporary item to the lists of the views of a view sequence:
// n > 0 that sequence, 0 the work view, -1 every active view, -2 the
// active model views, -3 the active drawing views (sheets and members).
// Nothing is drawn while the display is suppressed.  Returns the number of
// views drawn into.
int DSS_LIST_add_temporary(int vseq, const DSS_item_s& item);
// Takes away the temporary items drawn for `object` (their `object` field)
// from the views of a view sequence; the number taken away.
int DSS_LIST_remove_temporary(int vseq, tag_t object);
// The active views a view sequence reaches (see DSS_LIST_add_temporary).
std::vector<tag_t> DSS_LIST_views_of_vseq(int vseq);

// The curve tolerance of the display (the chord height of sampled curves).
double DISPLAY_ask_curve_tol();
// The display's state record: its two reals are the chord the display's
// shaded and extracted bodies are meshed to (0: the kernel's own), set by
// the displayed-geometry extraction and kept until the host is reset.
struct DSS_display_state_s {
    double reals[2] = {0, 0};
};
DSS_display_state_s& DSS_ask_display_state();
void DISPLAY_set_curve_tol(double tolerance);

// Repaints what is out of date: rebuilds the out-of-date lists of the
// active views unless the display is suppressed.
void DSS_update_ws_if_needed();
// Repaints the screen from the lists as they are (counted).
void DSS_refresh_display();
// The legacy view regeneration: a negative argument names the view
// sequence to regenerate (its list is built again, or only marked out of
// date while the display is suppressed).
void gt660(int vseq);

// --- Highlighting ----------------------------------------------------------------

void DSS_HILT_highlight_object(tag_t object);
void DSS_HILT_unhighlight_object(tag_t object);
// A feature and the faces it made.
void MODL_highlight_frec(tag_t feature);
void MODL_unhighlight_frec(tag_t feature);
// Whether the display shows the object highlighted.
bool DSS_HILT_is_highlighted(tag_t object);

// --- Mask flag ---------------------------------------------------------------------
//
// A flag per displayable object, kept by the display for the session as
// highlighting is (no undo, the part unmodified); dead tags leave it.
// Objects that are not displayable are passed over.
void DSS_ATTR_set_canon_mr_mask(const tag_t* objects, int n, bool mask);
bool DSS_ATTR_ask_canon_mr_mask(tag_t object);

// --- Immediate graphics -----------------------------------------------------------
//
// While a view's list is built, each shown user-defined object's display
// method is called with a display context: a record whose first word is
// its kind and whose second is the kind's data.  The host makes contexts
// of kind 0 (display into a view; the data is DISP_UDO_view_data_s).  A
// context is live only during the method's call; the drawing routines
// refuse any other pointer without reading it (DISP_UDO_is_live_context).

constexpr int DISP_UDO_context_view = 0;
struct DISP_UDO_view_data_s {
    tag_t view;
};
struct DISP_UDO_context_s {
    int32_t kind;
    const void* data;
    // The host's own from here on.
    tag_t udo;
    DSS_view_list_s* list;
    int color, font, width;
    bool highlighted;
};
bool DISP_UDO_is_live_context(const void* context);
// The primitives (points as x, y, z triples); each returns 0, or
// ERROR_bad_argument_code for a context that is not live or geometry that
// is not finite.
int DISP_UDO_display_arc(const double matrix[9], double start, double end, const double center[3], double radius,
                         void* context);
int DISP_UDO_display_circle(const double matrix[9], const double center[3], double radius, bool filled,
                            void* context);
int DISP_UDO_display_points(const double* points, int n, int marker, void* context);
int DISP_UDO_display_polyline(const double* points, int n, void* context);
int DISP_UDO_display_polygon(const double* points, int n, bool filled, void* context);
int DISP_UDO_display_text(const char* text, const double position[3], int reference, void* context);
// Facets of three vertices, `stride` doubles apart: nine of vertices, then
// nine of normals (read when `normals` is set).
int DISP_UDO_display_facets(const double* facets, int n, int stride, bool normals, void* context);
// The surface data of a view: its surface display code (0 to 4) and edge code.
void ES_ask_view_surface_data(tag_t view, int data[2]);
