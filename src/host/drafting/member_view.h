// The drafting service's settings of a member view: how it draws its edges
// (the view-display parameters and the edge settings), its update switches
// (the view's auto update, the part's delay of view updates), its scale
// (plain or following an expression), its turn and the plane and direction
// it is oriented by, its status (active or reference), its clip rectangle,
// and the components a section view cuts and the objects it keeps.  docs/host/drafting.md,
// "Member-view settings", gives the host's values.
#pragma once
#include <string>
#include <vector>

#include "host/display/view_store.h"

// Codes the service raises beside those of drafting.h.
constexpr int DRAW_ERR_null_tag = 1405045;
constexpr int DRAW_ERR_no_rotation = 1405103;
constexpr int DRAW_ERR_facet_view = 1405106;

// --- Edge settings ---------------------------------------------------------------

// View-display parameter `param` (0 to 8) of a member view; parameter 3 is
// its auto update, 8 a section display setting (section_display.h).  DRAW_ERR_bad_parameter for another number.
int VWDISP_read(tag_t view, int param);
void VWDISP_write(tag_t view, int param, int value);
// The edge settings with their own entry points (the parameters of the
// record are not written by the set).  The set raises at the fault point
// "VIEW_set_member_display" (tests).
TRX::DISPLAY::MemberDisplay VIEW_ask_member_display(tag_t view);
void VIEW_set_member_display(tag_t view, const TRX::DISPLAY::MemberDisplay& settings);
// Whether a section line shown in the view spans several views (a
// section line of this host has one section view per cut: never).
bool SX__has_multi_view_line(tag_t view);

// --- Updates ---------------------------------------------------------------------

// The part's delay of view updates (kept with the part, undone with it):
// while on, the update stage marks changed views out of date and computes
// none.
bool DRAWINGS_ask_delay_view_update(tag_t part);
void DRAWINGS_set_delay_view_update(tag_t part, bool delay);
// Whether any member view of the drawing is out of date.
bool DWG_is_drawing_out_of_date(tag_t drawing);
// Makes a member view's curves view-only curves of its part (splines in
// model coordinates on the view's plane, objects of that view) and draws
// them in place of the projection from then on; a second extraction
// replaces the first's curves.
void DMV_extract_edges(tag_t view);
// The live view-only curves a view draws in place of its projection
// (none: it draws its projection).
std::vector<tag_t> DMV_ask_extracted_curves(tag_t view);
// Inside the service: what the update stage and a computation read of the
// settings: the projection options a view's settings ask for, and whether
// its projection was computed with them; the scale and orientation a view
// follows (a scale expression, an orientation plane) brought up to date,
// true when its rows changed.
using DMV_projection_options_s = TRX::DISPLAY::ProjectionAsked;
DMV_projection_options_s DMV__options(const TRX::DISPLAY::View& view);
bool DMV__options_current(const TRX::DISPLAY::View& view);
bool DMV__follow(TRX::DISPLAY::View* view);

// --- Scale and orientation ------------------------------------------------------

double VIEW_ask_drawing_scale(tag_t view);
void VIEW_set_drawing_scale(tag_t view, double scale);
// The expression a parametric scale follows (0: none).
tag_t DMV_get_parm_scale_exp(tag_t view);
void DMV_delete_parm_scale(tag_t view);
// Makes the view's scale follow the expression named `name` of `part`
// ("part::name" for another part's); false when there is none or its value
// is no scale (not above 1e-10, not finite).
bool DMV_create_parm_scale(const std::string& name, tag_t part, tag_t view, tag_t* exp);
// Changes a view's scale (about its reference point), its angle (a turn
// about its Z from its present angle, degrees) and the plane and smart
// direction it is oriented by (the plane lies in the sheet, the direction
// projected into it along the sheet's x; either may be 0), or forgets
// them (`remove_plane`); a turned or reoriented view is projected again.
void DMV_modify_scale_and_orientation(tag_t view, double old_scale, bool scale_changed, double new_scale,
                                      bool angle_given, double angle, bool remove_plane, tag_t plane, tag_t vector,
                                      bool, const double*, bool);
double VIEW_ask_projection_angle(tag_t view);
// Whether an object can orient a view: a plane object, or a planar face
// of a body as it stands.
bool DMV_is_rotation_plane(tag_t object);
// The section lines drawn in a view.
std::vector<tag_t> SX_ask_sxlines_on_view(tag_t view);
// 0 when the view may be turned (not a section view, no section line drawn
// in it, not a detail view).
int DMV_can_view_be_rotated(tag_t view);
tag_t VIEW_ask_defined_plane(tag_t view);
bool SX_is_sxview(tag_t view);

// --- Section views' objects and components -------------------------------------

void VIEW_set_selected_objects(tag_t view, const std::vector<tag_t>& objects);
std::vector<tag_t> VIEW_ask_selected_objects(tag_t view);
// A section view keeps only its selected objects (none selected: all).
void VDE_erase_all_but_selected(tag_t view);
bool VIEW_sxcomp_found(tag_t component, bool sectioned, tag_t view);
void VIEW_set_sxcomps(tag_t view, bool sectioned, const std::vector<tag_t>& components);
void VIEW_delete_sxcomp(tag_t component, bool sectioned, tag_t view);

// --- Status and clip ---------------------------------------------------------------

// The member-view state: status minus 1 (0 active, 1 reference).  A
// reference view is not among the drawing's active views and draws no
// curves.
int VIEW_ask_member_view_state(tag_t view);
void VIEW_set_member_view_state(tag_t view, int state);
// The view's clip rectangle in view coordinates (x1, x2, y1, y2): its
// boundary's box when it is clipped, else its projection's box.
void DMV_ask_member_clip(tag_t view, double clip[4]);
