// Feature sets, the process-aid manager and the feature-set helpers
// (process_aid.h).
#include "host/weld/process_aid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "host/weld/weld.h"

namespace {

// The type names, by bit.
const char* const proc_aid_names[27] = {
    "CIRCULAR_DLF", "SLOT_DLF",      "SURFACE_DLF",  "EDGE_DLF",        "CIRCULAR_MLF", "SLOT_MLF",
    "SURFACE_MLF",  "EDGE_MLF",      "DATUM_SYSTEM", "LOCATOR",         "SECTION",      "WELD",
    "CLAMP",        "PIN",           "REST",         "NC_BLOCK",        "MEASURE_POINT", "GAUGE_POINT",
    "FIXTURE",      "HOLE_PATTERN",  "SLOT_PATTERN", "SURFACE_PROFILE", "TRIM_PROFILE", "HEM_FLANGE",
    "SEALER_BEAD",  "ADHESIVE_BEAD", "DATUM_SUBSYSTEM"};
const char* const proc_aid_weld_names[6] = {"SPOT_WELD",  "ARC_WELD",  "FILLET_WELD",
                                            "GROOVE_WELD", "PLUG_WELD", "STUD_WELD"};

// The bit number of a single bit below 1 << bits, or -1.
int proc_aid_bit(int value, int bits) {
    if (value <= 0 || (value & (value - 1)) != 0) return -1;
    for (int b = 0; b < bits; ++b)
        if (value == (1 << b)) return b;
    return -1;
}

// --- Lasting references -------------------------------------------------------------

// A body, face or edge by its persistent reference, any other object by its
// persistent id.
struct ProcAidRef {
    bool topo = false;
    TOPO_reference ref;
    uint64_t pid = 0;
};

ProcAidRef proc_aid_ref_of(tag_t object) {
    ProcAidRef r;
    if (TOPO_ask_reference(object, &r.ref)) {
        r.topo = true;
        return r;
    }
    if (TRX::OM::Object* o = TAG_ask_pointer_of_tag(object)) r.pid = o->PersistentId();
    return r;
}

tag_t proc_aid_object_of(tag_t part, const ProcAidRef& r) {
    if (!r.topo) {
        if (!r.pid) return 0;
        for (tag_t t : OM_ask_part_objects(part))
            if (TAG_ask_pointer_of_tag(t)->PersistentId() == r.pid) return t;
        return 0;
    }
    TOPO_outcome out;
    if (TOPO_resolve_reference(part, r.ref, &out) != 0 || out.tags.empty()) return 0;
    return out.tags.front();
}

std::vector<tag_t> proc_aid_objects_of(tag_t part, const std::vector<ProcAidRef>& refs) {
    std::vector<tag_t> out;
    for (const ProcAidRef& r : refs)
        if (tag_t t = proc_aid_object_of(part, r)) out.push_back(t);
    return out;
}

void proc_aid_put_refs(PART_STORE::Writer& out, const std::vector<ProcAidRef>& refs) {
    out.PutI32(static_cast<int32_t>(refs.size()));
    for (const ProcAidRef& r : refs) {
        out.PutBool(r.topo);
        if (r.topo)
            TOPO_put_reference(out, r.ref);
        else
            out.PutI64(static_cast<int64_t>(r.pid));
    }
}

// A count read from a payload: never more entries than bytes are left.
size_t proc_aid_count(PART_STORE::Reader& in, size_t entry_bytes) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / entry_bytes)
        throw std::runtime_error("process aid: count beyond the payload");
    return static_cast<size_t>(n);
}

std::vector<ProcAidRef> proc_aid_get_refs(PART_STORE::Reader& in) {
    std::vector<ProcAidRef> refs(proc_aid_count(in, 1));
    for (ProcAidRef& r : refs) {
        r.topo = in.GetBool();
        if (r.topo)
            r.ref = TOPO_get_reference(in);
        else
            r.pid = static_cast<uint64_t>(in.GetI64());
    }
    return refs;
}

// --- The kind data --------------------------------------------------------------------

struct ProcAidData : TRX::FeatureData {
    int type = 0;
    int weld_type = 0;
    uint64_t parent_pid = 0;
    std::vector<ProcAidRef> source;  // none or one
    std::string name;
    std::vector<ProcAidRef> links, objects1, objects2, role_objects, sections;
    std::vector<int> roles;
    int dcs_id = 0;
};

