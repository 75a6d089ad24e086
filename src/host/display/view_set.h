// View sets: objects of a part (entity type 40) that group model views of
// standard orientations around a base view.  Each further orientation has a
// model view of its own, named after the set, turned from the base view by
// the difference of the two standard orientations and with the base view's
// scale and centre.  docs/host/display.md ("View sets") lists the nine
// standard orientations.
#pragma once
#include <vector>

#include "host/display/view_store.h"

constexpr int VIEW_SET_entity_type = 40;
constexpr int VIEW_SET_n_orientations = 9;

namespace TRX {

class VIEW_set : public OM::Object {
    TRX_OM_CLASS(VIEW_set, OM::Object)
public:
    int EntityType() const override { return VIEW_SET_entity_type; }
    struct Member {
        int orientation;
        tag_t view;
        uint64_t view_pid;  // while loading
    };
    // The base first; further orientations in the order they were added.
    std::vector<Member> members;
};

}  // namespace TRX

// The rows (X, Y, Z) of standard orientation `o` (0 to 8).
void VIEW_SET_standard_rows(int orientation, double rows[9]);
// Non-zero when `name` cannot name a new view set of the displayed part (a
// bad name, or one a set has); `set` is the set being renamed or NULL_TAG.
int VIEW_validate_view_set_name(tag_t set, const char* name);
// A set made from a model view: the base orientation and the further ones
// (repeats and the base among them are passed over).
tag_t VIEW_SET_create(tag_t view, const char* name, int base, const std::vector<int>& orientations);
// Adding a present orientation and removing an absent one change nothing;
// removing the base raises 1170060.
void VIEW_SET_add(tag_t set, const std::vector<int>& orientations);
void VIEW_SET_remove(tag_t set, const std::vector<int>& orientations);
tag_t VIEW_SET_ask_base_view(tag_t set);
// Makes the view of `orientation` the base (adding it first when absent).
void VIEW_SET_set_base(tag_t set, int orientation);
// The live member views, the base first.
std::vector<tag_t> VIEW_SET_ask_views(tag_t set);
TRX::VIEW_set* VIEW_SET__of_tag(tag_t set);
