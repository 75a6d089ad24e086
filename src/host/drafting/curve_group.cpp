// Drafting curve groups (curve_group.h).
#include "host/drafting/curve_group.h"

#include <algorithm>

#include "host/error/error.h"
#include "host/group/group.h"
#include "host/sm/sm.h"

namespace {
constexpr const char* kCrvgrpExtra = "drafting.curve_group";
}  // namespace

bool CRVGRP_is_curve_group(tag_t group) {
    const GROUP::Group* g = GROUP_of_tag(group);
    return g && g->Extra(kCrvgrpExtra);
}

tag_t CRVGRP_ask_group_of_curve(tag_t curve) {
    for (tag_t g : GROUP_ask_all_owning_groups(curve))
        if (CRVGRP_is_curve_group(g)) return g;
    return 0;
}

int DEDGE_group_ask_members(tag_t group, tag_t** members) {
    if (!GROUP_of_tag(group)) ERROR_raise("curve_group", __LINE__, 1405001, "object %u is no group", group);
    const std::vector<tag_t> list = GROUP_ask_members(group);
    *members = nullptr;
    if (!list.empty()) {
        *members = static_cast<tag_t*>(SM_alloc(list.size() * sizeof(tag_t)));
        std::copy(list.begin(), list.end(), *members);
    }
    return static_cast<int>(list.size());
}