void proc_aid_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const ProcAidData&>(data);
    out.PutI32(d.type);
    out.PutI32(d.weld_type);
    out.PutI64(static_cast<int64_t>(d.parent_pid));
    proc_aid_put_refs(out, d.source);
    out.PutString(d.name);
    for (const auto* refs : {&d.links, &d.objects1, &d.objects2, &d.role_objects, &d.sections})
        proc_aid_put_refs(out, *refs);
    out.PutI32(static_cast<int32_t>(d.roles.size()));
    for (int r : d.roles) out.PutI32(r);
    out.PutI32(d.dcs_id);
}

TRX::FeatureDataPtr proc_aid_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<ProcAidData>();
    d->type = in.GetI32();
    d->weld_type = in.GetI32();
    d->parent_pid = static_cast<uint64_t>(in.GetI64());
    d->source = proc_aid_get_refs(in);
    d->name = in.GetString();
    for (auto* refs : {&d->links, &d->objects1, &d->objects2, &d->role_objects, &d->sections})
        *refs = proc_aid_get_refs(in);
    d->roles.resize(proc_aid_count(in, 4));
    for (int& r : d->roles) r = in.GetI32();
    d->dcs_id = in.GetI32();
    if (proc_aid_bit(d->type, 27) < 0 || d->roles.size() != d->role_objects.size())
        throw std::runtime_error("process aid: malformed set");
    return d;
}

// A set builds nothing: it is data about the part's geometry.
void proc_aid_solve(FEAT_record&) {}
std::string proc_aid_fingerprint(const FEAT_record&) { return "process aid"; }

const bool proc_aid_registered = [] {
    FeatureKind k;
    k.data_version = 1;
    k.output = feature_output_assembly;
    k.solve = proc_aid_solve;
    k.fingerprint = proc_aid_fingerprint;
    k.write = proc_aid_write;
    k.read = proc_aid_read;
    for (const char* name : proc_aid_names) {
        k.type = name;
        FEAT_register_kind(k);
    }
    return true;
}();

// --- Sets of tags ---------------------------------------------------------------------

const ProcAidData* proc_aid_data_of(const FEAT_record* f) {
    if (!f) return nullptr;
    const auto* d = dynamic_cast<const ProcAidData*>(f->data.get());
    const int bit = d ? proc_aid_bit(d->type, 27) : -1;
    return bit >= 0 && f->type == proc_aid_names[bit] ? d : nullptr;
}

// 0 and the set's data, the object model's code for a tag that names
// nothing, or PROCESS_AID_ERR_not_a_set.
int proc_aid_lookup(tag_t tag, const ProcAidData** out) {
    if (!TAG_ask_pointer_of_tag(tag)) return OM_ERR_deleted_tag;
    const ProcAidData* d = proc_aid_data_of(CM_ask_object_of_eid(tag));
    if (!d) return PROCESS_AID_ERR_not_a_set;
    *out = d;
    return 0;
}

// The set's data; raises the lookup's code.
const ProcAidData& proc_aid_set(tag_t tag) {
    const ProcAidData* d = nullptr;
    if (const int code = proc_aid_lookup(tag, &d)) {
        if (code == OM_ERR_deleted_tag) TRX::OM::ThrowDeletedTagError(tag, "ProcessAid");
        ERROR_raise("process_aid", __LINE__, code, "tag %u is no feature set", tag);
    }
    return *d;
}

tag_t proc_aid_part(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "ProcessAid");
    return o->OwningPart();
}

std::vector<tag_t> proc_aid_sets_of_part(tag_t part) {
    std::vector<tag_t> out;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (proc_aid_data_of(f)) out.push_back(f->Tag());
    return out;
}

tag_t proc_aid_parent(tag_t set) {
    const ProcAidData& d = proc_aid_set(set);
    if (!d.parent_pid) return 0;
    const tag_t p = proc_aid_object_of(proc_aid_part(set), ProcAidRef{false, {}, d.parent_pid});
    return PROCESS_AID_is_set(p) ? p : 0;
}

std::vector<tag_t> proc_aid_children(tag_t set) {
    std::vector<tag_t> out;
    for (tag_t t : proc_aid_sets_of_part(proc_aid_part(set)))
        if (proc_aid_parent(t) == set) out.push_back(t);
    return out;
}

