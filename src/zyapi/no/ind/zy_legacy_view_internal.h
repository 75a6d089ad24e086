// Inside the interface: the bodies of the legacy view-name routines, which
// raise host exceptions (their exported routines catch at the edge), and
// the layout bodies that the fixed-length-string routines share.
#pragma once
#include <string>

#include "host/om/om.h"
#include "zy_legacy_view.h"

namespace zy {
namespace legacy {

// The invalid-name status of a name kind (2, or 12, 22, ... for layouts
// and drawings).
int invalid_name_status(int kind);
// The text of a counted name (up to a first NUL); false for a null record,
// a negative length or one longer than ZY_COUNTED_NAME_MAX.
bool name_of(const zy_counted_name_t* name, std::string* text);
// A C string as a counted name; false for null or longer than
// ZY_COUNTED_NAME_MAX (nothing written past the record).
bool to_counted(const char* text, zy_counted_name_t* name);

struct Resolved {
    tag_t object = 0;
    int view_sequence = 0;
    int work = 0;
};
// zy0640, zy0640__find_view_by_name and zy0641 without their edges.
int resolve_name(zy_counted_name_t* name, int mode, Resolved* out);
int find_view(zy_counted_name_t* name, int mode, Resolved* out);
void active_view_sequence(tag_t view, int* view_sequence, int* work);

}  // namespace legacy
}  // namespace zy

// The layout bodies: add a view to a layout at bounds in 0 to 1, and
// remove one.  They report through `status` and never raise.
void ZY_VIEW__add_view_to_layout(zy_counted_name_t* layout, zy_counted_name_t* view, const double bounds[4],
                                 int* status);
void ZY_VIEW__remove_view_from_layout(zy_counted_name_t* layout, zy_counted_name_t* view, int* status);
