// The host's groups: objects of type 15 that collect other objects of one
// part under one tag; groups can hold groups.  A group with unique
// membership admits only objects that belong to no other group.  Members
// are kept in the order they were added; a deleted member drops out of
// every answer (and is back when undo restores it).  Groups are stored in
// part files with their members as references.
#pragma once
#include <vector>

#include "host/om/om.h"

namespace GROUP {
class Group : public TRX::OM::Object {
    TRX_OM_CLASS(Group, TRX::OM::Object)
public:
    int EntityType() const override { return 15; }
    std::vector<tag_t> members;
    bool unique = false;
    std::vector<uint64_t> member_pids;  // while loading
};
}  // namespace GROUP

// The group of a tag, or null.
GROUP::Group* GROUP_of_tag(tag_t tag);
// Makes a group of the live objects given (one part; duplicates once) in
// their part; `unique` its membership kind.  Raises for a dead member or
// members of two parts.
tag_t GROUP_create_with_property(int count, const tag_t* members, bool unique);
// The live members, in order.
std::vector<tag_t> GROUP_ask_members(tag_t group);
int ES_count_group_members(tag_t group);
// Objects that can be put into groups: live objects with an entity type,
// other than parts.
bool RM_is_entity_groupable(tag_t tag);
// The first group that holds the object, or NULL_TAG.
tag_t GROUP_ask_group_of_object(tag_t object);
std::vector<tag_t> GROUP_ask_all_owning_groups(tag_t object);
bool GROUP_is_member(tag_t group, tag_t member);
// Adds a member (raises for a member of another part, the group itself or
// a group that holds this one).
void GROUP_add_member_to_group(tag_t group, tag_t member);
// Removes a member from one group; es1503 is the legacy form.
void GROUP_remove_member(tag_t group, tag_t member);
void es1503(tag_t* group, tag_t* member);
// Takes the object out of every group that holds it.
void es1515(tag_t* member);
// The unique-membership group that holds the object (state 1), or none
// (state 0).
void es1506(tag_t* object, tag_t* group, int* state);
// Dissolves a group one level (its members stay, nested groups stay
// groups) or fully (nested groups are dissolved too).
void es1521(tag_t* group);
void GroupUngroupFull(tag_t group);
// 0, or non-zero when a member belongs to another unique-membership group.
int GROUP_set_unique_membership(tag_t group);
void GROUP_set_non_unique_membership(tag_t group);
bool GROUP_is_unique_membership_group(tag_t group);
// Logs the group for deletion by the next update (its members stay).
void GROUP_log_to_delete(tag_t group);