// Every object the set holds (link, datum, role and section objects).
std::vector<tag_t> proc_aid_held(tag_t set) {
    const ProcAidData& d = proc_aid_set(set);
    const tag_t part = proc_aid_part(set);
    std::vector<tag_t> out;
    for (const auto* refs : {&d.links, &d.objects1, &d.objects2, &d.role_objects, &d.sections})
        for (tag_t t : proc_aid_objects_of(part, *refs)) out.push_back(t);
    return out;
}

void proc_aid_add_unique(std::vector<tag_t>* list, tag_t t) {
    if (t && std::find(list->begin(), list->end(), t) == list->end()) list->push_back(t);
}

// The points and directions a set holds.
std::vector<tag_t> proc_aid_points(tag_t set) {
    std::vector<tag_t> out;
    for (tag_t t : proc_aid_held(set)) {
        const int type = TAG_ask_pointer_of_tag(t)->EntityType();
        if (type == CURVE_point_type || type == SO_direction_type) proc_aid_add_unique(&out, t);
    }
    return out;
}

// Descendants (below) or ancestors and descendants, each once.
void proc_aid_descendants(tag_t set, std::vector<tag_t>* out) {
    for (tag_t c : proc_aid_children(set)) {
        if (std::find(out->begin(), out->end(), c) != out->end()) continue;
        out->push_back(c);
        proc_aid_descendants(c, out);
    }
}

// --- The manager ----------------------------------------------------------------------

struct ProcAidEntry {
    tag_t object = 0;
    int types = 0;
    int weld_types = 0;
    std::vector<tag_t> datum, weld;
};
struct ProcAidManager {
    bool running = false;
    int types = 0, weld_types = 0;
    std::vector<ProcAidEntry> entries;
};
ProcAidManager& proc_aid_mgr() {
    static auto& m = *new ProcAidManager;
    return m;
}

void proc_aid_mgr_left(std::vector<std::string>* out) {
    if (proc_aid_mgr().running) out->push_back("process-aid manager running");
}
void proc_aid_mgr_reset() { proc_aid_mgr() = ProcAidManager(); }
const HOST_reset_registration proc_aid_registration{
    {"process-aid manager", HOST_RESET_service, proc_aid_mgr_left, proc_aid_mgr_reset}};

bool proc_aid_holds(const ProcAidEntry& e, tag_t object) {
    return e.object == object || std::find(e.datum.begin(), e.datum.end(), object) != e.datum.end() ||
           std::find(e.weld.begin(), e.weld.end(), object) != e.weld.end();
}

// The collected set that is or holds the object, or 0.
tag_t proc_aid_mgr_set(tag_t object) {
    for (const ProcAidEntry& e : proc_aid_mgr().entries)
        if (proc_aid_holds(e, object) && PROCESS_AID_is_set(e.object)) return e.object;
    return 0;
}

}  // namespace

// --- Making sets ----------------------------------------------------------------------

int PROCESS_AID_create_set(tag_t part, const PROCESS_AID_set_s& spec, tag_t* set) {
    const int bit = proc_aid_bit(spec.type, 27);
    if (bit < 0) return PROCESS_AID_ERR_bad_type;
    if (spec.type == PROCESS_AID_type_weld ? proc_aid_bit(spec.weld_type, 6) < 0 : spec.weld_type != 0)
        return PROCESS_AID_ERR_bad_type;
    if (spec.parent && (!PROCESS_AID_is_set(spec.parent) || proc_aid_part(spec.parent) != part))
        return PROCESS_AID_ERR_not_a_set;
    auto d = std::make_shared<ProcAidData>();
    d->type = spec.type;
    d->weld_type = spec.weld_type;
    if (spec.parent) d->parent_pid = TAG_ask_pointer_of_tag(spec.parent)->PersistentId();
    if (spec.source) d->source.push_back(proc_aid_ref_of(spec.source));
    d->name = spec.name;
    auto refs = [](const std::vector<tag_t>& tags) {
        std::vector<ProcAidRef> out;
        for (tag_t t : tags) out.push_back(proc_aid_ref_of(t));
        return out;
    };
    d->links = refs(spec.links);
    d->objects1 = refs(spec.datum_objects[0]);
    d->objects2 = refs(spec.datum_objects[1]);
    if (spec.roles.size() != spec.role_objects.size()) return PROCESS_AID_ERR_bad_count;
    d->roles = spec.roles;
    d->role_objects = refs(spec.role_objects);
    d->sections = refs(spec.sections);
    int dcs = PROCESS_AID_first_dcs_id - 1;
    for (tag_t t : proc_aid_sets_of_part(part)) dcs = std::max(dcs, proc_aid_set(t).dcs_id);
    d->dcs_id = dcs + 1;
    *set = FEAT_create_curve_feature(part, proc_aid_names[bit], d, {}, 0)->Tag();
    return 0;
}

