// The host's section service: section lines drawn in a parent member view
// and the section views they drive.
//
// A section line (entity type 202; subtype 6 a breakout line) is an object
// of the part: its kind (1 simple, 2 stepped, 3 revolved, 4 half, 5
// unfolded), its step and arrow directions (model directions; the arrow is
// the direction the section view looks along), its parent view, its
// segments in order, its section views, the leg-1 count of a revolved
// line, its hinge and second frame vectors, the pictorial flags and
// directions, its rotation point and its arrow display (SX_lineparms).
// Segments (entity type 200) keep their kind (1 arrow, 2 cut, 3 bend), the
// association of their point in the parent view (objects held by lasting
// references, so the point follows the model) and a cut angle.
//
// A section view is a member view of type VIEW_type_section whose
// projection is that of the part's bodies less the material between the
// viewer and the cut (kernel/section.h): a half-space for a simple line,
// a prism of the cut line's outline along the parent's viewing direction
// for stepped and half lines.  The view's frame looks along the arrow
// direction with the step direction to the right.  The views recompute
// when the line changes or the model does (the drafting stage of the
// update), and everything is saved, opened and undone with the part.
// docs/host/drafting.md, "Section lines and section views", gives the
// host's values.
#pragma once
#include <vector>

#include "host/annot/annot.h"
#include "host/kernel/projection.h"
#include "host/kernel/section.h"
#include "host/om/om.h"

// A line's status: 0 every point designates its place now; 1 a point's
// objects are gone, and the line cuts at that point's last place.
constexpr int SX_status_current = 0;
constexpr int SX_status_point_lost = 1;
constexpr int SX_line_type = 202;
constexpr int SX_segment_type = 200;
constexpr int SX_breakout_subtype = 6;
constexpr int SX_solid_type = 198;
constexpr int VIEW_type_section = 0;

enum SX_kind_e { SX_simple = 1, SX_stepped = 2, SX_revolved = 3, SX_half = 4, SX_unfolded = 5 };
enum SX_segment_kind_e { SX_arrow = 1, SX_cut = 2, SX_bend = 3 };

// Codes of the drawing range the service raises.
constexpr int SX_ERR_bad_line = 730002;        // the line as defined is invalid
constexpr int SX_ERR_out_of_order = 730028;    // segments would be out of order
constexpr int SX_ERR_outside_parent = 730029;  // a half line moved outside the parent's geometry
constexpr int SX_ERR_step_direction = 1405024;
constexpr int SX_ERR_arrow_direction = 1405025;
constexpr int SX_ERR_not_a_line = 1405003;
constexpr int SX_ERR_not_a_segment = 1405014;
constexpr int SX_ERR_not_a_solid = 1405049;

// The arrow display of a line and the session's defaults: sizes in part
// units, the included angle in radians, the arrowhead style (1 none, 2 to
// 6 arrowhead types 1 to 5), the two arrowhead flags (1 or 2), the setting
// that types 3 to 5 switch to 2, and the two settings taken from the
// session's current settings.
struct SX_lineparms {
    double arrow_size = 4;
    double arrow_length = 20;
    double arrow_angle = 0.5235987755982988;  // 30 degrees
    double arrow_past_part = 5;
    double arrow_stub = 5;
    int style = 2;
    int flags[2] = {1, 2};
    int filled = 1;
    int current[2] = {1, 1};
};

// A point of a line as the host keeps it: its association (the objects by
// lasting reference, the position in the parent view's coordinates) and
// the model point it gave last.
struct SX_point {
    ANN_association assoc;
    double model[3] = {0, 0, 0};
};

namespace TRX {
namespace DRAFTING {

class SectionSegment : public OM::Object {
    TRX_OM_CLASS(SectionSegment, OM::Object)
public:
    int EntityType() const override { return SX_segment_type; }
    tag_t line = 0;
    int kind = SX_cut;
    SX_point point;
    double cut_angle = 0;  // degrees (unfolded lines)
    uint64_t line_pid = 0;  // while loading
};

class SectionLine : public OM::Object {
    TRX_OM_CLASS(SectionLine, OM::Object)
public:
    int EntityType() const override { return SX_line_type; }
    int EntitySubtype() const override { return breakout ? SX_breakout_subtype : 0; }
    int kind = SX_simple;
    bool breakout = false;
    double step[3] = {1, 0, 0};
    double arrow[3] = {0, 1, 0};
    tag_t parent = 0;
    std::vector<tag_t> segments;
    std::vector<tag_t> views;
    int leg1 = 0;
    double hinge[3] = {1, 0, 0};
    double frame2[3] = {0, 1, 0};
    bool pictorial_cut = false;
    bool pictorial_sxview = false;
    bool has_rotation = false;
    SX_point rotation;
    SX_lineparms parms;
    int status = 0;
    // Raised at each change of the line; each view keeps the one it was
    // cut at (`cut_at`, beside `views`).
    uint64_t version = 1;
    std::vector<uint64_t> cut_at;
    // The line families of its material (from the crosshatch file at
    // creation), and the crosshatch annotations (25, subtype 6) of each
    // region of each view: (view, annotation) pairs.
    std::vector<ANN_hatch_family> hatch;
    std::vector<std::pair<tag_t, tag_t>> hatches;
    std::vector<std::pair<uint64_t, uint64_t>> hatch_pids;  // while loading
    uint64_t parent_pid = 0;  // while loading
    std::vector<uint64_t> segment_pids, view_pids;
};

}  // namespace DRAFTING
}  // namespace TRX

