// Reference sets and component sets: objects of their part, stored in its
// file with their members as persistent ids.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/fltr/fltr.h"
#include "host/part/part_internal.h"
#include "host/part/part_store.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"

using TRX::ComponentSet;
using TRX::ReferenceSet;
using namespace assy;

namespace {

template <class T>
T* object_as(tag_t tag) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    return o && TRX::OM::IsSubClass(o->GetClassId(), T::ThisClassId()) ? static_cast<T*>(o) : nullptr;
}

template <class T>
T* refset_checked(tag_t tag, const char* name) {
    if (!tag || !TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, name);
    T* t = object_as<T>(tag);
    if (!t) TRX::OM::ThrowBadObjectError(tag, name);
    return t;
}

// Members are kept as persistent ids of the same part.
void put_members(const std::vector<tag_t>& members, PART_STORE::Writer& out) {
    out.PutI32(static_cast<int32_t>(members.size()));
    for (tag_t t : members) out.PutRef(t);
}
std::vector<uint64_t> get_members(PART_STORE::Reader& in) {
    int32_t n = in.GetI32();
    if (n < 0) throw std::runtime_error("negative member count");
    std::vector<uint64_t> pids;
    for (int32_t i = 0; i < n; ++i) pids.push_back(in.GetRef());
    return pids;
}
std::vector<tag_t> resolve_members(std::vector<uint64_t>& pids, const PART_STORE::PidMap& map) {
    std::vector<tag_t> out;
    for (uint64_t p : pids)
        if (tag_t t = map.TagOf(p)) out.push_back(t);
    pids.clear();
    return out;
}

void write_ref_set(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& r = static_cast<const ReferenceSet&>(o);
    for (double d : r.origin) out.PutF64(d);
    for (double d : r.matrix) out.PutF64(d);
    out.PutBool(r.auto_add);
    put_members(r.members, out);
}
std::unique_ptr<TRX::OM::Object> read_ref_set(PART_STORE::Reader& in) {
    std::unique_ptr<ReferenceSet> r(new ReferenceSet);
    for (double& d : r->origin) d = in.GetF64();
    for (double& d : r->matrix) d = in.GetF64();
    r->auto_add = in.GetBool();
    r->member_pids = get_members(in);
    return r;
}
void resolve_ref_set(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& r = static_cast<ReferenceSet&>(o);
    r.members = resolve_members(r.member_pids, pids);
}

void write_cset(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const ComponentSet&>(o);
    out.PutBool(c.all_components);
    put_members(c.members, out);
}
std::unique_ptr<TRX::OM::Object> read_cset(PART_STORE::Reader& in) {
    std::unique_ptr<ComponentSet> c(new ComponentSet);
    c->all_components = in.GetBool();
    c->member_pids = get_members(in);
    return c;
}
void resolve_cset(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& c = static_cast<ComponentSet&>(o);
    c.members = resolve_members(c.member_pids, pids);
}

const bool refset_registered = [] {
    PART_STORE::RegisterClass("ReferenceSet", write_ref_set, read_ref_set, resolve_ref_set);
    PART_STORE::RegisterClass("ComponentSet", write_cset, read_cset, resolve_cset);
    return true;
}();

template <class T>
std::vector<T*> objects_of(tag_t part) {
    std::vector<T*> out;
    for (tag_t t : OM_ask_part_objects_of_class(part, T::ThisClassId()))
        if (T* o = object_as<T>(t)) out.push_back(o);
    return out;
}

}  // namespace

// --- Reference sets -------------------------------------------------------------

TRX::ReferenceSet* ASSY__ref_set_of_tag(tag_t tag) { return refset_checked<ReferenceSet>(tag, "TRX::ReferenceSet"); }

tag_t OCC_find_ref_set_by_name(tag_t part, const char* name) {
    checked_part(part);
    if (!name) return 0;
    for (ReferenceSet* r : objects_of<ReferenceSet>(part))
        if (r->Name() == name) return r->Tag();
    return 0;
}

