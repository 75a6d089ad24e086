// The view store: the views, layouts and drawings of a part and its display
// state (current layout or drawing, work view), kept as objects of the part
// and saved with it.  docs/host/display.md describes the store.
//
//   View (type 60)     a model view, a drawing sheet or a member view of a
//                      drawing; carries a matrix object (its orientation)
//   Layout (type 61)   up to LAYOUT_max_views model views, each at its
//                      bounds on the screen, and the layout's work view
//   Drawing (type 62)  a named drawing; its sheet and member views are the
//                      views whose `drawing` names it, in creation order
//   DisplayState       one per part: the current layout, the current
//                      drawing (shown instead of the layout) and whether
//                      the work view is expanded
//
// Names are kept upper-cased; lookups compare the upper-cased name.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/csys/csys.h"
#include "host/om/om.h"

// Entity types of the store.
constexpr int VIEW_entity_type = 60;
constexpr int LAYOUT_entity_type = 61;
constexpr int DRAWING_entity_type = 62;

// Host view types (VIEW_ask_type): drafting member views are of type 1
// (an imported view), 4 (orthographic), 5 (auxiliary) or 6 (detail); a
// drawing sheet of type 10; modelling views are of a non-drafting type.
// Section views (0) and break regions (12) come with their services.
// Model views are of type 7; files that kept them as 100 read as 7.
constexpr int VIEW_type_member = 1;
constexpr int VIEW_type_ortho = 4;
constexpr int VIEW_type_auxiliary = 5;
constexpr int VIEW_type_detail = 6;
constexpr int VIEW_type_sheet = 10;
constexpr int VIEW_type_model = 7;
constexpr int VIEW_type_model_old = 100;
// The words of a view's own layer mask (the host's mask form).
constexpr int VIEW_layer_words = 17;

// Layout units: a layout spans -32000 to 32000 in u and in v.
constexpr double LAYOUT_unit_min = -32000.0;
constexpr double LAYOUT_unit_max = 32000.0;
constexpr int LAYOUT_max_views = 6;

// Codes of the display range that the store raises; the host holds their
// texts.
constexpr int DISPLAY_ERR_name_exists = 925010;
constexpr int DISPLAY_ERR_bad_name = 925011;
constexpr int DISPLAY_ERR_layout_full = 925012;
constexpr int DISPLAY_ERR_work_view = 925013;     // the work view cannot go
constexpr int DISPLAY_ERR_expanded = 925014;      // the work view is expanded
constexpr int DISPLAY_ERR_not_a_view = 925015;
constexpr int DISPLAY_ERR_not_a_layout = 925016;
constexpr int DISPLAY_ERR_not_a_drawing = 925017;
constexpr int DISPLAY_ERR_not_shown = 925018;     // the view is not in the layout
constexpr int DISPLAY_ERR_no_display_part = 925019;

namespace KN {
struct ProjectionData;
}

