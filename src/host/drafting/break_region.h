// Break regions: a member view broken into pieces of its projection.  A
// region is a view of its own (host view type 12) on the member view's
// sheet whose primary view (`parent`) is the member view; its boundary is
// a loop of view-dependent curves of the member view (boundary kind 0).
// A view with regions is a broken view: the sheet shows, for each region,
// the primary view's projection clipped to the region's loop, moved to
// where the region's position puts it, and nothing else of the primary.
// docs/host/drafting.md, "Break regions and simplified curves", gives the
// position's meanings.
#pragma once
#include <string>
#include <vector>

#include "host/display/view_store.h"

constexpr int VIEW_type_break_region = 12;

// Position modes of a region (the host's first position field).
constexpr int DMV_break_in_place = 0;     // where the primary view shows it
constexpr int DMV_break_after = 1;        // right of region `refs[0]`, `value` apart
constexpr int DMV_break_below = 2;        // below region `refs[0]`, `value` apart
constexpr int DMV_break_shift_x = 3;      // moved `value` along the view's X
constexpr int DMV_break_shift_y = 4;      // moved `value` along the view's Y

// A region's position as the host keeps it: the mode, a distance in model
// units (the sheet shows it at the primary view's scale) and four values in
// the host's order; the first names the region a mode 1 or 2 region
// follows, the others are kept as given.
struct DMV_break_position_s {
    int mode = DMV_break_in_place;
    double value = 0;
    int refs[4] = {0, 0, 0, 0};
};

// The regions of a view: a member view's own regions in the order they
// were made; for a region, the regions whose position follows it.
std::vector<tag_t> VIEW_ask_breaks(tag_t view);
// Whether a member view has regions.
bool VIEW_is_broken(tag_t view);
// A region's primary view (the view itself for any other view).
tag_t VIEW_ask_primary_view(tag_t view);
bool VIEW_is_break_region(tag_t view);

// Whether a curve belongs to the view (a view-dependent curve of it).
bool ES_VDG_is_dependent_in_view(tag_t curve, tag_t view);
// The view a drafting edge lies in, or a view-dependent curve's view.
tag_t ES_VDG_ask_first_view(tag_t curve);

// A new region of the member view bounded by `curves` (view-dependent
// curves of it) with their segment kinds and flags, anchored by a smart
// point, at `position`.  When the curves make no valid loop nothing is
// made: `validity` gets the boundary's validity (boundary.h) and `bad` the
// offending curve, and the result is 0.
tag_t DMV_create_break_view(tag_t view, const std::vector<tag_t>& curves, const std::vector<int>& kinds,
                            const std::vector<bool>& flags, tag_t anchor, const DMV_break_position_s& position,
                            const std::string& name, int* validity, tag_t* bad);
void DMV_ask_break_position(tag_t region, DMV_break_position_s* position);
// Raises DRAW_ERR_bad_parameter (1405046) for an unknown mode, a distance
// that is no number, or (modes 1, 2) a first value that names no other
// region of the same view or one whose own position leads back here.
void DMV_set_break_position(tag_t region, const DMV_break_position_s& position);
// A region brought up to date: its boundary follows its curves, and it
// takes the primary view's orientation and scale and its place on the
// sheet (after the region it follows).
void DMV_update_arbitrary_boundary(tag_t region);
void DMV_update_view_location(tag_t region);
// Deletes the boundary's curves and leaves the view without a boundary.
void VIEW_delete_boundary(tag_t view);
// Refuses to let a view go while a region follows it or is its own (the
// followers would be left naming nothing): raises DRAW_ERR_null_tag
// (1405045), "Cannot delete break region referenced by another region.".
// Removing a region and deleting one as a view both ask it first.
void DMV_check_region_unreferenced(tag_t view);

// Inside the service: the update brings every region of a part to its
// place; the sheet shows a broken view through its regions.
void DMV__locate_regions(tag_t part);
std::vector<const TRX::DISPLAY::View*> DMV__regions_of(const TRX::DISPLAY::View& view);
// Where a region's primary view's reference point lies for the region now.
void DMV__region_ref_point(const TRX::DISPLAY::View& region, double ref[2]);