// The line and segment of a tag; raise SX_ERR_not_a_line and
// SX_ERR_not_a_segment for other objects.
TRX::DRAFTING::SectionLine* SX__line_of_tag(tag_t line);
TRX::DRAFTING::SectionSegment* SX__segment_of_tag(tag_t segment);

// What a creation asks for (the order of the host's creation call).
struct SX_creation_s {
    int kind = SX_simple;
    tag_t drawing = 0;
    bool pictorial = false;
    bool pictorial_sxview = false;
    double scale = 1;
    double step[3] = {1, 0, 0};
    double arrow[3] = {0, 1, 0};
    tag_t parent = 0;
    ANN_ASSOC_object_s rotation{};  // revolved lines
    int leg1 = 0;
    std::vector<int> kinds;
    std::vector<ANN_ASSOC_object_s> points;  // positions in the parent view's coordinates
    std::vector<double> angles;              // unfolded lines
    double ref[2] = {0, 0};
};
// Makes the line, its segments and its section view, and cuts the view;
// returns the view.  Raises SX_ERR_step_direction or SX_ERR_arrow_direction
// for directions that leave no cutting plane in the parent view, the
// association codes for points that designate nothing, and
// SX_ERR_bad_line for a cut line that does not make a section.
tag_t SX_create_sxline_and_sxview(const SX_creation_s& data);

// The line a section view shows (0 for another view).
tag_t SX_ask_sxline_of_sxview(tag_t view);
tag_t SX_ask_parent_view_of_sxline(tag_t line);
std::vector<tag_t> SX_ask_sxviews_of_sxline(tag_t line);
// A line's kind (field 0), segment count, segments, status.
int SX_ask_kind(tag_t line);
int es202n(tag_t line);
tag_t es200s(tag_t segment);
// Whether a view may be the parent of a section view (not a revolved or
// unfolded section view, nor a detail of one).
bool SX_is_candidate_for_parent(tag_t view);

// The query behind the line exports: each output may be null.
void SX_ask_sxline(tag_t line, double step[3], double arrow[3], tag_t* parent, int* num_views, tag_t** views,
                   int* num_segments, tag_t** segments, int* status);

// A point of the line as a host association (objects resolved now,
// position in the parent view's coordinates).
void SX_ask_point_assoc(const SX_point& point, tag_t part, ANN_ASSOC_object_s* out);
// The same, its position where the point lies now in the view `view` (view
// coordinates; the last place when its objects are gone).
void SX_ask_point_assoc_now(const SX_point& point, tag_t part, tag_t view, ANN_ASSOC_object_s* out);

// Edits (the modes of the host's edit call): 1 adds a cut segment at
// `point` (in leg `leg` of a revolved line), 2 deletes `segment`, 3 moves
// `segment` to `point`, 4 moves the rotation point, 5 recomputes the
// line's directions (after a hinge change).  Returns 0 or the error the
// host's call reports (SX_ERR_*), changing nothing then; `made` gets a new
// segment.
int SX_edit_sxline(tag_t line, int mode, tag_t segment, const ANN_ASSOC_object_s* point, int leg, double angle,
                   tag_t* made);
// Cuts and projects the line's section views again.
void SX_upd_sxviews_after_edit_sxl(tag_t line);

// The arrow display of a line (0: the session's defaults).
void SX_get_sxlparms(tag_t line, SX_lineparms* out);
void SX_set_sxlparms(tag_t line, const SX_lineparms& parms);
// Draws the line again: `mode` how much (0 the arrows' shape only, 1 the
// arrows' place too, 2 all), `flag` 1 when arrowheads appear.
void SX_display_sxline(tag_t line, int mode, int flag);
// The session's current section-line settings (what set-defaults copies
// into its two follow-on settings).
void SX_ask_current_settings(int out[2]);

// The areas of the section faces of a section view, one per region (for
// tests and the demo), and the view's section faces' names.
std::vector<double> SX_ask_section_areas(tag_t view);
// The crosshatch annotations of a section view's regions.
std::vector<tag_t> SX_ask_hatches(tag_t view);

