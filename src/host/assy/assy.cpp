// The assembly service: instances, the occurrence tree, the work occurrence,
// legacy components, loading components and their storage in part files.
#include "host/assy/assy.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/occ/ngc.h"
#include "host/om/tag_events.h"
#include "host/part/part.h"
#include "host/part/part_index.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/testing.h"

using TRX::EntityOccurrence;
using TRX::PartOccurrence;

namespace assy {

State& state() {
    static auto& s = *new State;
    return s;
}

void identity(double m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void multiply(const double a[16], const double b[16], double r[16]) {
    double t[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[i * 4 + k] * b[k * 4 + j];
            t[i * 4 + j] = s;
        }
    std::memcpy(r, t, sizeof t);
}

void rigid_inverse(const double m[16], double r[16]) {
    double t[16];
    identity(t);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i * 4 + j] = m[j * 4 + i];
    for (int i = 0; i < 3; ++i) t[i * 4 + 3] = -(t[i * 4] * m[3] + t[i * 4 + 1] * m[7] + t[i * 4 + 2] * m[11]);
    std::memcpy(r, t, sizeof t);
}

bool is_rigid(const double m[16]) { return MTX4_is_rigid(m); }

bool placement(const double origin[3], const double csys[6], double t[16]) {
    double x[3] = {csys[0], csys[1], csys[2]}, y[3] = {csys[3], csys[4], csys[5]};
    double nx = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    double ny = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    if (!(nx > 1e-10) || !(ny > 1e-10)) return false;
    for (int i = 0; i < 3; ++i) {
        x[i] /= nx;
        y[i] /= ny;
    }
    double d = x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
    for (int i = 0; i < 3; ++i) y[i] -= d * x[i];
    ny = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    if (!(ny > 1e-10)) return false;
    for (int i = 0; i < 3; ++i) y[i] /= ny;
    double z[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    identity(t);
    for (int r = 0; r < 3; ++r) {
        t[r * 4 + 0] = x[r];
        t[r * 4 + 1] = y[r];
        t[r * 4 + 2] = z[r];
        t[r * 4 + 3] = origin[r];
    }
    return true;
}

std::string upper(const std::string& s) {
    std::string u = s;
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

bool is_special_ref_set(const std::string& name) {
    std::string u = upper(name);
    return u.empty() || u == "NONE" || u == "EMPTY" || u == "UNKNOWN";
}

TRX::Instance* instance_of(tag_t tag) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    return o && TRX::OM::IsSubClass(o->GetClassId(), TRX::Instance::ThisClassId()) ? static_cast<TRX::Instance*>(o) : nullptr;
}
PartOccurrence* part_occ_of(tag_t tag) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    return o && TRX::OM::IsSubClass(o->GetClassId(), PartOccurrence::ThisClassId()) ? static_cast<PartOccurrence*>(o)
                                                                                     : nullptr;
}
EntityOccurrence* entity_occ_of(tag_t tag) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    return o && TRX::OM::IsSubClass(o->GetClassId(), EntityOccurrence::ThisClassId())
               ? static_cast<EntityOccurrence*>(o)
               : nullptr;
}

TRX::Instance* checked_instance(tag_t tag) {
    if (!TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, "TRX::Instance");
    TRX::Instance* i = instance_of(tag);
    if (!i) TRX::OM::ThrowBadObjectError(tag, "TRX::Instance");
    return i;
}
PartOccurrence* checked_part_occ(tag_t tag) {
    sync();
    if (!TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, "TRX::PartOccurrence");
    PartOccurrence* p = part_occ_of(tag);
    if (!p) TRX::OM::ThrowBadObjectError(tag, "TRX::PartOccurrence");
    return p;
}
TRX::Part* checked_part(tag_t tag) {
    if (tag && !TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, "TRX::Part");
    return PART__part_of_tag(tag);
}

// The loaded part of a file, through the part layer's index by name.
tag_t part_of_file(const std::string& file) { return PART__loaded_part_named(loaded_file(file)); }

std::string loaded_file(const std::string& saved) {
    auto it = state().found_as.find(saved);
    if (it == state().found_as.end() || PART__loaded_part_named(saved)) return saved;
    return it->second;
}

