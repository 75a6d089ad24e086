// Exporting drawings into another loaded part: each drawing with its sheet
// and member views, the bodies those views show, the points and curves
// that belong to those views and the annotation the sheet shows.
// docs/host/drafting.md, "Exporting drawings", tells what crosses and how.
#pragma once
#include <vector>

#include "host/om/om.h"

// Codes of the export (the drawing range, and the view store's for names).
constexpr int DRAW_ERR_export_target = 1405001;  // DRAW_ERR_bad_parameter: no other loaded part
constexpr int DRAW_ERR_export_kind = 1405062;    // DRAW_ERR_wrong_type: what cannot cross

// The options of an export: two words the caller passes through, a flag,
// the acceptance test each object about to cross is put to (null: every
// object is accepted; a refused object stays behind) and the extra objects
// that cross with the drawings (a body, or a face or edge: its body).
struct DMV_export_options_s {
    int words[2] = {1, 2};
    bool flag = false;
    bool (*accept)(tag_t object, void* data) = nullptr;
    void* accept_data = nullptr;
    std::vector<tag_t> extra;
};

// Copies `count` drawings of one part (each once) into `target`, whole or
// not at all (an invisible undo mark: a failure on the way leaves the
// target as it was).  Into the target go:
//   - each drawing under its name, with its size, scale, units, projection
//     angle and plot tables, its sheet and its member views (settings,
//     boundary, clip and the stored projection, shared: the views show the
//     same curves without computing them again);
//   - the bodies the member views show (a component's placed as its
//     occurrence placed it), each once, with their names, looks and their
//     edits in the exported views; the target's other bodies and components
//     are erased in the copied views, so the views stay up to date;
//   - the points, lines and arcs that belong to the sheet or a member view;
//   - the annotation seen on the sheet or in a member view that is not
//     condemned; annotation that shows a tolerancing object only while
//     unrestricted transfer is allowed (TOL_FEAT_ask_allow_unrestricted_xfer).
//     Its references are carried to the copies of what they name; an
//     annotation that names something that did not cross keeps its shape
//     and is retained in the target (its associations gone).
// Returns 0, or the code of what it refuses before making anything:
// DISPLAY_ERR_not_a_drawing (a tag that is no drawing, or drawings of
// different parts), DRAW_ERR_export_target (a target that is no loaded
// part, or the drawings' own part), DISPLAY_ERR_name_exists (the target
// has a drawing or drawing view of a name that would cross),
// DRAW_ERR_export_kind (a section view; an object of a view that is no
// point, line or arc; an annotation with embedded font symbols).  Host
// failures on the way raise (nothing is left made).
int DMV_export_drawings(int count, const tag_t* drawings, tag_t target, const DMV_export_options_s& options);