// --- Classification -------------------------------------------------------------------

bool PROCESS_AID_is_set(tag_t object) {
    return object && TAG_ask_pointer_of_tag(object) && proc_aid_data_of(CM_ask_object_of_eid(object));
}

int PROCESS_AID__ask_feat_type_of_set(tag_t set, int* type) {
    const ProcAidData* d = nullptr;
    if (const int code = proc_aid_lookup(set, &d)) return code;
    *type = d->type;
    return 0;
}

int PROCESS_AID__ask_weld_feat_type_of_set(tag_t set, int* weld_type) {
    const ProcAidData* d = nullptr;
    if (const int code = proc_aid_lookup(set, &d)) return code;
    *weld_type = d->weld_type;
    return 0;
}

int PROCESS_AID__ask_feat_type_num_of_set(tag_t set, int* number, bool* is_weld) {
    const ProcAidData* d = nullptr;
    if (const int code = proc_aid_lookup(set, &d)) return code;
    *number = proc_aid_bit(d->type, 27);
    *is_weld = d->type == PROCESS_AID_type_weld;
    return 0;
}

int PROCESS_AID__ask_feat_set_type(const char* name, int* type) {
    for (int b = 0; b < 27; ++b)
        if (std::strcmp(name, proc_aid_names[b]) == 0) {
            *type = 1 << b;
            return 0;
        }
    return PROCESS_AID_ERR_unknown_name;
}

int PROCESS_AID__ask_weld_feat_set_type(const char* name, int* weld_type) {
    for (int b = 0; b < 6; ++b)
        if (std::strcmp(name, proc_aid_weld_names[b]) == 0) {
            *weld_type = 1 << b;
            return 0;
        }
    return PROCESS_AID_ERR_unknown_name;
}

int PROCESS_AID__ask_feat_set_string(int type, std::string* name) {
    const int bit = proc_aid_bit(type, 27);
    if (bit < 0) return PROCESS_AID_ERR_bad_type;
    *name = proc_aid_names[bit];
    return 0;
}

bool PROCESS_AID__is_feat_mlf_dlf_type(tag_t feature) {
    const ProcAidData* d = nullptr;
    return proc_aid_lookup(feature, &d) == 0 && d->type <= 0x80;
}

tag_t PROCESS_AID_ask_set_of_object(tag_t object, bool weld) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return 0;
    for (tag_t set : proc_aid_sets_of_part(o->OwningPart())) {
        if ((proc_aid_set(set).type == PROCESS_AID_type_weld) != weld) continue;
        if (set == object) return set;
        const std::vector<tag_t> held = proc_aid_held(set);
        if (std::find(held.begin(), held.end(), object) != held.end()) return set;
    }
    return 0;
}

// --- Queries --------------------------------------------------------------------------

int PROCESS_AID_ask_link_objects(tag_t set, std::vector<tag_t>* links) {
    *links = proc_aid_objects_of(proc_aid_part(set), proc_aid_set(set).links);
    return 0;
}

int PROCESS_AID_ask_source_object(tag_t set, bool source_name, tag_t* source, std::string* name) {
    const ProcAidData& d = proc_aid_set(set);
    *source = d.source.empty() ? 0 : proc_aid_object_of(proc_aid_part(set), d.source.front());
    *name = d.name;
    if (source_name) *name = *source ? TAG_ask_pointer_of_tag(*source)->Name() : std::string();
    return 0;
}

int PROCESS_AID_ask_datums_in_part(tag_t part, int types, std::vector<tag_t>* sets) {
    if (types <= 0 || types > PROCESS_AID_all_types) return PROCESS_AID_ERR_bad_type;
    if (!PART_is_live_part(part)) ERROR_raise("process_aid", __LINE__, OM_ERR_bad_object, "tag %u is no part", part);
    sets->clear();
    for (tag_t t : proc_aid_sets_of_part(part))
        if (proc_aid_set(t).type & types) sets->push_back(t);
    return 0;
}