namespace {

// Whether an object is of a class the occurrence trees are built from.
bool assy_tree_class(const TRX::OM::Object& o) {
    return TRX::OM::IsSubClass(o.GetClassId(), TRX::Instance::ThisClassId()) ||
           TRX::OM::IsSubClass(o.GetClassId(), TRX::Arrangement::ThisClassId()) ||
           TRX::OM::IsSubClass(o.GetClassId(), TRX::Part::ThisClassId());
}

// Counts the changes of those objects by part.  An object deleted (or its
// creation undone) no longer says its class, so any deletion counts.
void assy_observe(TAG_event_t event, tag_t tag, tag_t part) {
    if (event != TAG_event_deleted) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
        if (o && !assy_tree_class(*o)) return;
    }
    State& s = state();
    ++s.part_changes[part];
    ++s.changes;
}
// A part read from its file raises nothing for its objects: what was found
// of it while it was being read is found again.
void assy_part_entered(tag_t part, bool) {
    State& s = state();
    ++s.part_changes[part];
    ++s.changes;
}
const bool assy_observing =
    (TAG__add_observer(assy_observe, {TAG_every_event,
                                      {TRX::Instance::ThisClassId(), TRX::Arrangement::ThisClassId(),
                                       TRX::Part::ThisClassId()}}),
     PART_register_populate_fn(assy_part_entered), true);

uint64_t assy_part_changes(tag_t part) {
    auto it = state().part_changes.find(part);
    return it == state().part_changes.end() ? 0 : it->second;
}

}  // namespace

const std::vector<tag_t>& part_members(std::unordered_map<tag_t, PartMembers>& cache, tag_t part,
                                       TRX::OM::ClassId cls) {
    static const std::vector<tag_t> none;
    TRX::OM::Object* o = part ? TAG_ask_pointer_of_tag(part) : nullptr;
    if (!o || !TRX::OM::IsSubClass(o->GetClassId(), TRX::Part::ThisClassId())) {
        cache.erase(part);
        return none;
    }
    const uint64_t now = assy_part_changes(part);
    auto it = cache.find(part);
    if (it != cache.end() && it->second.changes == now) return it->second.tags;
    PartMembers& m = cache[part];
    m.changes = now;
    m.tags = OM_ask_part_objects_of_class(part, cls);
    return m.tags;
}

const std::vector<tag_t>& instances_of(tag_t part) {
    return part_members(state().instances, part, TRX::Instance::ThisClassId());
}

