// Component arrays: one member instance per placement of an instance set
// (member transform = placement x component transform), or a master
// component with its parameter and three pairs of tags.  An instance set
// is a feature instance set of the part (its placements: the motions of
// its first master's instances, the leading member first) or an older
// stored set of placements (TRX::InstanceSet, type 202).
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/feat/iset.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"

using TRX::ComponentArray;
using TRX::InstanceSet;
using TRX::InstanceSetArray;
using TRX::MasterComponentArray;

namespace {

ComponentArray* array_of(tag_t tag) { return OM_cast<ComponentArray>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr); }

ComponentArray* checked_array(tag_t tag) {
    ComponentArray* a = array_of(tag);
    if (!a) ERROR_raise("assy", __LINE__, ASSY_ERR_not_array, "tag %u is not a component array", tag);
    return a;
}
template <class T>
T* checked_kind(tag_t tag) {
    T* a = OM_cast<T>(checked_array(tag));
    if (!a) ERROR_raise("assy", __LINE__, ASSY_ERR_wrong_array_kind, "array %u is not of the kind asked for", tag);
    return a;
}

// The component must be an instance; the array goes into its part.
TRX::Instance* arrays_checked_component(tag_t component) {
    if (!component) ERROR_raise("assy", __LINE__, ASSY_ERR_null_argument, "no component");
    TRX::Instance* in = assy::instance_of(component);
    if (!in) ERROR_raise("assy", __LINE__, ASSY_ERR_not_instance, "tag %u is not a component instance", component);
    return in;
}

// A feature instance set, or null.
const FEAT_record* arrays_feature_iset(tag_t tag) {
    const FEAT_record* f = tag ? CM_ask_object_of_eid(tag) : nullptr;
    return f && ISET_is_an_iset_frec(*f) ? f : nullptr;
}

// An instance set of either form: the object.
TRX::OM::Object* checked_iset(tag_t tag) {
    if (!tag) ERROR_raise("assy", __LINE__, ASSY_ERR_null_argument, "no instance set");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!OM_cast<InstanceSet>(o) && !arrays_feature_iset(tag))
        ERROR_raise("assy", __LINE__, ASSY_ERR_not_instance_set, "tag %u is not an instance set", tag);
    return o;
}

// The placements of a set (rows, the translation in the last column): a
// feature set's from the composite motions of its initial master's
// instances as they are now, the leading member first.
std::vector<std::vector<double>> arrays_placements(tag_t tag) {
    if (const auto* s = OM_cast<InstanceSet>(TAG_ask_pointer_of_tag(tag))) return s->placements;
    std::vector<std::vector<double>> out;
    const FEAT_record* set = arrays_feature_iset(tag);
    const FEAT_iset_data* d = set ? ISET_ask_iset_data(*set) : nullptr;
    if (!d) return out;
    const FEAT_record* master = get_initial_master(*set);
    std::vector<tag_t> members;
    if (d->leading) members.push_back(d->leading);
    for (tag_t t : ISET_ask_instance_list(*set)) members.push_back(t);
    for (tag_t t : members) {
        const FEAT_record* inst = CM_ask_object_of_eid(t);
        if (!inst || !ISET_is_an_instance_frec(*inst) || (master && ui_get_master_feature(*inst) != master)) continue;
        double m[16];
        get_composite_motion(*inst, m);
        out.emplace_back(m, m + 16);
    }
    return out;
}

void delete_members(ComponentArray* a) {
    for (tag_t m : a->members)
        if (assy::instance_of(m)) OM_delete_object(m);
    a->members.clear();
}

// One member per placement: a copy of the component placed at
// placement x component transform.
void make_members(InstanceSetArray* a) {
    TRX::Instance* comp = assy::instance_of(a->component);
    if (!comp || !TAG_ask_pointer_of_tag(a->instance_set)) return;
    int n = 0;
    for (const auto& p : arrays_placements(a->instance_set)) {
        if (p.size() != 16) continue;
        auto* m = new TRX::Instance;
        m->child_file = comp->child_file;
        m->child_uid = comp->child_uid;
        m->ref_set = comp->ref_set;
        m->layer = comp->layer;
        m->ngc = comp->ngc;
        assy::multiply(p.data(), comp->transform, m->transform);
        m->SetName(comp->Name().empty() ? "" : comp->Name() + "_" + std::to_string(++n));
        OM_add_object(std::unique_ptr<TRX::OM::Object>(m), a->OwningPart());
        if (a->suppressed) {
            assy::InstanceState st;
            st.suppressed = true;
            assy::set_instance_state(m, st);
        }
        a->members.push_back(m->Tag());
    }
}

