// Animation objects: display objects of the work part that show a copy of a
// face's B-spline surface, or a faceted model's triangles, and whose shape
// a program changes without changing the face.
//
// They are transient objects of their part (OM_add_transient_object):
// never saved, outside undo, not a change of the part; closing the part
// takes them away.  Each holds its own copy of the face's surface (the
// legacy surface evaluator of type 43: KN::BSurfaceData), a sheet made of
// the copy and that sheet's facets; the display lists of the displayed
// part's active views draw the facets of every object that is not blanked
// (one DSS_item_facets item each, in the object's colour).  A new shape
// (poles written into the copy, or a faceted model's triangles) marks the
// views out of date.
#pragma once
#include <vector>

#include "host/display/display_list.h"
#include "host/kernel/bsurface.h"
#include "host/om/om.h"
#include "host/surf/surf.h"

// Codes of the modelling range the service raises (texts in the host's table).
constexpr int ANIM_ERR_not_bsurface = 875450;  // the face's surface is no B-spline surface
constexpr int ANIM_ERR_bad_object = 875451;    // no animation object, or a record that does not fit it
constexpr int ANIM_surface_type = 43;          // the legacy type of a B-spline surface evaluator

// The legacy type of an evaluator (surf.h): 43 for a face whose surface is
// a B-spline, else the kernel class of its surface (pxpsus).
int ANIM_OBJ_surface_type(const SURF* evaluator);

// A new animation object of the face's part showing a copy of the face's
// B-spline surface; it takes over `evaluator` (the face's, from evsrfu_01;
// released with evsrff when the object lets it go).  `kind` 2 is a
// B-surface object (the only kind made here); the three face arguments are
// the face it shows.  Raises ANIM_ERR_not_bsurface for anything else.
tag_t ANIM_OBJ_create(int kind, tag_t face1, tag_t face2, tag_t face3, SURF* evaluator);
// The evaluator an object holds and its copy of the surface, into which
// new poles are written (raise ANIM_ERR_bad_object for a tag that names no
// animation object, or one whose evaluator was released).
SURF* ANIM_OBJ_ask_surface(tag_t object);
KN::BSurfaceData* ANIM_OBJ_ask_bsurface(tag_t object);
// Remeshes the object from its copy's poles (`mode` 0; `evaluator` its own).
void ANIM_OBJ_update_geometry(tag_t object, int mode, SURF* evaluator);
// Shows a faceted model's triangles in place of the surface.
void ANIM_OBJ_update_tri_mesh(tag_t object, tag_t mesh);
void ANIM_OBJ_blank(tag_t object);
void ANIM_OBJ_unblank(tag_t object);
// Deletes the object; its evaluator must have been released first
// (ANIM_OBJ_release_surface).
void ANIM_OBJ_delete(tag_t object);
// Releases the object's evaluator (evsrff) and forgets it.
void ANIM_OBJ_release_surface(tag_t object);
// Display attributes copied from the face.
void ANIM_OBJ_set_color(tag_t object, int color);
void ANIM_OBJ_set_shaded(tag_t object, int shaded);
void ANIM_OBJ_set_srfanl(tag_t object, int analysis);
void ANIM_OBJ_set_normdir(tag_t object, int direction);

// The face's normal direction: 1 along its surface's normal, -1 against.
int PX_face_ask_normdir(tag_t face);
// The colour of a face as displayed.
void ES_read_face_color(tag_t face, int* color);

// The facet items of the animation objects of the displayed part that are
// not blanked (called while a view's list is built).
void ANIM_OBJ_draw(std::vector<DSS_item_s>* items);

// What an animation object shows, for tests: -1 no such object; else 0
// with its triangles (9 doubles each), colour, shaded and analysis flags,
// normal direction and whether it is blanked.
struct ANIM_OBJ_state_s {
    std::vector<double> triangles;
    int color, shaded, analysis, normdir;
    bool blanked;
};
int ANIM_OBJ_ask_state(tag_t object, ANIM_OBJ_state_s* out);