int PROCESS_AID_ask_section_of_datum(tag_t set, std::vector<tag_t>* sections) {
    *sections = proc_aid_objects_of(proc_aid_part(set), proc_aid_set(set).sections);
    return 0;
}

int PROCESS_AID_ask_datum_objects(tag_t set, std::vector<tag_t>* objects1, std::vector<tag_t>* objects2,
                                  std::vector<int>* roles, std::vector<tag_t>* role_objects) {
    const ProcAidData& d = proc_aid_set(set);
    const tag_t part = proc_aid_part(set);
    *objects1 = proc_aid_objects_of(part, d.objects1);
    *objects2 = proc_aid_objects_of(part, d.objects2);
    // A role whose object is gone drops out with it.
    roles->clear();
    role_objects->clear();
    for (size_t i = 0; i < d.roles.size(); ++i)
        if (tag_t t = proc_aid_object_of(part, d.role_objects[i])) {
            roles->push_back(d.roles[i]);
            role_objects->push_back(t);
        }
    return 0;
}

std::vector<tag_t> PROCESS_AID_ask_bodies(tag_t set) {
    std::vector<tag_t> out;
    for (tag_t t : proc_aid_objects_of(proc_aid_part(set), proc_aid_set(set).links)) {
        const tag_t body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t)) ? t : TOPO_ask_body_of(t);
        proc_aid_add_unique(&out, body);
    }
    return out;
}

int PROCESS_AID_ask_parent_feature(tag_t set, tag_t* parent) {
    *parent = proc_aid_parent(set);
    return 0;
}

int PROCESS_AID_ask_children_features(tag_t set, std::vector<tag_t>* children) {
    proc_aid_set(set);
    *children = proc_aid_children(set);
    return 0;
}

// --- The manager ----------------------------------------------------------------------

int PROCESS_AID__mgr_initialise(int types, int weld_types) {
    if (types < 0 || weld_types < 0 || types > PROCESS_AID_all_types || weld_types > PROCESS_AID_all_weld_types)
        return PROCESS_AID_ERR_bad_type;
    ProcAidManager& m = proc_aid_mgr();
    if (m.running) return PROCESS_AID_ERR_running;
    ProcAidManager fresh;
    fresh.running = true;
    fresh.types = types;
    fresh.weld_types = weld_types;
    if (const tag_t part = CONTEXT_ask_work_part())
        for (tag_t set : proc_aid_sets_of_part(part)) {
            const ProcAidData& d = proc_aid_set(set);
            if (!(d.type & types) && !(d.weld_type & weld_types)) continue;
            ProcAidEntry e{set, d.type, d.weld_type, {}, {}};
            const std::vector<tag_t> links = proc_aid_objects_of(part, d.links);
            if (d.type == PROCESS_AID_type_weld) {
                e.weld = links;
            } else {
                const std::vector<tag_t> sections = proc_aid_objects_of(part, d.sections);
                for (tag_t t : proc_aid_held(set))
                    if (std::find(sections.begin(), sections.end(), t) == sections.end()) proc_aid_add_unique(&e.datum, t);
            }
            fresh.entries.push_back(std::move(e));
        }
    m = std::move(fresh);
    return 0;
}

int PROCESS_AID__mgr_delete() {
    proc_aid_mgr() = ProcAidManager();
    return 0;
}

int PROCESS_AID__mgr_add_info(tag_t object, int types, const std::vector<tag_t>& datum_objects,
                              const std::vector<tag_t>& weld_objects) {
    ProcAidManager& m = proc_aid_mgr();
    if (!m.running) return PROCESS_AID_ERR_not_running;
    if (types < 0 || types > PROCESS_AID_all_types) return PROCESS_AID_ERR_bad_type;
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "object");
    auto it = std::find_if(m.entries.begin(), m.entries.end(), [&](const ProcAidEntry& e) { return e.object == object; });
    if (it == m.entries.end()) {
        m.entries.push_back(ProcAidEntry{object, 0, 0, {}, {}});
        it = m.entries.end() - 1;
    }
    it->types |= types;
    for (tag_t t : datum_objects) proc_aid_add_unique(&it->datum, t);
    for (tag_t t : weld_objects) proc_aid_add_unique(&it->weld, t);
    return 0;
}

