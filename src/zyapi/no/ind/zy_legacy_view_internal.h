// Inside the interface: the bodies of the legacy view-name routines and the
// layout bodies that the fixed-length-string routines share.  Names are
// counted names in the host's form (`int32_t*`: the count, then the
// characters, room for ZY_COUNTED_NAME_SIZE; zy::Counted<N>::cmsg() gives
// one).  Host failures pass to the calling routine's frame.
#pragma once
#include <cstdint>
#include <string>

#include "host/om/om.h"
#include "zy_legacy_view.h"

namespace zy {
namespace viewname {

// The invalid-name status of a name kind (2, or 12, 22, ... for layouts
// and drawings).
int invalid_name_status(int kind);
// The text of a counted name (up to a first NUL); false for a null name, a
// negative count or one above ZY_COUNTED_NAME_MAX.
bool name_of(const int32_t* name, std::string* text);

struct Resolved {
    tag_t object = 0;
    int view_sequence = 0;
    int work = 0;
};
// zy0640, zy0640__find_view_by_name and zy0641 without their frames.
int resolve_name(int32_t* name, int mode, Resolved* out);
int find_view(int32_t* name, int mode, Resolved* out);
void active_view_sequence(tag_t view, int* view_sequence, int* work);

}  // namespace viewname
}  // namespace zy

// The layout bodies: add a view to a layout at bounds in 0 to 1, and
// remove one; the outcome goes into `status` (a null status: nothing done).
void ZY_VIEW__add_view_to_layout(int32_t* layout, int32_t* view, const double bounds[4], int* status);
void ZY_VIEW__remove_view_from_layout(int32_t* layout, int32_t* view, int* status);