namespace TRX {
namespace DISPLAY {

// How a view draws: its surface data (the surface display code 0 to 4 and
// the edge code), the edges of shaded faces (style 0 in their own colour,
// 1 in the face's colour, 2 not shown) and hidden edges (style 0 shown,
// 1 in the hidden colour, 2 not shown).  Saved with the view.
struct ViewDisplay {
    int surface[2] = {0, 4};
    int shaded_edge_style = 0;
    int shaded_edge_color = 173;
    int hidden_edge_style = 0;
};

// A model view's true-surface display (view_vis.h): the silhouette and
// smooth-edge switches, the smooth edges' colour, font and width (host
// codes, 0 for the default), the hidden-edge value and depth cueing (fog
// mode 0 none, 1 linear, 2 exponential, 3 exponential squared; colour, front
// and back in percent of the depth, rate).  Saved with the view.
struct ViewVisualization {
    bool silhouette = true;
    bool smooth_edges = true;
    int smooth_color = 0;
    int smooth_font = 0;
    int smooth_width = 0;
    int hidden = 1;
    int fog_mode = 0;
    double fog_color[3] = {0, 0, 0};
    double fog_front = 0;
    double fog_back = 100;
    double fog_rate = 50;
};

// How a member view draws its edges, in host values (drafting/member_view.h
// reads and writes them): the view-display parameters 0 to 7 (0 the
// dropped-edge switch of a section line over several views, 1 hidden lines
// shown, 2 a copied setting, 3 auto update (the view's `auto_update`), 4 to
// 6 the hidden lines' colour, font and host width, 7 edges hiding edges),
// then the settings with their own entry points.  Colours are colour numbers
// (0: the body's own), fonts 0 to 7 (0: the body's own), widths host codes
// (0: the body's own; 1 thick, 2 thin, 3 normal).  Saved with the view.
struct MemberDisplay {
    int params[8] = {0, 1, 0, 1, 0, 0, 0, 1};
    double tolerance = 0;  // chord on the sheet; 0: a thousandth of the box
    bool silhouettes = true;
    int uv_hatching = 0;
    int smooth[3] = {0, 0, 0};  // colour, font, width
    bool smooth_gaps = false;
    double smooth_gap_size = 0;
    bool virtual_isects = false;
    int isect[3] = {0, 0, 0};
    bool isect_gaps = false;
    double isect_gap_size = 0;
    bool dropped_edge = false;
    int visible[3] = {0, 0, 3};  // a new view draws its visible edges normal, its hidden ones thin
    int16_t interfering_solids = 0;
    uint8_t ref_hidden_lines_only = 0;
    uint8_t edge_hidden_by_self = 1;  // 0: a body's edges hidden by the other bodies only
    int simplify_small_features = 0;
    double small_feature_tolerance = 0.5;
    int tline_vis[3] = {0, 0, 0};
    int tline_hid[3] = {0, 0, 0};
    bool tline_gaps = false;
    double tline_gap_size = 0;
};

// What a member view's projection is computed with, from its settings
// (drafting/member_view.h, DMV__options): outlines, the chord in model
// units (0: the default), hiding by self, hidden ranges on visible ones
// left out, virtual intersections, small features (mode and percent of the
// model's size), UV hatching.
struct ProjectionAsked {
    bool outlines = true;
    double chord = 0;
    bool self_hiding = true;
    bool drop_covered = false;
    bool virtuals = false;
    int small = 0;
    double small_percent = 0.5;
    bool uv_hatching = false;  // version 12: the faces' grid lines
    bool interference = false;  // version 13: interfering solids' curves
    bool operator==(const ProjectionAsked& o) const {
        return outlines == o.outlines && chord == o.chord && self_hiding == o.self_hiding &&
               drop_covered == o.drop_covered && virtuals == o.virtuals && small == o.small &&
               (small == 0 || small_percent == o.small_percent) && uv_hatching == o.uv_hatching &&
               interference == o.interference;
    }
};

class View : public OM::Object, public CSYS::CarriesMatrix {
    TRX_OM_CLASS(View, OM::Object)
public:
    int EntityType() const override { return VIEW_entity_type; }
    tag_t MatrixTag() const override { return matrix; }
    void SetMatrixTag(tag_t m) override { matrix = m; }
    bool IsModelView() const { return drawing == 0; }

    int view_type = VIEW_type_model;
    bool canned = false;  // a standard view of the part
    tag_t matrix = 0;     // orientation: rows X (right), Y (up), Z (towards the viewer)
    double scale = 1.0;
    double center[3] = {0, 0, 0};
    double clip[4] = {-100, 100, -100, 100};  // x min, x max, y min, y max
    // The rest of the camera: front and back clipping planes (distances
    // along Z from the centre, towards the viewer positive) with their on
    // switches, the perspective switch, the eye point and the eye distance
    // (from the centre along Z); the view subtype (0 for every view made
    // here).  Saved with the view.
    double front_clip = 100;
    double back_clip = -100;
    bool front_clip_on = false;
    bool back_clip_on = false;
    bool perspective = false;
    double eye_point[3] = {0, 0, 1000};
    double eye_distance = 1000;
    int subtype = 0;
    tag_t drawing = 0;                        // sheet and member views: their drawing
    ViewDisplay display;
    ViewVisualization vis;
    // Lighting of the shaded display: the linked lights (view_light.h) in
    // order, two-sided lighting and the shininess.
    std::vector<tag_t> lights;
    bool two_sided_light = false;
    double shininess = 0.5;
    std::vector<uint64_t> light_pids;  // while loading
    uint64_t matrix_pid = 0, drawing_pid = 0;  // while loading

