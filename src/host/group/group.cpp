#include "host/group/group.h"

#include <algorithm>

#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/update/update.h"

namespace {
using GROUP::Group;

Group& group(tag_t tag) {
    Group* g = GROUP_of_tag(tag);
    if (!g) {
        if (!TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, "GROUP::Group");
        TRX::OM::ThrowBadObjectError(tag, "GROUP::Group");
    }
    return *g;
}

std::vector<tag_t> groups_of_part(tag_t part) {
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(part))
        if (GROUP_of_tag(t)) out.push_back(t);
    return out;
}

// True when `inner` is `outer` or lies, through nested groups, in it.
bool contains(tag_t outer, tag_t inner) {
    if (outer == inner) return true;
    Group* g = GROUP_of_tag(outer);
    if (!g) return false;
    for (tag_t m : g->members)
        if (TAG_ask_pointer_of_tag(m) && contains(m, inner)) return true;
    return false;
}

void write_group(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& g = static_cast<const Group&>(o);
    out.PutBool(g.unique);
    std::vector<tag_t> live;
    for (tag_t m : g.members)
        if (TAG_ask_pointer_of_tag(m)) live.push_back(m);
    out.PutI32(static_cast<int32_t>(live.size()));
    for (tag_t m : live) out.PutRef(m);
}

std::unique_ptr<TRX::OM::Object> read_group(PART_STORE::Reader& in) {
    std::unique_ptr<Group> g(new Group);
    g->unique = in.GetBool();
    int n = in.GetI32();
    if (n < 0) ERROR_raise("group", __LINE__, 641012, "malformed group");
    for (int i = 0; i < n; ++i) g->member_pids.push_back(in.GetRef());
    return g;
}

void resolve_group(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& g = static_cast<Group&>(o);
    for (uint64_t pid : g.member_pids)
        if (tag_t t = pids.TagOf(pid)) g.members.push_back(t);
    g.member_pids.clear();
}

const bool group_registered = [] {
    PART_STORE::RegisterClass("Group", write_group, read_group, resolve_group);
    return true;
}();

void dissolve(tag_t tag, bool full) {
    Group& g = group(tag);
    std::vector<tag_t> members = g.members;
    OM_delete_object(tag);
    if (!full) return;
    for (tag_t m : members)
        if (GROUP_of_tag(m)) dissolve(m, true);
}
}  // namespace

GROUP::Group* GROUP_of_tag(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o || !TRX::OM::IsSubClass(o->GetClassId(), Group::ThisClassId())) return nullptr;
    return static_cast<Group*>(o);
}

tag_t GROUP_create_with_property(int count, const tag_t* members, bool unique) {
    HOST__check_fault("GROUP_create_with_property");
    if (count <= 0 || !members) ERROR_raise("group", __LINE__, ERROR_bad_argument_code, "no members");
    tag_t part = 0;
    std::vector<tag_t> list;
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(members[i]);
        if (!o) TRX::OM::ThrowDeletedTagError(members[i], "RM::Entity");
        if (!RM_is_entity_groupable(members[i]))
            ERROR_raise("group", __LINE__, ERROR_bad_argument_code, "object %u cannot be grouped", members[i]);
        if (part == 0) part = o->OwningPart();
        if (o->OwningPart() != part)
            ERROR_raise("group", __LINE__, ERROR_bad_argument_code, "members of two parts");
        if (std::find(list.begin(), list.end(), members[i]) == list.end()) list.push_back(members[i]);
    }
    Group* g = OM_create<Group>(part);
    g->members = list;
    g->unique = unique;
    return g->Tag();
}

std::vector<tag_t> GROUP_ask_members(tag_t tag) {
    std::vector<tag_t> out;
    for (tag_t m : group(tag).members)
        if (TAG_ask_pointer_of_tag(m)) out.push_back(m);
    return out;
}

int ES_count_group_members(tag_t tag) { return static_cast<int>(GROUP_ask_members(tag).size()); }

bool RM_is_entity_groupable(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return o && o->EntityType() != 0 && o->OwningPart() != tag;
}

std::vector<tag_t> GROUP_ask_all_owning_groups(tag_t object) {
    std::vector<tag_t> out;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return out;
    for (tag_t g : groups_of_part(o->OwningPart()))
        if (GROUP_is_member(g, object)) out.push_back(g);
    return out;
}

tag_t GROUP_ask_group_of_object(tag_t object) {
    std::vector<tag_t> all = GROUP_ask_all_owning_groups(object);
    return all.empty() ? NULL_TAG_HOST : all.front();
}

bool GROUP_is_member(tag_t g, tag_t member) {
    const auto& m = group(g).members;
    return TAG_ask_pointer_of_tag(member) && std::find(m.begin(), m.end(), member) != m.end();
}

void GROUP_add_member_to_group(tag_t tag, tag_t member) {
    HOST__check_fault("GROUP_add_member_to_group");
    Group& g = group(tag);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(member);
    if (!o) TRX::OM::ThrowDeletedTagError(member, "RM::Entity");
    if (o->OwningPart() != g.OwningPart())
        ERROR_raise("group", __LINE__, ERROR_bad_argument_code, "object %u is in another part", member);
    if (contains(member, tag))
        ERROR_raise("group", __LINE__, ERROR_bad_argument_code, "group %u would hold itself", tag);
    if (std::find(g.members.begin(), g.members.end(), member) != g.members.end()) return;
    OM_note_modify(&g);
    g.members.push_back(member);
}

void GROUP_remove_member(tag_t tag, tag_t member) {
    Group& g = group(tag);
    auto it = std::find(g.members.begin(), g.members.end(), member);
    if (it == g.members.end()) return;
    OM_note_modify(&g);
    g.members.erase(std::find(g.members.begin(), g.members.end(), member));
}

void es1503(tag_t* g, tag_t* member) { GROUP_remove_member(*g, *member); }

void es1515(tag_t* member) {
    for (tag_t g : GROUP_ask_all_owning_groups(*member)) GROUP_remove_member(g, *member);
}

void es1506(tag_t* object, tag_t* g, int* state) {
    *state = 0;
    for (tag_t t : GROUP_ask_all_owning_groups(*object))
        if (group(t).unique) {
            *g = t;
            *state = 1;
            return;
        }
}

void es1521(tag_t* g) { dissolve(*g, false); }
void GroupUngroupFull(tag_t g) { dissolve(g, true); }

int GROUP_set_unique_membership(tag_t tag) {
    Group& g = group(tag);
    for (tag_t m : GROUP_ask_members(tag))
        for (tag_t other : GROUP_ask_all_owning_groups(m))
            if (other != tag && group(other).unique) return 1;
    if (!g.unique) {
        OM_note_modify(&g);
        g.unique = true;
    }
    return 0;
}

void GROUP_set_non_unique_membership(tag_t tag) {
    Group& g = group(tag);
    if (!g.unique) return;
    OM_note_modify(&g);
    g.unique = false;
}

bool GROUP_is_unique_membership_group(tag_t tag) { return group(tag).unique; }

void GROUP_log_to_delete(tag_t g) {
    group(g);
    UPDATE_log_entity_to_delete(g);
}