int PROCESS_AID__mgr_ask_datum_weld_objs(int types, int weld_types, bool datums, bool welds, std::vector<tag_t>* out) {
    const ProcAidManager& m = proc_aid_mgr();
    if (!m.running) return PROCESS_AID_ERR_not_running;
    if (types < 0 || weld_types < 0) return PROCESS_AID_ERR_bad_type;
    out->clear();
    for (const ProcAidEntry& e : m.entries) {
        if (!(e.types & types) && !(e.weld_types & weld_types)) continue;
        if (datums)
            for (tag_t t : e.datum)
                if (TAG_ask_pointer_of_tag(t)) proc_aid_add_unique(out, t);
        if (welds)
            for (tag_t t : e.weld)
                if (TAG_ask_pointer_of_tag(t)) proc_aid_add_unique(out, t);
    }
    return 0;
}

int PROCESS_AID__mgr_link_point_dir_info(tag_t object, bool deep, std::vector<tag_t>* out) {
    if (!proc_aid_mgr().running) return PROCESS_AID_ERR_not_running;
    const tag_t set = proc_aid_mgr_set(object);
    if (!set) return PROCESS_AID_ERR_no_set;
    std::vector<tag_t> sets{set};
    if (deep) proc_aid_descendants(set, &sets);
    out->clear();
    for (tag_t s : sets)
        for (tag_t t : proc_aid_points(s)) proc_aid_add_unique(out, t);
    return 0;
}

int PROCESS_AID__mgr_link_relation_info(tag_t object, bool deep, std::vector<tag_t>* out) {
    if (!proc_aid_mgr().running) return PROCESS_AID_ERR_not_running;
    const tag_t set = proc_aid_mgr_set(object);
    if (!set) return PROCESS_AID_ERR_no_set;
    out->clear();
    for (tag_t p = proc_aid_parent(set); p && std::find(out->begin(), out->end(), p) == out->end();
         p = deep ? proc_aid_parent(p) : 0)
        out->push_back(p);
    if (deep)
        proc_aid_descendants(set, out);
    else
        for (tag_t c : proc_aid_children(set)) proc_aid_add_unique(out, c);
    return 0;
}

int PROCESS_AID__mgr_ask_feat_set_from_obj(tag_t object, tag_t* set) {
    if (!proc_aid_mgr().running) return PROCESS_AID_ERR_not_running;
    *set = proc_aid_mgr_set(object);
    return 0;
}

int PROCESS_AID__mgr_ask_dcs_id(tag_t object, int* id) {
    if (!proc_aid_mgr().running) return PROCESS_AID_ERR_not_running;
    const tag_t set = proc_aid_mgr_set(object);
    if (!set) return PROCESS_AID_ERR_no_set;
    *id = proc_aid_set(set).dcs_id;
    return 0;
}

int PROCESS_AID__mgr_ask_point_dir_info(int id, std::vector<tag_t>* out) {
    const ProcAidManager& m = proc_aid_mgr();
    if (!m.running) return PROCESS_AID_ERR_not_running;
    for (const ProcAidEntry& e : m.entries)
        if (PROCESS_AID_is_set(e.object) && proc_aid_set(e.object).dcs_id == id) {
            *out = proc_aid_points(e.object);
            return 0;
        }
    return PROCESS_AID_ERR_unknown_dcs;
}

bool PROCESS_AID__mgr_is_initialised() { return proc_aid_mgr().running; }

// --- Helpers --------------------------------------------------------------------------

int PROCESS_AID__search_string(const std::vector<std::string>& strings, int* index, const char* string,
                               std::string* found) {
    if (string) {
        auto it = std::find(strings.begin(), strings.end(), string);
        *index = it == strings.end() ? -1 : static_cast<int>(it - strings.begin());
        return 0;
    }
    if (*index < 0 || static_cast<size_t>(*index) >= strings.size()) return PROCESS_AID_ERR_bad_index;
    *found = strings[*index];
    return 0;
}

