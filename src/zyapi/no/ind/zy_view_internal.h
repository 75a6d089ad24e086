// Inside the interface: what the view exports share (zy_view*.cpp).
#pragma once
#include "host/om/om.h"

namespace zy {
namespace view {

// A live object of the view entity type.
bool is_view(tag_t tag);
// A live object of the displayed (root) part.
bool in_root_part(tag_t view);
// NULL_TAG becomes the work view; 1170013 for a tag that is no view.
int resolve_view(tag_t* view);

}  // namespace view
}  // namespace zy