std::vector<tag_t> occs_of_instance(tag_t instance) {
    std::vector<tag_t> out;
    for (const auto& kv : state().trees) {
        auto it = kv.second.occs_of_instance.find(instance);
        if (it != kv.second.occs_of_instance.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
    return out;
}

namespace {

// Builds the subtree of one part occurrence; reuses the tag its path had.
tag_t build(tag_t root_part, tag_t parent, tag_t inst, const double* inst_t, const std::string& file,
            const double parent_t[16], bool visible, bool parent_suppressed,
            std::map<std::pair<tag_t, tag_t>, tag_t>& old_keys, std::vector<std::string>& path, Tree& tree) {
    std::pair<tag_t, tag_t> key(parent, inst ? inst : root_part);
    tag_t tag = 0;
    auto old = old_keys.find(key);
    if (old != old_keys.end() && part_occ_of(old->second)) {
        tag = old->second;
        old_keys.erase(old);
    } else {
        tag = OM_add_transient_object(std::unique_ptr<TRX::OM::Object>(new PartOccurrence), root_part);
    }
    tree.occ_keys[key] = tag;
    PartOccurrence* occ = part_occ_of(tag);
    occ->parent = parent;
    occ->instance = inst;
    occ->file = file;
    occ->children.clear();
    TRX::Instance* in = instance_of(inst);
    occ->parent_suppressed = parent_suppressed;
    occ->suppressed = in && instance_suppressed(*in);
    if (in && instance_state(*in).supp_exp) tree.follows_expressions = true;
    if (in) {
        multiply(parent_t, inst_t ? inst_t : in->transform, occ->transform);
        visible = visible && upper(in->ref_set) != "EMPTY";
        occ->SetName(in->Name());
    } else {
        std::memcpy(occ->transform, parent_t, sizeof occ->transform);
    }
    occ->visible = visible;
    tree.order.push_back(tag);
    tree.by_file[file].push_back(tag);
    if (inst) tree.occs_of_instance[inst].push_back(tag);
    tag_t part = PART__loaded_part_named(file);
    if (!part || std::find(path.begin(), path.end(), file) != path.end()) return tag;
    tree.parts_read.emplace_back(part, assy_part_changes(part));
    path.push_back(file);
    double t[16];
    std::memcpy(t, occ->transform, sizeof t);
    std::vector<tag_t> kids;
    tag_t arrangement = arrangement_for(part, inst);
    bool below_suppressed = parent_suppressed || part_occ_of(tag)->suppressed;
    for (tag_t child : instances_of(part)) {
        TRX::Instance* ci = instance_of(child);
        std::string child_file = loaded_file(ci->child_file);
        tree.files_read.push_back({ci->child_file, child_file, PART__loaded_part_named(child_file)});
        kids.push_back(build(root_part, tag, child, position_in(arrangement, child), child_file, t, visible,
                             below_suppressed, old_keys, path, tree));
    }
    path.pop_back();
    part_occ_of(tag)->children = kids;
    return tag;
}

// Builds the tree of a root part again; the occurrences of its paths keep
// their tags, those of paths gone are deleted.
void rebuild_tree(tag_t root) {
    State& s = state();
    std::map<std::pair<tag_t, tag_t>, tag_t> old_keys;
    if (auto it = s.trees.find(root); it != s.trees.end()) old_keys.swap(it->second.occ_keys);
    TRX::Part* p = static_cast<TRX::Part*>(TAG_ask_pointer_of_tag(root));
    Tree tree;
    std::vector<std::string> path;
    double t[16];
    identity(t);
    tree.parts_read.emplace_back(root, assy_part_changes(root));
    tree.root = build(root, 0, 0, nullptr, p->file_name, t, true, false, old_keys, path, tree);
    s.trees[root] = std::move(tree);
    for (auto& kv : old_keys) OM_delete_transient_object(kv.second);
}

// Whether what a tree was built from changed: a part it read, the part
// loaded for a child file, or an expression that may suppress a component.
bool tree_is_stale(const Tree& tree) {
    if (tree.follows_expressions) return true;
    for (const auto& [part, changes] : tree.parts_read) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
        if (!o || !TRX::OM::IsSubClass(o->GetClassId(), TRX::Part::ThisClassId()) ||
            assy_part_changes(part) != changes)
            return true;
    }
    for (const Tree::FileRead& f : tree.files_read) {
        const std::string loaded = loaded_file(f.saved);
        if (loaded != f.loaded || PART__loaded_part_named(loaded) != f.part) return true;
    }
    return false;
}

}  // namespace

void sync() {
    State& s = state();
    uint64_t now = OM_ask_change_count();
    if (s.built && now == s.epoch) return;
    s.built = true;
    s.epoch = now;
    // Each tree is built again only when what it was built from changed; a
    // tree whose root went, or has no components now, goes with its
    // occurrences.  While no part, instance or arrangement changed and no
    // part came or went, only trees that follow expressions are looked at.
    const bool quiet = s.checked_changes == s.changes && s.checked_loaded == PART__ask_loaded_parts_serial();
    s.checked_changes = s.changes;
    s.checked_loaded = PART__ask_loaded_parts_serial();
    std::vector<tag_t> roots;
    for (auto& kv : s.trees)
        if (!quiet || kv.second.follows_expressions) roots.push_back(kv.first);
    for (tag_t r : roots) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(r);
        if (!o || !TRX::OM::IsSubClass(o->GetClassId(), TRX::Part::ThisClassId()) || instances_of(r).empty()) {
            for (auto& kv : s.trees[r].occ_keys) OM_delete_transient_object(kv.second);
            s.trees.erase(r);
            continue;
        }
        if (tree_is_stale(s.trees[r])) rebuild_tree(r);
    }
    // Entity occurrences whose part occurrence or prototype went.
    for (auto it = s.entity_occs.begin(); it != s.entity_occs.end();) {
        EntityOccurrence* e = entity_occ_of(it->second);
        PartOccurrence* po = part_occ_of(it->first.first);
        TRX::OM::Object* proto = TAG_ask_pointer_of_tag(it->first.second);
        bool keep = e && po && proto && part_of_file(po->file) == proto->OwningPart();
        if (!keep) {
            OM_delete_transient_object(it->second);
            it = s.entity_occs.erase(it);
        } else {
            ++it;
        }
    }
}

const Tree* tree_of(tag_t part) {
    sync();
    State& s = state();
    auto it = s.trees.find(part);
    if (it != s.trees.end()) return &it->second;
    if (instances_of(part).empty()) return nullptr;
    rebuild_tree(part);
    return &s.trees[part];
}