void set_name(ComponentArray* a, const char* name) { a->SetName(name ? name : ""); }

// --- Storage ---------------------------------------------------------------------

void write_array(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& a = static_cast<const ComponentArray&>(o);
    out.PutI32(1);
    out.PutRef(a.component);
    out.PutBool(a.suppressed);
    out.PutI32(static_cast<int32_t>(a.members.size()));
    for (tag_t m : a.members) out.PutRef(m);
    if (auto* mc = OM_cast<MasterComponentArray>(&o)) {
        out.PutI32(mc->parameter);
        out.PutRef(mc->fallback);
        for (auto& pair : mc->pairs)
            for (tag_t t : pair) out.PutRef(t);
    } else if (auto* is = OM_cast<InstanceSetArray>(&o)) {
        out.PutRef(is->instance_set);
        out.PutBool(is->constrained);
    }
}
void read_common(ComponentArray& a, PART_STORE::Reader& in) {
    in.GetI32();
    a.component_pid = in.GetRef();
    a.suppressed = in.GetBool();
    int n = in.GetI32();
    if (n < 0) throw std::runtime_error("negative count");
    for (int i = 0; i < n; ++i) a.member_pids.push_back(in.GetRef());
}
template <class T>
std::unique_ptr<TRX::OM::Object> read_plain(PART_STORE::Reader& in) {
    std::unique_ptr<T> a(new T);
    read_common(*a, in);
    return a;
}
std::unique_ptr<TRX::OM::Object> read_mc(PART_STORE::Reader& in) {
    std::unique_ptr<MasterComponentArray> a(new MasterComponentArray);
    read_common(*a, in);
    a->parameter = in.GetI32();
    a->fallback_pid = in.GetRef();
    for (auto& pair : a->pair_pids)
        for (uint64_t& p : pair) p = in.GetRef();
    return a;
}
std::unique_ptr<TRX::OM::Object> read_iset_array(PART_STORE::Reader& in) {
    std::unique_ptr<InstanceSetArray> a(new InstanceSetArray);
    read_common(*a, in);
    a->instance_set_pid = in.GetRef();
    a->constrained = in.GetBool();
    return a;
}
void resolve_array(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& a = static_cast<ComponentArray&>(o);
    a.component = pids.TagOf(a.component_pid);
    a.members.clear();
    for (uint64_t p : a.member_pids)
        if (tag_t t = pids.TagOf(p)) a.members.push_back(t);
    a.member_pids.clear();
    if (auto* mc = OM_cast<MasterComponentArray>(&o)) {
        mc->fallback = pids.TagOf(mc->fallback_pid);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j) mc->pairs[i][j] = pids.TagOf(mc->pair_pids[i][j]);
    } else if (auto* is = OM_cast<InstanceSetArray>(&o)) {
        is->instance_set = pids.TagOf(is->instance_set_pid);
    }
}
void write_iset(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const InstanceSet&>(o);
    out.PutI32(static_cast<int32_t>(s.placements.size()));
    for (const auto& p : s.placements)
        for (double d : p) out.PutF64(d);
}
std::unique_ptr<TRX::OM::Object> read_iset(PART_STORE::Reader& in) {
    std::unique_ptr<InstanceSet> s(new InstanceSet);
    int n = in.GetI32();
    if (n < 0) throw std::runtime_error("negative count");
    for (int i = 0; i < n; ++i) {
        std::vector<double> p(16);
        for (double& d : p) d = in.GetF64();
        s->placements.push_back(p);
    }
    return s;
}
const bool arrays_registered = [] {
    PART_STORE::RegisterClass("ComponentArray", write_array, read_plain<ComponentArray>, resolve_array);
    PART_STORE::RegisterClass("InstanceArray", write_array, read_plain<TRX::InstanceArray>, resolve_array);
    PART_STORE::RegisterClass("MasterComponentArray", write_array, read_mc, resolve_array);
    PART_STORE::RegisterClass("InstanceSetArray", write_array, read_iset_array, resolve_array);
    PART_STORE::RegisterClass("InstanceSet", write_iset, read_iset);
    return true;
}();

}  // namespace

