// Inside the interface: what the view exports share (zy_view*.cpp).
#pragma once
#include "host/om/om.h"
#include "zy_legacy_view_internal.h"

namespace zy {
namespace view {

// A live object of the view entity type.
bool is_view(tag_t tag);
// A live object of the displayed (root) part.
bool in_root_part(tag_t view);
// NULL_TAG becomes the work view; 1170013 for a tag that is no view.
int resolve_view(tag_t* view);
// The view a numbered routine names: the name copied into a counted name
// (the invalid-name status 2, nothing copied, for a null name or one over
// ZY_COUNTED_NAME_MAX characters) and resolved as a view name (zy0640's
// statuses).  0 with the view.
int legacy_view_of_name(const char* name, tag_t* view);
// The same with the view's sequence and work flag; `find` resolves as
// zy0640__find_view_by_name does, else as zy0640, with `mode`.
int legacy_resolve(const char* name, int mode, bool find, zy::viewname::Resolved* out);
// zq6443's body: a model view's drawing reference point and placement
// scale, or a member view's scale on its sheet (a scale within 1e-10 of 0
// sets no scale); the routine's statuses.
int set_placement(const zy::viewname::Resolved& r, const double reference[3], double scale);

}  // namespace view
}  // namespace zy