tag_t entity_occurrence(tag_t part_occ, tag_t object) {
    State& s = state();
    auto key = std::make_pair(part_occ, object);
    auto it = s.entity_occs.find(key);
    if (it != s.entity_occs.end() && entity_occ_of(it->second)) return it->second;
    PartOccurrence* po = part_occ_of(part_occ);
    auto* e = new EntityOccurrence;
    e->part_occ = part_occ;
    e->prototype = object;
    tag_t t = OM_add_transient_object(std::unique_ptr<TRX::OM::Object>(e), po->OwningPart());
    s.entity_occs[key] = t;
    return t;
}

void note_modify(TRX::OM::Object* o) { OM_note_modify(o); }

}  // namespace assy

using namespace assy;

TRX::OM::ClassId ASSY_class_id(ASSY_class c) {
    switch (c) {
        case ASSY_class::part: return TRX::Part::ThisClassId();
        case ASSY_class::instance: return TRX::Instance::ThisClassId();
        case ASSY_class::part_occurrence: return PartOccurrence::ThisClassId();
        case ASSY_class::reference_set: return TRX::ReferenceSet::ThisClassId();
        case ASSY_class::component_set: return TRX::ComponentSet::ThisClassId();
    }
    return 0;
}

bool ASSY_is_a(tag_t tag, ASSY_class c) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    return o && TRX::OM::IsSubClass(o->GetClassId(), ASSY_class_id(c));
}

int TRX::EntityOccurrence::EntityType() const { return RM_ask_entity_type(prototype); }
int TRX::EntityOccurrence::EntitySubtype() const {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(prototype);
    return o ? o->EntitySubtype() : 0;
}

// --- Storage of instances -------------------------------------------------

namespace {

void write_instance(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& i = static_cast<const TRX::Instance&>(o);
    out.PutString(i.child_file);
    for (double d : i.transform) out.PutF64(d);
    out.PutString(i.ref_set);
    out.PutI32(i.layer);
    out.PutBool(i.ngc);
    out.PutString(i.child_uid);
}

std::unique_ptr<TRX::OM::Object> read_instance(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::Instance> i(new TRX::Instance);
    i->child_file = in.GetString();
    for (double& d : i->transform) d = in.GetF64();
    i->ref_set = in.GetString();
    i->layer = in.GetI32();
    i->ngc = in.GetBool();
    i->child_uid = in.GetString();
    if (i->child_file.empty()) throw std::runtime_error("instance without a child");
    return i;
}

const bool assy_registered = [] {
    PART_STORE::RegisterClass("Instance", write_instance, read_instance);
    return true;
}();

bool file_exists(const std::string& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0;
}

bool listed(const ZY_PART_load_status_s* status, const std::string& file, int code) {
    for (int i = 0; i < status->n_parts; ++i)
        if (status->statuses[i] == code && file == status->file_names[i]) return true;
    return false;
}

// Loads the child of one instance if it is not loaded; 0 or its code.
int load_child(const TRX::Instance& inst, ZY_PART_load_status_s* status) {
    if (PART_ask_part_of_filename(inst.child_file.c_str())) return 0;
    std::string found = find_child_file(inst.child_file, inst.OwningPart());
    if (found != inst.child_file) {
        state().found_as[inst.child_file] = found;
        if (PART_ask_part_of_filename(found.c_str())) return 0;
        tag_t t = 0;
        int rc = PART__load_component_file(found.c_str(), &t, status);
        return rc < 0 ? 1020000 - rc : rc;
    }
    if (!file_exists(inst.child_file)) {
        if (status && !listed(status, inst.child_file, PART_ERR_component_file_missing))
            PART__append_load_status(status, inst.child_file.c_str(), PART_ERR_component_file_missing);
        return PART_ERR_component_file_missing;
    }
    tag_t t = 0;
    int rc = PART__load_component_file(inst.child_file.c_str(), &t, status);
    return rc < 0 ? 1020000 - rc : rc;
}

}  // namespace

void ASSY__load_components(tag_t part, ZY_PART_load_status_s* status) {
    if (state().component_load == ASSY_load_no_components) return;
    std::vector<tag_t> insts;
    for (tag_t t : OM_ask_part_objects(part))
        if (instance_of(t)) insts.push_back(t);
    for (tag_t t : insts)
        if (TRX::Instance* i = instance_of(t)) load_child(*i, status);
}

void ASSY__work_part_changed(tag_t, tag_t) {
    if (!state().setting_work_occ) state().work_occ = 0;
}

void ASSY__reset() {
    State& s = state();
    for (auto& tree : s.trees)
        for (auto& kv : tree.second.occ_keys) OM_delete_transient_object(kv.second);
    for (auto& kv : s.entity_occs) OM_delete_transient_object(kv.second);
    for (auto& kv : s.shadow_occs)
        if (TAG_ask_pointer_of_tag(kv.second)) OM_delete_transient_object(kv.second);
    s = State();
}