    // Member views: the view it was made from, where the model point
    // `center` lies on the sheet (`ref_point`, drawing units), the status
    // (1 active, 2 reference), the smart point anchoring it, the model
    // configuration texts, a round clip (`clip_radius` > 0: a circle about
    // the centre instead of the XY clip), the faceted and auto-update
    // switches and the hidden-line projection it shows with the geometry
    // versions of the bodies it was computed from.  The projection is a
    // shared value; an undo snapshot shares it.
    struct Source {
        tag_t body = 0;
        uint64_t version = 0;
        uint64_t body_pid = 0;  // while loading
        // A component's body: the instance path of its part occurrence
        // (persistent ids from the part's root), the body's persistent id
        // in the component part and where the occurrence placed it (the
        // first three rows of its transform); `body` is then its entity
        // occurrence (0 until looked up after loading).
        std::vector<uint64_t> path;
        uint64_t proto_pid = 0;
        double placement[12] = {};
        bool component = false;
        // A section view's body its line does not cut (listed as not
        // sectioned in the view; version 11).
        bool whole = false;
        // What the projection drew of the body's symbolic threads (their
        // sizes and places as text; version 13): a change of them makes
        // the view out of date like a change of the body.
        std::string threads;
    };
    tag_t parent = 0;
    double ref_point[2] = {0, 0};
    int status = 1;
    tag_t anchor = 0;
    std::string config[2];
    double clip_radius = 0;
    bool clipped = false;
    bool facet = false;
    bool auto_update = true;
    bool out_of_date = false;
    bool associative_scale = false;  // follows the drawing's scale (saved from version 9)
    std::shared_ptr<const KN::ProjectionData> projection;
    std::vector<Source> sources;
    uint64_t parent_pid = 0, anchor_pid = 0;  // while loading
    // A member view's break-line boundary: a closed polygon, x and y pairs
    // in view coordinates (empty: none).  A legacy sketch's reference to
    // the view (not saved).
    std::vector<double> boundary;
    bool sketch_ref = false;
    // Payload version 9.  The edge settings; the options its projection was
    // computed with (outlines, chord in model units); the expression a
    // parametric scale follows (0: a plain scale); the turn about the
    // view's Z (degrees) and the plane and smart direction it is oriented by
    // (0: none); the section view's components cut and not cut and the
    // objects it keeps; extracted edges: the view-only curves the view draws
    // in place of its projection (`extracted`).
    MemberDisplay settings;
    ProjectionAsked computed;  // version 11: beyond the outlines and chord
    tag_t scale_exp = 0;
    // Version 11: "part::name" of the expression when it lies in another
    // part (a reference no save of this part keeps), found again by name
    // once that part is loaded; empty for an expression of its own part.
    std::string scale_exp_name;
    double angle = 0;
    tag_t rot_plane = 0, rot_vector = 0;
    std::vector<tag_t> sectioned, not_sectioned, selected;
    bool extracted = false;
    std::vector<tag_t> extracted_curves;
    // Its boundary's kind (-1 none defined: an automatic rectangle; 0 curves,
    // with `boundary` their loop in view coordinates; 1 automatic
    // rectangle; 2 rectangle given, in `clip`; 3 bound by objects, `clip`
    // their box), the boundary's curves with their segment kinds and
    // distance tolerance, whether they are associative, and the objects of
    // kind 3.
    int boundary_kind = -1;
    std::vector<tag_t> boundary_curves;
    std::vector<int> boundary_segments;
    double boundary_tolerance = 0;
    bool boundary_smart = false;
    // Version 11: an associative boundary's defining smart points, curve
    // after curve (a line's start and end; an arc's start, middle and end;
    // a spline's poles), `boundary_point_counts` of them for each curve
    // (version 12; files of version 11 hold two for each, 0 for a curve
    // that is no line).
    std::vector<tag_t> boundary_points;
    std::vector<int> boundary_point_counts;
    std::vector<uint64_t> boundary_point_pids;  // while loading
    std::vector<tag_t> bound_objects;
    double anchor_sheet[2] = {0, 0};  // where the anchor stays on the sheet
    uint64_t scale_exp_pid = 0, rot_plane_pid = 0, rot_vector_pid = 0;  // while loading
    std::vector<uint64_t> list_pids[6];                                 // while loading
    // Payload version 10.  A model view's drawing reference point and
    // drawing scale (older drawings placed model views by them), and its
    // own layer mask: with `own_layers` it shows layers 1 to 256 as the
    // host's mask words `layers` say (layer n: bit n % 32 of word n / 32)
    // instead of the part's visible layers.
    double draw_ref[3] = {0, 0, 0};
    double draw_scale = 1.0;
    bool own_layers = false;
    uint32_t layers[VIEW_layer_words] = {};
};

class Layout : public OM::Object {
    TRX_OM_CLASS(Layout, OM::Object)
public:
    int EntityType() const override { return LAYOUT_entity_type; }
    struct Entry {
        tag_t view;
        double bounds[4];  // u min, u max, v min, v max in layout units
        uint64_t view_pid;  // while loading
    };
    // Index of a view's entry, -1 when the view is not in the layout.
    int IndexOf(tag_t view) const;

