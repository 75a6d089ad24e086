// Groups: creating them, listing and changing their members, dissolving
// them, and asking which groups hold an object.  The host's group service
// keeps the groups; each export is one or two calls of it behind the checks.
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/group/group.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_group.h"

namespace {
bool is_group(tag_t tag) { return GROUP_of_tag(tag) != nullptr; }

zy_tag_t* copy_tags(const std::vector<tag_t>& tags) {
    auto* out = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * tags.size()));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}
}  // namespace

ZY_API(cpe) int ZY_GROUP_create_group(const zy_tag_t* members, int count, zy_tag_t* group) {
    ZY_TRACE("ZY_GROUP_create_group");
    if (group) *group = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(members != nullptr, 1);
    ZY_CHECK_ARG(count > 0, 2);
    ZY_CHECK_ARG(group != nullptr, 3);
    ZY_TRY {
        *group = GROUP_create_with_property(count, members, false);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GROUP_ask_group_data(zy_tag_t group, zy_tag_t** members, int* count) {
    ZY_TRACE("ZY_GROUP_ask_group_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(members != nullptr, 2);
    *members = nullptr;
    ZY_CHECK_ARG(count != nullptr, 3);
    *count = 0;
    ZY_CHECK_ARG(is_group(group), 1);
    ZY_TRY {
        std::vector<tag_t> m = GROUP_ask_members(group);
        if (!m.empty()) *members = copy_tags(m);
        *count = static_cast<int>(m.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GROUP_add_member_to_group(zy_tag_t member, zy_tag_t group) {
    ZY_TRACE("ZY_GROUP_add_member_to_group");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_group(group), 2);
    ZY_CHECK_ARG(RM_is_entity_groupable(member), 1);
    ZY_TRY {
        ZY_CHECK_ARG(!(GROUP_ask_group_of_object(member) != NULL_TAG && GROUP_is_unique_membership_group(group)), 1);
        GROUP_add_member_to_group(group, member);
        return 0;
    }
    ZY_CATCH;
}

namespace {
// Takes a member out of one group (checked), or out of every group that
// holds it when the group is NULL_TAG.
template <class FromAll, class FromOne>
int remove_member(tag_t member, tag_t group, FromAll from_all, FromOne from_one) {
    ZY_CHECK_INIT();
    ZY_TRY {
        if (group == NULL_TAG) {
            from_all(member);
            return 0;
        }
        ZY_CHECK_ARG(is_group(group), 2);
        ZY_CHECK_ARG(GROUP_is_member(group, member), 1);
        from_one(group, member);
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_GROUP_del_member_from_group(zy_tag_t member, zy_tag_t group) {
    ZY_TRACE("ZY_GROUP_del_member_from_group");
    return remove_member(
        member, group,
        [](tag_t m) {
            for (tag_t g : GROUP_ask_all_owning_groups(m)) es1503(&g, &m);
        },
        [](tag_t g, tag_t m) { es1503(&g, &m); });
}

ZY_API(cp) int ZY_GROUP_del_member_with_refresh(zy_tag_t member, zy_tag_t group) {
    ZY_TRACE("ZY_GROUP_del_member_with_refresh");
    return remove_member(member, group, [](tag_t m) { es1515(&m); }, GROUP_remove_member);
}

ZY_API(cpe) int ZY_GROUP_ungroup_top(zy_tag_t group) {
    ZY_TRACE("ZY_GROUP_ungroup_top");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_group(group), 1);
    ZY_TRY {
        es1521(&group);
        UPDATE_do_update_no_message();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GROUP_ungroup_all(zy_tag_t group) {
    ZY_TRACE("ZY_GROUP_ungroup_all");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_group(group), 1);
    ZY_TRY {
        GroupUngroupFull(group);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GROUP_ask_group_of_tag(zy_tag_t object, zy_tag_t* group) {
    ZY_TRACE("ZY_GROUP_ask_group_of_tag");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(group != nullptr, 2);
    ZY_TRY {
        int state = 0;
        es1506(&object, group, &state);
        if (state != 0) return 0;
        *group = NULL_TAG;
        std::vector<tag_t> all = GROUP_ask_all_owning_groups(object);
        if (!all.empty()) *group = all.front();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_GROUP_ask_all_owning_groups(zy_tag_t object, int* count, zy_tag_t** groups) {
    ZY_TRACE("ZY_GROUP_ask_all_owning_groups");
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(groups != nullptr, 3);
    ZY_TRY {
        std::vector<tag_t> all = GROUP_ask_all_owning_groups(object);
        *groups = all.empty() ? nullptr : copy_tags(all);
        *count = static_cast<int>(all.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_GROUP_set_unique_membership(zy_tag_t group) {
    ZY_TRACE("ZY_GROUP_set_unique_membership");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(group != NULL_TAG, 1);
    ZY_TRY { return GROUP_set_unique_membership(group) != 0 ? 1105041 : 0; }
    ZY_CATCH;
}

ZY_API(cp) int ZY_GROUP_set_non_unique_membership(zy_tag_t group) {
    ZY_TRACE("ZY_GROUP_set_non_unique_membership");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(group != NULL_TAG, 1);
    ZY_TRY {
        GROUP_set_non_unique_membership(group);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_GROUP_is_unique_membership_group(zy_tag_t group, bool* result) {
    ZY_TRACE("ZY_GROUP_is_unique_membership_group");
    if (result) *result = false;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(group != NULL_TAG, 1);
    ZY_CHECK_ARG(result != nullptr, 2);
    ZY_TRY {
        *result = GROUP_is_unique_membership_group(group);
        return 0;
    }
    ZY_CATCH;
}