namespace {
const HOST_reset_registration assy_registration{{"assemblies", HOST_RESET_service, nullptr, ASSY__reset}};
}  // namespace

// --- Occurrences ------------------------------------------------------------

bool OCC_is_occurrence(tag_t tag) {
    sync();
    return part_occ_of(tag) || entity_occ_of(tag);
}
bool OCC_is_part_occurrence(tag_t tag) {
    sync();
    return part_occ_of(tag) != nullptr;
}
bool OCC_is_entity_occurrence(tag_t tag) {
    sync();
    return entity_occ_of(tag) != nullptr;
}
bool OCC_is_lw_occurrence(tag_t) { return false; }

tag_t OCC_ask_prototype_of_occ(tag_t occ) {
    sync();
    if (PartOccurrence* p = part_occ_of(occ)) return part_of_file(p->file);
    if (EntityOccurrence* e = entity_occ_of(occ)) return e->prototype;
    return 0;
}

bool OM_is_stub(tag_t tag) { return tag == 0 || TAG_ask_pointer_of_tag(tag) == nullptr; }

tag_t OCC_ask_part_occurrence(tag_t occ) {
    sync();
    if (PartOccurrence* p = part_occ_of(occ)) return p->parent;
    if (EntityOccurrence* e = entity_occ_of(occ)) return e->part_occ;
    return 0;
}

namespace {
// An object of a component that has entity occurrences (below).
bool occurs(tag_t part, tag_t t);
}  // namespace

tag_t OCC_find_occurrence(tag_t part_occ, tag_t object) {
    sync();
    PartOccurrence* p = part_occ_of(part_occ);
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!p || !o) return 0;
    tag_t part = part_of_file(p->file);
    if (!part || o->OwningPart() != part || object == part) return 0;
    // A part occurrence's child components are found as part occurrences.
    if (instance_of(object)) return OCC_ask_part_occ_of_instance(part_occ, object);
    return occurs(part, object) ? entity_occurrence(part_occ, object) : 0;
}

namespace {
tag_t* host_array(const std::vector<tag_t>& v) {
    if (v.empty()) return nullptr;
    auto* a = static_cast<tag_t*>(SM_alloc(v.size() * sizeof(tag_t)));
    std::copy(v.begin(), v.end(), a);
    return a;
}
}  // namespace

void OCC_ask_occurrences_of_entity(tag_t object, int* count, tag_t** occs) {
    *count = 0;
    *occs = nullptr;
    const Tree* tree = tree_of(CONTEXT_ask_root_part());
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!tree || !o) return;
    std::vector<tag_t> out;
    if (TRX::OM::IsSubClass(o->GetClassId(), TRX::Part::ThisClassId())) {
        auto it = tree->by_file.find(static_cast<TRX::Part*>(o)->file_name);
        if (it != tree->by_file.end()) out = it->second;
    } else if (TRX::Instance* in = instance_of(object)) {
        out = occs_of_instance(in->Tag());
    } else {
        TRX::Part* owner = static_cast<TRX::Part*>(TAG_ask_pointer_of_tag(o->OwningPart()));
        auto it = owner ? tree->by_file.find(owner->file_name) : tree->by_file.end();
        if (it != tree->by_file.end() && occurs(owner->Tag(), object)) {
            std::vector<tag_t> pos = it->second;
            for (tag_t po : pos) out.push_back(entity_occurrence(po, object));
        }
    }
    *count = static_cast<int>(out.size());
    *occs = host_array(out);
}

int OCC_ask_occs_of_part_in_assy(tag_t assy_part, tag_t part, tag_t** occs) {
    *occs = nullptr;
    checked_part(assy_part);
    TRX::Part* p = checked_part(part);
    const Tree* tree = tree_of(assy_part);
    if (!tree) return 0;
    auto it = tree->by_file.find(p->file_name);
    if (it == tree->by_file.end()) return 0;
    std::vector<tag_t> out;
    for (tag_t t : it->second)
        if (t != tree->root) out.push_back(t);
    *occs = host_array(out);
    return static_cast<int>(out.size());
}

tag_t OCC_ask_loaded_root_of_occ_part(tag_t part) {
    checked_part(part);
    const Tree* tree = tree_of(part);
    return tree ? tree->root : 0;
}

