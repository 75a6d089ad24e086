#include "host/update/update.h"

#include <algorithm>
#include <vector>

#include "host/error/error.h"

namespace {
std::vector<tag_t>& logged() {
    static std::vector<tag_t> l;
    return l;
}
}  // namespace

void UPDATE_log_entity_to_delete(tag_t tag) {
    auto& l = logged();
    if (std::find(l.begin(), l.end(), tag) == l.end()) l.push_back(tag);
}

void UPDATE_do_update() {
    HOST__check_fault("UPDATE_do_update");
    std::vector<tag_t> l;
    l.swap(logged());
    for (tag_t t : l)
        if (TAG_ask_pointer_of_tag(t)) OM_delete_object(t);
}

void UPDATE_do_update_no_message() { UPDATE_do_update(); }

void UPDATE_reset() { logged().clear(); }