tag_t ES_create_reference_set2(tag_t part, const char* name, const double matrix[9], const double origin[3],
                               bool auto_add) {
    checked_part(part);
    ReferenceSet* r = OM_create<ReferenceSet>(part);
    r->SetName(name ? name : "");
    if (matrix) std::memcpy(r->matrix, matrix, sizeof r->matrix);
    if (origin) std::memcpy(r->origin, origin, sizeof r->origin);
    r->auto_add = auto_add;
    return r->Tag();
}

void ES_add_to_reference_set(tag_t member, tag_t ref_set) {
    ReferenceSet* r = ASSY__ref_set_of_tag(ref_set);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(member);
    if (!o) TRX::OM::ThrowDeletedTagError(member, "TRX::OM::Object");
    if (o->OwningPart() != r->OwningPart() || member == r->OwningPart() || member == ref_set)
        ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "object %u cannot be a member of reference set %u",
                    member, ref_set);
    if (std::find(r->members.begin(), r->members.end(), member) != r->members.end()) return;
    note_modify(r);
    r->members.push_back(member);
}

void ES_delete_from_ref_set(tag_t member, tag_t ref_set) { REFSET_remove_members(ref_set, 1, &member); }

void es6415(tag_t ref_set, const double matrix[9]) {
    ReferenceSet* r = ASSY__ref_set_of_tag(ref_set);
    note_modify(r);
    std::memcpy(r->matrix, matrix, sizeof r->matrix);
}

void es6414(tag_t ref_set, const double origin[3]) {
    ReferenceSet* r = ASSY__ref_set_of_tag(ref_set);
    note_modify(r);
    std::memcpy(r->origin, origin, sizeof r->origin);
}

void ES_ask_ref_set_matrix(tag_t ref_set, double matrix[9]) {
    std::memcpy(matrix, ASSY__ref_set_of_tag(ref_set)->matrix, 9 * sizeof(double));
}
void ES_ask_ref_set_origin(tag_t ref_set, double origin[3]) {
    std::memcpy(origin, ASSY__ref_set_of_tag(ref_set)->origin, 3 * sizeof(double));
}

bool REFSET_auto_add_comps_default_user() { return false; }

void REFSET_add_members(tag_t ref_set, int count, const tag_t* members) {
    ASSY__ref_set_of_tag(ref_set);
    if (count < 0 || (count > 0 && !members))
        ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "bad member list");
    for (int i = 0; i < count; ++i) ES_add_to_reference_set(members[i], ref_set);
}

void REFSET_remove_members(tag_t ref_set, int count, const tag_t* members) {
    ReferenceSet* r = ASSY__ref_set_of_tag(ref_set);
    if (count < 0 || (count > 0 && !members))
        ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "bad member list");
    std::vector<tag_t> kept;
    for (tag_t t : r->members)
        if (std::find(members, members + count, t) == members + count) kept.push_back(t);
    if (kept.size() == r->members.size()) return;
    note_modify(r);
    r->members = kept;
}

int REFSET_ask_members(tag_t ref_set, tag_t** members) {
    ReferenceSet* r = ASSY__ref_set_of_tag(ref_set);
    *members = nullptr;
    if (r->members.empty()) return 0;
    *members = static_cast<tag_t*>(SM_alloc(r->members.size() * sizeof(tag_t)));
    std::copy(r->members.begin(), r->members.end(), *members);
    return static_cast<int>(r->members.size());
}

bool RM_ask_alive_state(tag_t tag) { return tag != 0 && TAG_ask_pointer_of_tag(tag) != nullptr; }

namespace {
std::vector<tag_t> ref_sets_holding(tag_t object) {
    std::vector<tag_t> out;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    for (ReferenceSet* r : objects_of<ReferenceSet>(o->OwningPart()))
        if (std::find(r->members.begin(), r->members.end(), object) != r->members.end()) out.push_back(r->Tag());
    return out;
}
}  // namespace