tag_t* OCC_ask_children_of_part_occ(tag_t part_occ, int traversal, int* count) {
    PartOccurrence* p = checked_part_occ(part_occ);
    std::vector<tag_t> out;
    if (traversal == 0) {
        out = p->children;
    } else {
        std::vector<tag_t> stack(p->children.rbegin(), p->children.rend());
        while (!stack.empty()) {
            tag_t t = stack.back();
            stack.pop_back();
            out.push_back(t);
            const auto& kids = part_occ_of(t)->children;
            stack.insert(stack.end(), kids.rbegin(), kids.rend());
        }
    }
    *count = static_cast<int>(out.size());
    return host_array(out);
}

void OCC_ask_transform_of_occurrence(tag_t occ, double transform[16]) {
    sync();
    EntityOccurrence* e = entity_occ_of(occ);
    if (!e) TRX::OM::ThrowBadObjectError(occ, "TRX::EntityOccurrence");
    std::memcpy(transform, part_occ_of(e->part_occ)->transform, 16 * sizeof(double));
}

void OCC_ask_transform_of_part_occ(tag_t part_occ, double transform[16]) {
    std::memcpy(transform, checked_part_occ(part_occ)->transform, 16 * sizeof(double));
}

namespace {
OCC_occurrenceable_test_t occurrenceable_test = nullptr;
// An object of a component that has entity occurrences.
bool occurs(tag_t part, tag_t t) {
    return t != part && !instance_of(t) && !PART_is_furniture(t) && RM_is_occurrenceable(t) &&
           (!occurrenceable_test || occurrenceable_test(t));
}
}  // namespace

void OCC_register_occurrenceable_test(OCC_occurrenceable_test_t test) { occurrenceable_test = test; }

int OCC_count_ents_in_part_occ(tag_t part_occ) {
    PartOccurrence* p = checked_part_occ(part_occ);
    tag_t part = part_of_file(p->file);
    if (!part) return 0;
    int n = 0;
    for (tag_t t : OM_ask_part_objects(part))
        if (occurs(part, t)) ++n;
    return n;
}

tag_t OCC_cycle_ents_in_part_occ(tag_t part_occ, tag_t entity) {
    PartOccurrence* p = checked_part_occ(part_occ);
    tag_t part = part_of_file(p->file);
    if (!part) return 0;
    tag_t after = 0;
    if (entity) {
        EntityOccurrence* e = entity_occ_of(entity);
        after = e ? e->prototype : entity;
    }
    std::vector<tag_t> objects = OM_ask_part_objects(part);
    auto it = std::upper_bound(objects.begin(), objects.end(), after);
    for (; it != objects.end(); ++it)
        if (occurs(part, *it)) return entity_occurrence(part_occ, *it);
    return 0;
}

namespace {
// Files of every part that occurs below `part` (loaded children only).
bool occurs_below(tag_t part, const std::string& file, std::unordered_set<tag_t>& seen) {
    if (!seen.insert(part).second) return false;
    for (tag_t t : instances_of(part)) {
        TRX::Instance* i = instance_of(t);
        if (i->child_file == file) return true;
        tag_t child = part_of_file(i->child_file);
        if (child && occurs_below(child, file, seen)) return true;
    }
    return false;
}
}  // namespace

bool OCC_is_descendant(tag_t assy_part, tag_t part) {
    TRX::Part* a = checked_part(assy_part);
    TRX::Part* p = checked_part(part);
    if (a == p) return true;
    std::unordered_set<tag_t> seen;
    return occurs_below(assy_part, p->file_name, seen);
}

void OCC_where_is_part_used(tag_t part, int* count, tag_t** parents) {
    TRX::Part* p = checked_part(part);
    std::vector<tag_t> out;
    int n = PART_ask_num_parts();
    for (int i = 0; i < n; ++i) {
        tag_t t = PART_ask_nth_part(i);
        for (tag_t in : instances_of(t))
            if (instance_of(in)->child_file == p->file_name) {
                out.push_back(t);
                break;
            }
    }
    *count = static_cast<int>(out.size());
    *parents = host_array(out);
}

tag_t OCC_ask_part_of_part_occ(tag_t part_occ) { return part_of_file(checked_part_occ(part_occ)->file); }

bool OCC_is_part_of_part_occ_loaded(tag_t part_occ) {
    PartOccurrence* p = part_occ_of(part_occ);
    sync();
    p = part_occ_of(part_occ);
    return p && part_of_file(p->file) != 0;
}

bool OCC_is_part_occ_visible(tag_t part_occ) { return checked_part_occ(part_occ)->visible; }

