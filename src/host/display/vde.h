// View-dependent edits: how an object looks in one view only.  An object
// (a point, a curve, a body, or a face or edge of a body) keeps, in its
// extras under "view edits", records that each name a view by persistent
// id: an erasure (the object is not drawn in that view), a whole-object
// modification (colour, font and width in that view), edits over a
// parameter range (normalised 0 to 1) and the mark of a view-dependent
// object (one that belongs to that view only).  Records of views that are
// gone are ignored.  Being extras, they are saved with the object (faces
// and edges: as the user data of their names), undone with it and copied
// with it.  docs/host/display.md ("View-dependent edits") gives the codes.
//
// VDE_is_visible_in_view and VDE_ask_props_in_view are the queries for the
// display lists and for drawing code: whether an object shows in a view,
// and with which colour, font and width.
#pragma once
#include <utility>
#include <vector>

#include "host/om/om.h"

// One edit as the service hands it out: the parameter range, colour, font,
// width (host codes) and the edit type: 0 an erasure, 1 an edit over a
// range, 2 a whole-object modification, -1 the mark of a view-dependent
// object (not an edit: never reported).
struct ES_VDE_edit_s {
    double start;
    double end;
    int color;
    int font;
    int width;
    int type;
};

// Kinds of records for the removal calls.
enum ES_VDE_kind_e {
    ES_VDE_kind_all = 0,
    ES_VDE_kind_erase = 1,
    ES_VDE_kind_modify = 2,
    ES_VDE_kind_edit = 3,
};

// The redraw an edit asks for once it is made (NULL: none).
using ES_VDE_redraw_fn = void (*)(tag_t object);

// The live views in which an object has records, in the order of its first
// record in each.
std::vector<tag_t> ES_VDE_get_views(tag_t object, int mode);
// The records of an object in one view, in order.
std::vector<ES_VDE_edit_s> ES_VDE_get_edits_in_view(tag_t object, tag_t view, bool sorted);
// Whether an object may have view-dependent edits (points, curves, bodies,
// faces, edges, and other displayable objects).
bool RM_can_entity_be_view_dependent(tag_t object);
double ES_VDE_ask_zero_param_tol();

// Each returns false when nothing was there to change.
bool ES_VDE_remove(tag_t object, int kind, tag_t view);
bool ES_VDE_remove_entire(tag_t object, int kind, tag_t view, ES_VDE_redraw_fn redraw);
bool ES_VDE_erase_entire(tag_t object, int mode, tag_t view, ES_VDE_redraw_fn redraw);
// The colour, font and width of an edit record for the whole object.
bool ES_VDE_modify_entire(tag_t object, tag_t view, const ES_VDE_edit_s& edit, int mode, ES_VDE_redraw_fn redraw);
bool ES_VDE_insert(tag_t object, tag_t view, const ES_VDE_edit_s& edit, int mode);
// Gives `to` (an object of another part, as a copy of `from` is) the
// records `from` has in each view of `views` (pairs of a view of `from`'s
// part and the view of `to`'s part that takes its place), in place of the
// records `to` had; records of other views stay behind.
void ES_VDE_copy_records(tag_t from, tag_t to, const std::vector<std::pair<tag_t, tag_t>>& views);
// Removes every record that names the view, in all objects of its part.
bool ES_VIEW_remove_vmods_process(tag_t view, int mode, ES_VDE_redraw_fn redraw);

// View-dependent objects.  A point or curve of the model that no view owns
// may become the object of one model view of its part; such an object goes
// back to the model from its view.
bool VDE_convert_to_view_filter(tag_t view, tag_t object);
void VDE_convert_to_view(tag_t view, tag_t object);
bool VDE_convert_to_model_filter(tag_t view, tag_t object);
void VDE_convert_to_model(tag_t view, tag_t object);
// The view an object belongs to, NULL_TAG for a model object.
tag_t VDE_ask_owning_view(tag_t object);
// The same for drafting: whether an object belongs to a view, and making
// a point or curve that no view owns the object of a view of its part (a
// model view, a drawing sheet or a member view).  ES_VDG_make_dependent
// raises DISPLAY_ERR_not_a_view for a view that is not one of its part and
// OM_ERR_bad_object for an object that is no point or curve.
bool ES_VDG_is_dependent(tag_t object);
void ES_VDG_make_dependent(tag_t object, tag_t view);
// The points and curves that belong to a view (its view-dependent
// objects), in creation order: what goes when the view goes.
std::vector<tag_t> VDE_ask_view_objects(tag_t view);

// Whether an object shows in a view: not erased there, and either a model
// object or the view's own.
bool ES_VDG_is_visible_in_view(tag_t object, tag_t view);
bool VDE_is_visible_in_view(tag_t object, tag_t view);
// The colour, font and width an object has in a view: its whole-object
// modification there, if any, over the given ones (colour -1, font 8 and
// width 3 keep the given one).
void VDE_ask_props_in_view(tag_t object, tag_t view, int* color, int* font, int* width);
// An edit's colour, font and width over the given ones (colour -1, font 8
// and width 3 keep the given one).
void VDE_apply_edit_props(const ES_VDE_edit_s& edit, int* color, int* font, int* width);