void ES_ask_ref_sets(tag_t object, int* count, tag_t** ref_sets) {
    std::vector<tag_t> v = ref_sets_holding(object);
    *count = static_cast<int>(v.size());
    *ref_sets = nullptr;
    if (v.empty()) return;
    *ref_sets = static_cast<tag_t*>(SM_alloc(v.size() * sizeof(tag_t)));
    std::copy(v.begin(), v.end(), *ref_sets);
}

int ES_count_ref_set_links(tag_t object) { return static_cast<int>(ref_sets_holding(object).size()); }

std::vector<tag_t> ASSY_get_ref_sets_of_part(tag_t part) {
    checked_part(part);
    std::vector<tag_t> out;
    for (ReferenceSet* r : objects_of<ReferenceSet>(part)) out.push_back(r->Tag());
    return out;
}

bool OCC_ref_set_member(tag_t ref_set, tag_t object) {
    if (ref_set == 0) return !ref_sets_holding(object).empty();
    ReferenceSet* r = ASSY__ref_set_of_tag(ref_set);
    return std::find(r->members.begin(), r->members.end(), object) != r->members.end();
}

int TAG_ask_sub_file_id_of_tag(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return o ? static_cast<int>(o->PersistentId()) : 0;
}

tag_t OCC_ask_ref_set_used(tag_t component) {
    sync();
    tag_t inst = component;
    if (TRX::PartOccurrence* p = part_occ_of(component)) inst = p->instance;
    TRX::Instance* i = instance_of(inst);
    if (!i || is_special_ref_set(i->ref_set)) return 0;
    tag_t child = part_of_file(i->child_file);
    return child ? OCC_find_ref_set_by_name(child, i->ref_set.c_str()) : 0;
}

int ASSY_ask_default_ref_sets(char*** names) {
    const auto& d = state().default_ref_sets;
    *names = nullptr;
    if (d.empty()) return 0;
    *names = static_cast<char**>(SM_alloc(d.size() * sizeof(char*)));
    for (size_t i = 0; i < d.size(); ++i) (*names)[i] = SM_string_copy(d[i].c_str());
    return static_cast<int>(d.size());
}

void ASSY_set_default_ref_sets(int count, const char* const* names) {
    if (count < 0 || (count > 0 && !names))
        ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "bad list of default reference sets");
    std::vector<std::string> v;
    for (int i = 0; i < count; ++i) {
        if (!names[i] || !*names[i] || std::strlen(names[i]) > ZY_MAX_NAME_LEN)
            ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "bad default reference-set name");
        v.push_back(names[i]);
    }
    state().default_ref_sets = v;
}

// --- Component sets ------------------------------------------------------------

void CSET__notify_edit(tag_t set, bool starting) { state().cset_events.emplace_back(set, starting ? 1 : 0); }

tag_t CSET_create_component_set(tag_t part, const std::string& name, bool keep_case) {
    checked_part(part);
    std::string n = keep_case ? name : upper(name);
    if (n.empty() || n.size() > ZY_MAX_NAME_LEN * 4)
        ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "bad component-set name");
    if (CSET_ask_tag_of_name(part, n))
        ERROR_raise("assy", __LINE__, ASSY_ERR_cset_exists, "a component set \"%s\" exists", n.c_str());
    ComponentSet* c = OM_create<ComponentSet>(part);
    c->SetName(n);
    return c->Tag();
}

namespace {
ComponentSet* cset_of(tag_t set) { return refset_checked<ComponentSet>(set, "TRX::ComponentSet"); }

// A component of the set's part: an instance of it, or a part occurrence of
// one of its instances, or a nested component set of the part.
tag_t component_in(const ComponentSet& set, tag_t component) {
    sync();
    tag_t t = component;
    if (TRX::PartOccurrence* p = part_occ_of(component)) t = p->instance;
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    if (!o) TRX::OM::ThrowDeletedTagError(component, "component");
    bool kind = instance_of(t) || object_as<ComponentSet>(t);
    if (!kind || o->OwningPart() != set.OwningPart() || t == set.Tag())
        ERROR_raise("assy", __LINE__, OM_ERR_bad_object, "tag %u is not a component of the set's part", component);
    return t;
}

void collect(tag_t set, bool expanded, std::vector<tag_t>& out, std::vector<tag_t>& path) {
    ComponentSet* c = cset_of(set);
    if (std::find(path.begin(), path.end(), set) != path.end()) return;
    path.push_back(set);
    std::vector<tag_t> members = c->all_components ? instances_of(c->OwningPart()) : c->members;
    for (tag_t m : members) {
        if (!TAG_ask_pointer_of_tag(m)) continue;
        if (object_as<ComponentSet>(m)) {
            if (expanded)
                collect(m, true, out, path);
            else
                out.push_back(m);
        } else if (std::find(out.begin(), out.end(), m) == out.end()) {
            out.push_back(m);
        }
    }
    path.pop_back();
}
}  // namespace