TRX::OM::ClassId ASSY_struct_class_id(ASSY_struct_class c) {
    switch (c) {
        case ASSY_struct_class::array: return ComponentArray::ThisClassId();
        case ASSY_struct_class::instance_array: return TRX::InstanceArray::ThisClassId();
        case ASSY_struct_class::mc_array: return MasterComponentArray::ThisClassId();
        case ASSY_struct_class::iset_array: return InstanceSetArray::ThisClassId();
        case ASSY_struct_class::instance_set: return InstanceSet::ThisClassId();
        case ASSY_struct_class::arrangement: return TRX::Arrangement::ThisClassId();
        case ASSY_struct_class::explosion: return TRX::Explosion::ThisClassId();
        case ASSY_struct_class::shadow_occurrence: return TRX::ShadowOccurrence::ThisClassId();
    }
    return 0;
}

bool ASSY_struct_is_a(tag_t tag, ASSY_struct_class c) {
    assy::sync();
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    return o && TRX::OM::IsSubClass(o->GetClassId(), ASSY_struct_class_id(c));
}

int ASSY_create_mc_array(int parameter, tag_t component, const tag_t a[2], const tag_t c[2], const tag_t b[2],
                         const char* name, tag_t* array) {
    TRX::Instance* comp = arrays_checked_component(component);
    auto* arr = OM_create<MasterComponentArray>(comp->OwningPart());
    arr->parameter = parameter;
    arr->component = component;
    const tag_t* pairs[3] = {a, c, b};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) arr->pairs[i][j] = pairs[i][j];
    set_name(arr, name);
    arr->members.push_back(component);
    *array = arr->Tag();
    return 0;
}

int ASSY_edit_mc_array(tag_t array, tag_t component, const tag_t a[2], const tag_t c[2], const tag_t b[2],
                       const char* name) {
    auto* arr = checked_kind<MasterComponentArray>(array);
    TRX::Instance* comp = arrays_checked_component(component);
    if (comp->OwningPart() != arr->OwningPart())
        ERROR_raise("assy", __LINE__, ASSY_ERR_not_instance, "the component is not in the array's part");
    OM_note_modify(arr);
    arr->component = component;
    arr->members.assign(1, component);
    const tag_t* pairs[3] = {a, c, b};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) arr->pairs[i][j] = pairs[i][j];
    set_name(arr, name);
    return 0;
}

int ASSY_ask_mc_array_data(tag_t array, int* parameter, tag_t* component, tag_t* fallback, tag_t a[2], tag_t c[2],
                           tag_t b[2], char** name) {
    auto* arr = checked_kind<MasterComponentArray>(array);
    *parameter = arr->parameter;
    *component = TAG_ask_pointer_of_tag(arr->component) ? arr->component : 0;
    *fallback = arr->fallback;
    tag_t* pairs[3] = {a, c, b};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) pairs[i][j] = arr->pairs[i][j];
    *name = SM_string_copy(arr->Name().c_str());
    return 0;
}

int ASSY_create_iset_array(tag_t component, tag_t instance_set, bool constrained, const char* name, tag_t* array,
                           ASSY_mating_scratch_s* scratch) {
    TRX::Instance* comp = arrays_checked_component(component);
    TRX::OM::Object* set = checked_iset(instance_set);
    if (set->OwningPart() != comp->OwningPart())
        ERROR_raise("assy", __LINE__, ASSY_ERR_not_instance_set, "the instance set is not in the component's part");
    auto* arr = OM_create<InstanceSetArray>(comp->OwningPart());
    arr->component = component;
    arr->instance_set = instance_set;
    arr->constrained = constrained;
    set_name(arr, name);
    make_members(arr);
    if (scratch) scratch->count = constrained ? static_cast<int>(arr->members.size()) : 0;
    *array = arr->Tag();
    return 0;
}

int ASSY_edit_iset_array(tag_t array, tag_t component, const char* name) {
    auto* arr = checked_kind<InstanceSetArray>(array);
    TRX::Instance* comp = arrays_checked_component(component);
    if (comp->OwningPart() != arr->OwningPart())
        ERROR_raise("assy", __LINE__, ASSY_ERR_not_instance, "the component is not in the array's part");
    OM_note_modify(arr);
    delete_members(arr);
    arr->component = component;
    set_name(arr, name);
    make_members(arr);
    return 0;
}