bool OCC_is_in_work_part(tag_t occ) {
    sync();
    tag_t work = CONTEXT_ask_work_occ();
    tag_t p = part_occ_of(occ) ? occ : OCC_ask_part_occurrence(occ);
    if (!work) return false;
    for (; p; p = part_occ_of(p) ? part_occ_of(p)->parent : 0)
        if (p == work) return true;
    return false;
}

tag_t ASSY_get_occ_in_work_occ(tag_t occ) {
    sync();
    if (!TAG_ask_pointer_of_tag(occ)) TRX::OM::ThrowDeletedTagError(occ, "TRX::OM::Object");
    tag_t work = CONTEXT_ask_work_occ();
    if (!work) return occ;
    if (OCC_is_occurrence(occ)) return OCC_is_in_work_part(occ) ? occ : 0;
    return OCC_find_occurrence(work, occ);
}

bool SFOM_is_cae_occurrence(tag_t) { return false; }
bool SFOM_ask_cae_prototype_of_occ(tag_t, tag_t* prototype) {
    *prototype = 0;
    return false;
}
bool SFOM_ask_cae_occs_of_entity(tag_t, tag_t** occs, int* count) {
    *occs = nullptr;
    *count = 0;
    return false;
}

// --- Instances -----------------------------------------------------------------

tag_t OCC_ask_instance_of_part_occ(tag_t part_occ) { return checked_part_occ(part_occ)->instance; }

bool TAG_ask_tag_loaded(tag_t tag) { return tag != 0 && TAG_ask_pointer_of_tag(tag) != nullptr; }

tag_t OCC_ask_part_occ_of_instance(tag_t parent_occ, tag_t instance) {
    PartOccurrence* p = checked_part_occ(parent_occ);
    for (tag_t c : p->children)
        if (part_occ_of(c)->instance == instance) return c;
    return 0;
}

tag_t* OCC_ask_part_occs_of_instance(tag_t instance, int* count) {
    checked_instance(instance);
    tree_of(CONTEXT_ask_root_part());
    std::vector<tag_t> out = occs_of_instance(instance);
    *count = static_cast<int>(out.size());
    return host_array(out);
}

tag_t OCC_ask_parent_of_instance(tag_t instance) { return checked_instance(instance)->OwningPart(); }

tag_t OCC_ask_child_of_instance(tag_t instance) { return part_of_file(checked_instance(instance)->child_file); }

bool OCC_is_occ_part_loaded(tag_t instance) { return OCC_ask_child_of_instance(instance) != 0; }

void OCC_cycle_instances_of_part(tag_t part, int, tag_t* instance) {
    checked_part(part);
    const auto& v = instances_of(part);
    if (*instance == 0) {
        *instance = v.empty() ? 0 : v.front();
        return;
    }
    auto it = std::upper_bound(v.begin(), v.end(), *instance);
    *instance = it == v.end() ? 0 : *it;
}

tag_t OCC_ask_instance_of_name(tag_t part, const char* name) {
    checked_part(part);
    if (!name) return 0;
    for (tag_t t : instances_of(part))
        if (instance_of(t)->Name() == name) return t;
    return 0;
}

void OCC_set_name(tag_t instance, const char* name) {
    TRX::Instance* i = checked_instance(instance);
    note_modify(i);
    i->SetName(name ? name : "");
}

char* PART_ask_referenced_filename(tag_t, tag_t instance, ZY_PART_load_status_s* status) {
    PART_init_load_status(status);
    TRX::Instance* i = instance_of(instance);
    if (!i) {
        PART__append_load_status(status, "", OM_ERR_bad_object);
        return nullptr;
    }
    return SM_string_copy(i->child_file.c_str());
}

void PART_load_component(tag_t instance, ZY_PART_load_status_s* status) {
    TRX::Instance* i = checked_instance(instance);
    PART_init_load_status(status);
    load_child(*i, status);
}

bool OCC_is_component_ngc(tag_t component) {
    if (OCC_is_ngc(component)) return true;
    sync();
    if (TRX::Instance* i = instance_of(component)) return i->ngc;
    if (PartOccurrence* p = part_occ_of(component)) {
        TRX::Instance* i = instance_of(p->instance);
        return (i && i->ngc) || OCC_is_ngc(p->instance);
    }
    return false;
}

bool OCC_exclude_ngc_in_qvopen() { return state().exclude_ngc; }

bool PART_partially_loaded(tag_t part) { return state().partial.count(part) != 0; }

// --- Work part and occurrence ----------------------------------------------------