void CSET_add_components_to_set(tag_t set, int count, const tag_t* components, bool) {
    ComponentSet* c = cset_of(set);
    for (int i = 0; i < count; ++i) {
        tag_t t = component_in(*c, components[i]);
        if (std::find(c->members.begin(), c->members.end(), t) != c->members.end()) continue;
        note_modify(c);
        c->members.push_back(t);
    }
}

void CSET_remove_component_from_set(tag_t set, tag_t component) {
    ComponentSet* c = cset_of(set);
    tag_t t = component_in(*c, component);
    auto it = std::find(c->members.begin(), c->members.end(), t);
    if (it == c->members.end()) return;
    note_modify(c);
    c->members.erase(std::find(c->members.begin(), c->members.end(), t));
}

bool CSET_is_member_of_set(tag_t set, tag_t component) {
    ComponentSet* c = cset_of(set);
    tag_t t = component_in(*c, component);
    std::vector<tag_t> all, path;
    collect(set, true, all, path);
    return std::find(all.begin(), all.end(), t) != all.end();
}

tag_t CSET_establish_all_comps_set(tag_t part) {
    checked_part(part);
    for (ComponentSet* c : objects_of<ComponentSet>(part))
        if (c->all_components) return c->Tag();
    ComponentSet* c = OM_create<ComponentSet>(part);
    c->SetName("AllComponents");
    c->all_components = true;
    return c->Tag();
}

std::vector<tag_t> CSET_members(tag_t set, bool expanded) {
    std::vector<tag_t> out, path;
    collect(set, expanded, out, path);
    return out;
}

std::vector<tag_t> CSET_member_components(tag_t set, bool expanded) {
    std::vector<tag_t> members = CSET_members(set, expanded);
    tag_t root = OCC_ask_loaded_root_of_occ_part(cset_of(set)->OwningPart());
    for (tag_t& m : members)
        if (root && instance_of(m))
            if (tag_t occ = OCC_ask_part_occ_of_instance(root, m)) m = occ;
    return members;
}

tag_t CSET_ask_tag_of_name(tag_t part, const std::string& name) {
    checked_part(part);
    for (ComponentSet* c : objects_of<ComponentSet>(part))
        if (c->Name() == name) return c->Tag();
    return 0;
}

void CSET_update_cset(tag_t set) {
    ComponentSet* c = cset_of(set);
    std::vector<tag_t> kept;
    for (tag_t t : c->members)
        if (TAG_ask_pointer_of_tag(t)) kept.push_back(t);
    if (kept.size() == c->members.size()) return;
    note_modify(c);
    c->members = kept;
}

void OCC_update_structure(tag_t part) {
    checked_part(part);
    sync();
}

void OCC_set_reference_set_by_cset(tag_t set, const char* name) {
    std::vector<tag_t> comps = CSET_members(set, true);
    ASSY_change_refset_interface(static_cast<int>(comps.size()), comps.data(), name ? name : "");
}

std::string OCC_ask_last_load_filter(tag_t part) {
    checked_part(part);
    auto it = state().last_filter.find(part);
    return it == state().last_filter.end() ? std::string() : it->second;
}

// A filter of the part by its name (the filter service's), 0 when none.
tag_t FLTR_ask_tag(tag_t part, const std::string& name) {
    checked_part(part);
    return FLTR_find_by_name(part, name);
}