int PROCESS_AID__update_relation_info(std::vector<tag_t>* list, int relation, const tag_t* objects, int count) {
    if (count < 0) return PROCESS_AID_ERR_bad_count;
    if (relation < 0 || relation > 3) return PROCESS_AID_ERR_bad_type;
    for (int i = 0; i < count; ++i) {
        tag_t set = PROCESS_AID_is_set(objects[i]) ? objects[i] : PROCESS_AID_ask_set_of_object(objects[i], false);
        if (!set) set = PROCESS_AID_ask_set_of_object(objects[i], true);
        if (!set) continue;
        const ProcAidData& d = proc_aid_set(set);
        const tag_t part = proc_aid_part(set);
        switch (relation) {
            case 0: proc_aid_add_unique(list, proc_aid_parent(set)); break;
            case 1:
                for (tag_t c : proc_aid_children(set)) proc_aid_add_unique(list, c);
                break;
            case 2:
                for (tag_t t : proc_aid_objects_of(part, d.links)) proc_aid_add_unique(list, t);
                break;
            default:
                if (!d.source.empty()) proc_aid_add_unique(list, proc_aid_object_of(part, d.source.front()));
                break;
        }
    }
    return 0;
}

int PROCESS_AID__ask_dlf_daxis(tag_t object, tag_t* axis) {
    const ProcAidData& d = proc_aid_set(object);
    *axis = 0;
    if (d.type > 0x80) return 0;  // only locating features have datum axes
    double p[3], v[3];
    for (tag_t t : proc_aid_held(object))
        if (DATUM_ask_axis(t, p, v)) {
            *axis = t;
            break;
        }
    return 0;
}

namespace {
int proc_aid_selected(tag_t object, PROCESS_AID_geometry_s* out);
}

// Signed zeros read as zeros.
int PROCESS_AID__ask_selected_geometry(tag_t object, tag_t, PROCESS_AID_geometry_s* out) {
    const int code = proc_aid_selected(object, out);
    for (double& v : out->values) v += 0.0;
    return code;
}

namespace {
int proc_aid_selected(tag_t object, PROCESS_AID_geometry_s* out) {
    *out = PROCESS_AID_geometry_s();
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "object");
    double* v = out->values;
    if (SO_ask_point(object, v)) {
        out->kind = 1;
        return 0;
    }
    KN::Frame frame;
    if (DATUM_ask_plane_frame(object, &frame)) {
        out->kind = 4;
        std::copy(frame.origin, frame.origin + 3, v);
        std::copy(frame.z, frame.z + 3, v + 3);
        return 0;
    }
    TOPO_entity face;
    if (TOPO_ask_face(object, &face)) {
        const KN::SurfaceData s = KN::face_surface(face.topology, face.index);
        if (s.kind != KN::surface_plane && s.kind != KN::surface_cylinder) return 0;
        out->kind = s.kind == KN::surface_plane ? 4 : 5;
        std::copy(s.point, s.point + 3, v);
        for (int i = 0; i < 3; ++i) v[3 + i] = s.kind == KN::surface_plane && !s.forward ? -s.direction[i] : s.direction[i];
        v[6] = s.r1;
        return 0;
    }
    if (!CURVE_has_kernel_curve(object)) return 0;
    const KN::Curve c = CURVE_ask_kernel_curve(object);
    const KN::CurveKind kind = KN::ask_kind(c);
    if (kind == KN::curve_line) {
        const KN::Range r = KN::ask_range(c);
        out->kind = 2;
        KN::evaluate(c, r.start, 0, v);
        KN::evaluate(c, r.end, 0, v + 3);
    } else if (kind == KN::curve_circle) {
        const KN::ConicData k = KN::ask_conic(c);
        out->kind = 3;
        std::copy(k.frame.origin, k.frame.origin + 3, v);
        std::copy(k.frame.z, k.frame.z + 3, v + 3);
        v[6] = k.r1;
    }
    return 0;
}
}  // namespace

int PROCESS_AID__ask_surfdlf_geom_r_feats(bool geometry, tag_t object, std::vector<std::vector<tag_t>>* lists) {
    const ProcAidData& d = proc_aid_set(object);
    lists->clear();
    if (d.type != 0x4 && d.type != 0x40) return PROCESS_AID_ERR_bad_type;  // surface locating features only
    std::vector<tag_t> bodies;
    std::vector<std::vector<tag_t>> faces;
    for (tag_t t : proc_aid_objects_of(proc_aid_part(object), d.links)) {
        TOPO_entity e;
        if (!TOPO_ask_face(t, &e)) continue;
        auto it = std::find(bodies.begin(), bodies.end(), e.body);
        if (it == bodies.end()) {
            bodies.push_back(e.body);
            faces.emplace_back();
            it = bodies.end() - 1;
        }
        faces[it - bodies.begin()].push_back(t);
    }
    if (geometry) {
        *lists = faces;
        return 0;
    }
    for (size_t b = 0; b < bodies.size(); ++b) {
        std::vector<tag_t> features;
        for (tag_t f : faces[b]) proc_aid_add_unique(&features, TOPO_ask_face_feature(f));
        lists->push_back(features);
    }
    return 0;
}

