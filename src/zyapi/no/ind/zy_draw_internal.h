// Inside the interface: what the drawing exports share (zy_draw*.cpp): the
// conversions of the drawing record to the host's values, the checks of
// drawing and member-view arguments, name resolution and the making
// current of a drawing.  Checks raise host errors of the drawing range;
// the calling export's handler returns their codes.
#pragma once
#include "host/om/om.h"
#include "zy_draw.h"

namespace zy {
namespace draw {

// Entity types the checks compare.
constexpr int kDrawingType = 62;
constexpr int kViewType = 60;
constexpr int kPointType = 2;

// Public units and projection angles to the host's (1 and 2 swap); 0 for a
// value that is neither.
int host_units(int units);
int host_projection(int projection);
// And back: 0 for anything else.
int public_units(int host);
int public_projection(int host);

// The legacy name resolver on a C string (at most 30 characters): its
// status, the object it found into `found`.
int resolve(const char* name, int mode, tag_t* found);

// ZY_DRAW__check_drawing_arg and ZY_DRAW__check_member_view_arg.
void check_drawing_arg(const char* file, tag_t drawing, bool allow_other, bool allow_current);
void check_member_view_arg(const char* file, tag_t view);

}  // namespace draw
}  // namespace zy

// Makes `drawing` the current, displayed drawing (`current`: the drawing
// current now, or NULL_TAG); raises as the host does.
void ZY_DRAW__retrieve_drawing(tag_t drawing, tag_t current, bool flag);
// Deletes a view of the drawing kinds: 0, 1405062 for a sheet's own view,
// or the host's code.  Used by the display's view deletion.
int ZY_DRAW__delete_view(tag_t view);