    std::vector<Entry> entries;
    tag_t work_view = 0;
    bool cached = false;  // the display keeps a cache of the layout (not saved)
    uint64_t work_view_pid = 0;
};

// A drawing sheet: its size record (height, width in its units), its scale
// pair (numerator, denominator), its host units (1 English, 2 metric) and
// its host projection angle (1 third angle, 2 first angle).
class Drawing : public OM::Object {
    TRX_OM_CLASS(Drawing, OM::Object)
public:
    int EntityType() const override { return DRAWING_entity_type; }
    double size[2] = {297, 420};
    double scale[2] = {1, 1};
    int units = 2;
    int projection = 1;
    // The plot tables kept with the sheet (plot/plot_tables.h): 217 RGB
    // triples, and the width units with three widths; empty for none.
    std::vector<double> plot_colors;
    std::vector<double> plot_widths;  // units, then widths 0 to 2
};

class DisplayState : public OM::Object {
    TRX_OM_CLASS(DisplayState, OM::Object)
public:
    tag_t layout = 0;   // the current layout
    tag_t drawing = 0;  // the drawing shown in its place, 0 for none
    bool expanded = false;
    // Working inside an expanded drawing member view: a state of the
    // session, neither saved nor undone (a part opens unexpanded).
    bool member_expanded = false;
    int shown = 1;      // the display state: 1 the model, 2 the drawing
    tag_t current = 0;  // the current drawing while the model is shown
    uint64_t layout_pid = 0, drawing_pid = 0, current_pid = 0;
};

}  // namespace DISPLAY
}  // namespace TRX

struct LAYOUT_entry_s {
    tag_t view;
    double bounds[4];  // u min, u max, v min, v max in layout units
};

// --- Making views, layouts and drawings -------------------------------------
// Each raises DISPLAY_ERR_bad_name for a name that fails uu332 (mode 2 for
// member views, 0 otherwise; the store's own hidden names may begin with
// "!"), DISPLAY_ERR_name_exists for a name in use, and the part layer's code
// for a part that is not loaded.

// A model view with orientation `rows` (a new matrix object of the part).
tag_t VIEW_create_model_view(tag_t part, const char* name, const double rows[9], bool canned);
// A layout of model views; its first view is its work view.
tag_t LAYOUT_create(tag_t part, const char* name, const std::vector<LAYOUT_entry_s>& views);
// Gives a layout a new name (checked and unique as LAYOUT_create's).
void LAYOUT_rename(tag_t layout, const char* name);
// A drawing and its sheet view of the same name.
tag_t DWG_create_drawing(tag_t part, const char* name);
// A member view of a drawing, oriented as the model view `like`.
tag_t DWG_add_member_view(tag_t drawing, const char* name, tag_t like);
// The sheet view of a drawing, and its member views in creation order.
tag_t DWG_ask_drawing_view(tag_t drawing);
std::vector<tag_t> DWG_ask_member_views(tag_t drawing);

// The store's objects of a tag; each raises its DISPLAY_ERR_not_a_* code
// (or the deleted-tag code) for anything else.
TRX::DISPLAY::View* VIEW__view_of_tag(tag_t view);
TRX::DISPLAY::Layout* LAYOUT__layout_of_tag(tag_t layout);
TRX::DISPLAY::Drawing* DWG__drawing_of_tag(tag_t drawing);
// The display state of a part (null for no part); the displayed part's.
TRX::DISPLAY::DisplayState* DISPLAY__state_of_part(tag_t part);
TRX::DISPLAY::DisplayState* DISPLAY__displayed_state();

// Rows X, Y, Z of a view looking along -`towards` with `right` to the
// right: Z and X unitised, X made perpendicular to Z, Y = Z x X.
void VIEW_rows_of_directions(const double towards[3], const double right[3], double rows[9]);

// --- Names -----------------------------------------------------------------

// The legacy name check: 0 for a good name, 1 otherwise.  A good name has 1
// to 30 characters, letters, digits, "_", "-" and "." (and "@" when `mode`
// has bit 1, for drawing member view names such as "TOP@1").
int uu332(const char* name, int mode);
// The legacy name classifier: -1 for a name without "@" in its first `max`
// characters, else the position of the last "@" there.
int uu334(const char* name, int max);
// The host's form of a name (upper-cased), at most `limit` characters into
// `out` (no terminator); returns the number written.
int TemporaryNameString(const char* name, char* out, int limit);

// Finders, in the displayed (root) part unless a part is given; NULL_TAG
// when nothing matches.
// A model view; "NAME@0" names the model view NAME.
tag_t ES_find_existing_view(tag_t part, const char* name);
// A drawing sheet or member view.
tag_t ES_find_drawing_view_from_name(const char* name);
// Any view: a model view first, then a drawing view.
tag_t VIEW_ask_tag_of_view_name(tag_t part, const char* name);
// The first object of entity `type` named `name` (the user-name iterator).
tag_t ES_find_named_object(tag_t part, int type, const char* name);
// The next object of entity `type` in the root part after `after` (NULL_TAG
// to start), in creation order; NULL_TAG after the last.
tag_t es0064_root_part(int type, tag_t after);
// 1 for a model view, which a layout may show only once; 0 otherwise.
int estt32(tag_t view);

// Forgets the store's lookup caches (the objects stay in their parts).
void HOST__reset_view_store();