tag_t CONTEXT_ask_work_occ() {
    State& s = state();
    tag_t work = CONTEXT_ask_work_part();
    tag_t display = CONTEXT_ask_root_part();
    if (!work || !display) return 0;
    const Tree* tree = tree_of(display);
    if (!tree) return 0;
    if (PartOccurrence* p = part_occ_of(s.work_occ))
        if (part_of_file(p->file) == work && p->OwningPart() == display) return s.work_occ;
    if (work == display) return tree->root;
    auto it = tree->by_file.find(static_cast<TRX::Part*>(TAG_ask_pointer_of_tag(work))->file_name);
    return it == tree->by_file.end() ? 0 : it->second.front();
}

void CONTEXT_set_work_occ(tag_t part_occ) {
    PartOccurrence* p = checked_part_occ(part_occ);
    tag_t part = part_of_file(p->file);
    if (p->OwningPart() != CONTEXT_ask_root_part())
        ERROR_raise("assy", __LINE__, ASSY_ERR_not_descendant, "the occurrence is not in the displayed assembly");
    State& s = state();
    s.setting_work_occ = true;
    try {
        CONTEXT_set_work_part(part);
    } catch (...) {
        s.setting_work_occ = false;
        throw;
    }
    s.setting_work_occ = false;
    s.work_occ = part_occ;
}

void CONTEXT_set_work_part_quiet(tag_t part) { CONTEXT_set_work_part(part); }

void ASSY_set_work_part(tag_t part) {
    TRX::Part* p = checked_part(part);
    tag_t display = CONTEXT_ask_root_part();
    if (display && part != display && OCC_is_descendant(display, part)) {
        if (PART_ask_units(part) != PART_ask_units(display))
            ERROR_raise("assy", __LINE__, ASSY_ERR_units, "the part's units differ from the displayed part's");
        const Tree* tree = tree_of(display);
        bool visible = false;
        auto it = tree ? tree->by_file.find(p->file_name) : decltype(tree->by_file.end())();
        if (tree && it != tree->by_file.end())
            for (tag_t t : it->second) visible = visible || part_occ_of(t)->visible;
        if (!visible)
            ERROR_raise("assy", __LINE__, ASSY_ERR_work_part_invisible, "no occurrence of the part is visible");
    }
    CONTEXT_set_work_part(part);
}

// --- Legacy components --------------------------------------------------------------

namespace {
LegacyComponent& legacy(tag_t component) {
    auto it = state().legacy.find(component);
    if (it == state().legacy.end() || RM_ask_entity_type(component) != ASSY_legacy_component_type)
        ERROR_raise("assy", __LINE__, OM_ERR_bad_object, "tag %u is not a legacy component", component);
    return it->second;
}
}  // namespace

int es6310(tag_t component) { return static_cast<int>(legacy(component).members.size()); }
tag_t es6311(tag_t component, int position) {
    auto& m = legacy(component).members;
    return position >= 1 && static_cast<size_t>(position) <= m.size() ? m[position - 1] : 0;
}
bool es6312(tag_t component) { return legacy(component).parent != 0; }
tag_t es6313(tag_t component) { return legacy(component).parent; }

// --- Testing surface -----------------------------------------------------------------

void HOST_TEST_set_legacy_component(uint32_t component, std::vector<uint32_t> members, uint32_t parent) {
    state().legacy[component] = LegacyComponent{std::vector<tag_t>(members.begin(), members.end()), parent};
}
void HOST_TEST_set_exclude_ngc(int on) { state().exclude_ngc = on != 0; }
void HOST_TEST_set_partially_loaded(uint32_t part, int on) {
    if (on)
        state().partial.insert(part);
    else
        state().partial.erase(part);
}
bool HOST_TEST_set_instance_transform(uint32_t instance, const double transform[16]) {
    TRX::Instance* i = instance_of(instance);
    if (!i) return false;
    note_modify(i);
    std::memcpy(i->transform, transform, sizeof i->transform);
    return true;
}
bool HOST_TEST_set_instance_ngc(uint32_t instance, int on) {
    TRX::Instance* i = instance_of(instance);
    if (!i) return false;
    note_modify(i);
    i->ngc = on != 0;
    return true;
}
void HOST_TEST_set_assy_option(int field, int value) {
    if (field >= 1 && field <= 16) state().options[field - 1] = value;
}
std::vector<std::pair<uint32_t, int>> HOST_TEST_cset_edit_events() { return state().cset_events; }
std::vector<std::string> HOST_TEST_open_as_events() { return state().open_as_events; }
void HOST_TEST_reset_assemblies() { ASSY__reset(); }