int PROCESS_AID__create_list_and_put_objs(const tag_t* objects, int count, std::vector<tag_t>* out) {
    if (count < 0) return PROCESS_AID_ERR_bad_count;
    out->assign(objects, objects + count);
    return 0;
}

int PROCESS_AID__check_if_jcrv_is_frm_scrv(tag_t curve, tag_t section_curve, bool* result) {
    if (!TAG_ask_pointer_of_tag(curve)) TRX::OM::ThrowDeletedTagError(curve, "curve");
    if (!TAG_ask_pointer_of_tag(section_curve)) TRX::OM::ThrowDeletedTagError(section_curve, "curve");
    *result = curve == section_curve;
    if (*result) return 0;
    for (FEAT_record* f : FEAT_ask_features(proc_aid_part(curve))) {
        if (f->body != curve) continue;
        for (const TRX::FeatureInput& in : f->inputs)
            if (in.kind == TRX::feature_input_curve && in.object == section_curve) *result = true;
    }
    return 0;
}

int PROCESS_AID__is_solid_body_edge(tag_t edge, bool* result) {
    if (!TAG_ask_pointer_of_tag(edge)) TRX::OM::ThrowDeletedTagError(edge, "edge");
    TOPO_entity e;
    *result = TOPO_ask_edge(edge, &e) && FEAT_ask_body_shape(e.body).Kind() == KN::body_solid;
    return 0;
}

int PROCESS_AID__ask_parent_datum_info(tag_t object, bool root, tag_t, tag_t* parent, tag_t* parent_source) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "object");
    const tag_t set = PROCESS_AID_is_set(object) ? object : PROCESS_AID_ask_set_of_object(object, false);
    if (!set) return PROCESS_AID_ERR_no_set;
    tag_t p = proc_aid_parent(set);
    for (int guard = 0; root && p && proc_aid_parent(p) && guard < 10000; ++guard) p = proc_aid_parent(p);
    *parent = p;
    *parent_source = 0;
    if (p) {
        const ProcAidData& d = proc_aid_set(p);
        if (!d.source.empty()) *parent_source = proc_aid_object_of(proc_aid_part(p), d.source.front());
    }
    return 0;
}

int PROCESS_AID__ask_so_parent_face(tag_t object, bool* on_face, tag_t* face) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "object");
    *on_face = false;
    *face = 0;
    return 0;
}

int PROCESS_AID__ask_all_parts_in_assem(std::vector<tag_t>* parts) {
    parts->clear();
    const tag_t root = CONTEXT_ask_root_part();
    if (!root) return 0;
    std::vector<tag_t> todo{root};
    while (!todo.empty()) {
        const tag_t p = todo.back();
        todo.pop_back();
        if (std::find(parts->begin(), parts->end(), p) != parts->end()) continue;
        parts->push_back(p);
        for (tag_t inst = 0; OCC_cycle_instances_of_part(p, 0, &inst), inst != 0;)
            if (const tag_t child = OCC_ask_child_of_instance(inst)) todo.push_back(child);
    }
    return 0;
}

int PROCESS_AID__ask_cpt_parent_curve(tag_t object, bool* on_curve, tag_t* curve) {
    if (object && !TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "object");
    *on_curve = false;
    *curve = 0;
    return 0;
}

int PROCESS_AID__is_edge_hole_r_slot_edge(tag_t edge, int, bool* result) {
    if (!TAG_ask_pointer_of_tag(edge)) TRX::OM::ThrowDeletedTagError(edge, "edge");
    *result = false;
    return 0;
}

int PROCESS_AID_populate_attr_list(tag_t set, std::vector<std::string>* names) {
    const std::vector<tag_t> bodies = PROCESS_AID_ask_bodies(set);
    return WELD_populate_attr_list(static_cast<int>(bodies.size()), bodies.data(), names);
}