// Section solids (entity type 198): what one body, cut, shows in one leg
// of a section view.  Derived objects of the part (not saved, outside
// undo), made as the view is cut: a body and leg the view keeps showing
// keep their solid across recuts; after reopening the view makes them
// anew.  The queries cut the view again first when its line changed.
// The solids of a view's leg: a revolved line's leg 1 or 2; a line of any
// other kind has one leg, and every leg asks for all its solids.  Raises
// DRAW_ERR_not_a_view for a view that is no section view.
std::vector<tag_t> SX_ask_sxsolids_of_sxview(tag_t view, int leg);
// The bounding edges of a solid's section faces: the view's drafting
// curves projected from those faces' edges (an edge the projection drew as
// an outline of its section face, on a seam the cut passed through,
// included), and for each its number among the solid's edges.  The queries on a solid
// raise SX_ERR_not_a_solid for other objects, a solid its view no longer
// shows, and (the solid and bound) a body that is gone.
void SX_ask_bound_of_section(tag_t solid, std::vector<tag_t>* edges, std::vector<int>* numbers);
// The crosshatch of a solid: the annotation of its first region (0 when
// it shows no planar region facing the viewer).
tag_t SXE_ask_xhatch_of_section(tag_t solid);
// The model body the solid cuts (a component body's occurrence).
tag_t SX_ask_solid_of_section(tag_t solid);

// Inside the drafting service: the inputs of a section view's projection
// become the cut bodies (`cuts` keeps them; `kept` gets the index of each
// input left among those given; an input marked in `whole` is kept as it
// is, after the cut ones); false for a view that is no section view.
bool SX__cut_inputs(tag_t view, std::vector<KN::ProjectionInput>* inputs, std::vector<KN::SectionResult>* cuts,
                    std::vector<int>* kept, const std::vector<bool>& whole = {});
// Whether a section view was cut at its line's present state (true for
// other views).
bool SX__cut_current(tag_t view);

// --- Breakouts -----------------------------------------------------------------
//
// A breakout is a section line of subtype 6 attached to one member view:
// the material inside the prism of its boundary (a closed loop of
// view-dependent curves of the view, seen along the view's Z) swept along
// its direction object from its base point's depth towards where the
// direction points (the viewer, by default) is cut away from every body
// the view shows; with `thru_model` the prism runs through the whole
// model.  The cut faces are named "breakout <line pid>:cut <k>" and those
// that face the viewer are crosshatched as section regions are.  The line
// keeps its definition in an extra ("drafting.breakout"), saved and undone
// with it.
struct SX_breakout_s {
    tag_t base_point = 0;  // a smart point
    tag_t vector = 0;      // a smart direction
    std::vector<tag_t> curves;
    std::vector<bool> construction;
    bool thru_model = false;
    bool hl_hatching = false;
};
// A breakout line of the view (not yet attached).  Raises 1405046 for a
// base point that is no point or a vector that is no direction, and the
// boundary's validity code (1405051 to 1405056) for curves that make no
// loop in the view.
tag_t SX_create_a_breakline(tag_t view, const SX_breakout_s& data);
// Attaches a breakout line to the view and cuts the view again.
void SX_add_breakout_to_view(tag_t line, tag_t view);
// Detaches a breakout line from its views (each cut again without it).
void SX_detach_breakout(tag_t line);
void SX_ask_breakout(tag_t line, SX_breakout_s* out);
// The curve list of a breakout line.
void SX_set_breakout_curves(tag_t line, const std::vector<tag_t>& curves);
// The volume a breakout took from its view's bodies when the view was
// last cut (0 for a line no view holds).
double SX_ask_breakout_removed(tag_t line);
// Inside the drafting service: the breakouts of a view cut its
// projection's inputs (`cuts` keeps the results; `kept` gets the index of
// each input left among those given); false when the view has none.
bool SX__breakout_inputs(tag_t view, std::vector<KN::ProjectionInput>* inputs, std::vector<KN::SectionResult>* cuts,
                         std::vector<int>* kept);

// A host line association: 1 an existing linear object (`object`), 2 the
// line through two associated points, 0 the line through two positions
// (the points' positions, in the view's coordinates).
struct ANN_ASSOC_line_object_s {
    int type;
    tag_t object;
    ANN_ASSOC_object_s points[2];
};
void ANN_ASSOC_init_assoc_line(ANN_ASSOC_line_object_s* line);
// The two ends of a line association as seen in `view` (view coordinates,
// z along the view's Z); raises SX_ERR_bad_line when it designates none.
void ANN_ASSOC_set_line_and_points(const ANN_ASSOC_line_object_s& line, tag_t view, double p1[3], double p2[3]);
// Sets the line's directions and hinge from the hinge export (model
// directions: arrow, cut, hinge).
void SX_set_directions(tag_t line, const double arrow[3], const double cut[3], const double hinge[3]);
// The hinge and second frame vectors of a line (fields 12 and 13), in the
// parent view's coordinates.
void SX_ask_hinge_frame(tag_t line, double hinge[3], double frame2[3]);