int ASSY_ask_iset_array_data(tag_t array, tag_t* component, tag_t* instance_set, int* int_data, char** name) {
    auto* arr = checked_kind<InstanceSetArray>(array);
    *component = TAG_ask_pointer_of_tag(arr->component) ? arr->component : 0;
    *instance_set = TAG_ask_pointer_of_tag(arr->instance_set) ? arr->instance_set : 0;
    *int_data = arr->constrained ? 1 : 0;
    *name = SM_string_copy(arr->Name().c_str());
    return 0;
}

tag_t* ASSY_ask_array_instances(tag_t array, bool, int* count) {
    ComponentArray* arr = checked_array(array);
    std::vector<tag_t> live;
    for (tag_t m : arr->members)
        if (assy::instance_of(m)) live.push_back(m);
    *count = static_cast<int>(live.size());
    return assy::host_tags(live);
}

tag_t* ASSY_ask_arrays_of(tag_t tag, bool, int* count) {
    std::vector<tag_t> out;
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "TRX::OM::Object");
    bool is_part = ASSY_is_a(tag, ASSY_class::part);
    if (!is_part && !assy::instance_of(tag)) TRX::OM::ThrowBadObjectError(tag, "TRX::Instance");
    tag_t part = is_part ? tag : o->OwningPart();
    for (tag_t t : OM_ask_part_objects(part)) {
        ComponentArray* a = array_of(t);
        if (!a) continue;
        bool holds = is_part || a->component == tag;
        for (tag_t m : a->members) holds = holds || m == tag;
        if (holds) out.push_back(t);
    }
    *count = static_cast<int>(out.size());
    return assy::host_tags(out);
}

void ASSY_delete_array(tag_t array, bool delete_members_too, bool) {
    ComponentArray* arr = checked_array(array);
    if (delete_members_too) {
        for (tag_t m : arr->members)
            if (m != arr->component && assy::instance_of(m)) OM_delete_object(m);
    }
    OM_delete_object(array);
}

int ASSY_suppress_array(tag_t array, bool on) {
    ComponentArray* arr = checked_array(array);
    OM_note_modify(arr);
    arr->suppressed = on;
    std::vector<tag_t> members;
    for (tag_t m : arr->members)
        if (assy::instance_of(m)) members.push_back(m);
    std::vector<int> answers(members.size());
    int failures = 0;
    return on ? ASSY_suppress_component(static_cast<int>(members.size()), members.data(), answers.data(), &failures)
              : ASSY_unsuppress_component(static_cast<int>(members.size()), members.data(), answers.data(),
                                          &failures);
}

int ASSY_check_array_status(tag_t array, bool) {
    ComponentArray* arr = checked_array(array);
    if (!assy::instance_of(arr->component)) return ASSY_ERR_array_out_of_date;
    for (tag_t m : arr->members)
        if (!assy::instance_of(m)) return ASSY_ERR_array_out_of_date;
    if (auto* is = OM_cast<InstanceSetArray>(arr)) {
        // Out of date when the set is gone, or a member no longer stands
        // where its placement puts the component.
        if (!TAG_ask_pointer_of_tag(is->instance_set)) return ASSY_ERR_array_out_of_date;
        const std::vector<std::vector<double>> places = arrays_placements(is->instance_set);
        if (places.size() != is->members.size()) return ASSY_ERR_array_out_of_date;
        const TRX::Instance* comp = assy::instance_of(arr->component);
        for (size_t i = 0; i < places.size(); ++i) {
            const TRX::Instance* m = assy::instance_of(is->members[i]);
            double want[16];
            if (places[i].size() != 16) return ASSY_ERR_array_out_of_date;
            assy::multiply(places[i].data(), comp->transform, want);
            for (int k = 0; k < 16; ++k)
                if (std::fabs(want[k] - m->transform[k]) > 1e-9) return ASSY_ERR_array_out_of_date;
        }
    }
    return 0;
}

// --- Testing surface ---------------------------------------------------------------

uint32_t HOST_TEST_create_instance_set(uint32_t part, const std::vector<std::vector<double>>& placements) {
    if (!ASSY_is_a(part, ASSY_class::part)) return 0;
    auto* s = OM_create<InstanceSet>(part);
    s->placements = placements;
    return s->Tag();
}
uint32_t HOST_TEST_create_plain_array(uint32_t part, int instance_array) {
    if (!ASSY_is_a(part, ASSY_class::part)) return 0;
    ComponentArray* a = instance_array ? static_cast<ComponentArray*>(OM_create<TRX::InstanceArray>(part))
                                       : OM_create<ComponentArray>(part);
    return a->Tag();
}
