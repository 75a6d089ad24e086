// Suppression of components, arrangements of assembly parts and instance
// intent.
#include <cstring>
#include <stdexcept>
#include <vector>

#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/fam/fam.h"
#include "host/part/part_index.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"

using TRX::Arrangement;

namespace assy {

tag_t tag_of_pid(tag_t part, uint64_t pid) {
    if (!pid || !part) return 0;
    for (tag_t t : OM_ask_part_objects(part))
        if (TAG_ask_pointer_of_tag(t)->PersistentId() == pid) return t;
    return 0;
}

tag_t* host_tags(const std::vector<tag_t>& v) {
    if (v.empty()) return nullptr;
    auto* a = static_cast<tag_t*>(SM_alloc(v.size() * sizeof(tag_t)));
    std::memcpy(a, v.data(), v.size() * sizeof(tag_t));
    return a;
}

namespace {
const char* const kStateKey = "assembly";
constexpr int kStateVersion = 1;
}  // namespace

InstanceState instance_state(const TRX::Instance& inst) {
    InstanceState st;
    const std::string* bytes = inst.Extra(kStateKey);
    if (!bytes) return st;
    try {
        PART_STORE::Reader in(bytes->data(), bytes->size());
        in.GetI32();  // version
        st.suppressed = in.GetBool();
        st.supp_exp = static_cast<uint64_t>(in.GetI64());
        st.arrangement = in.GetString();
        st.intent.family_file = in.GetString();
        st.intent.family_pid = static_cast<uint64_t>(in.GetI64());
        int n = in.GetI32();
        for (int i = 0; i < n; ++i) {
            st.intent.attribute_names.push_back(in.GetString());
            st.intent.values.push_back(in.GetString());
        }
        st.family_row = in.GetI32();
    } catch (...) {
        // A damaged extra reads as none.
        return InstanceState();
    }
    return st;
}

void set_instance_state(TRX::Instance* inst, const InstanceState& st) {
    PART_STORE::Writer out(inst->OwningPart());
    out.PutI32(kStateVersion);
    out.PutBool(st.suppressed);
    out.PutI64(static_cast<int64_t>(st.supp_exp));
    out.PutString(st.arrangement);
    out.PutString(st.intent.family_file);
    out.PutI64(static_cast<int64_t>(st.intent.family_pid));
    out.PutI32(static_cast<int32_t>(st.intent.attribute_names.size()));
    for (size_t i = 0; i < st.intent.attribute_names.size(); ++i) {
        out.PutString(st.intent.attribute_names[i]);
        out.PutString(i < st.intent.values.size() ? st.intent.values[i] : "");
    }
    out.PutI32(st.family_row);
    note_modify(inst);
    inst->SetExtra(kStateKey, out.Bytes());
}

namespace {
// The host's expression service: a suppression expression is a named
// expression ("name=formula") or a system one (a bare formula) of the
// instance's part; deleting it keeps an expression that others still use.
const ASSY_expression_service_s kExpressions{
    [](tag_t part, const char* text) { return EXP::create(part, text); },
    [](tag_t e) { return EXP::ask_value(e); },
    [](tag_t e) {
        try {
            EXP::remove(e);
        } catch (const TRX::Error::Exception& x) {
            if (x.askCode() != EXP_ERR_in_use) throw;
        }
    }};
const ASSY_expression_service_s* g_expressions = &kExpressions;

tag_t supp_exp_tag(const TRX::Instance& inst, const InstanceState& st) { return tag_of_pid(inst.OwningPart(), st.supp_exp); }
}  // namespace

bool instance_suppressed(const TRX::Instance& inst) {
    InstanceState st = instance_state(inst);
    if (st.suppressed) return true;
    if (!st.supp_exp || !g_expressions) return false;
    tag_t e = supp_exp_tag(inst, st);
    return e && g_expressions->value(e) != 0.0;
}

Arrangement* arrangement_of(tag_t tag) { return OM_cast<Arrangement>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr); }

// A part's arrangements, kept while the part does not change.
std::vector<Arrangement*> arrangements_of(tag_t part) {
    std::vector<Arrangement*> out;
    if (!part) return out;
    for (tag_t t : part_members(state().arrangements, part, Arrangement::ThisClassId()))
        if (Arrangement* a = arrangement_of(t)) out.push_back(a);
    return out;
}

tag_t arrangement_for(tag_t part, tag_t instance) {
    std::vector<Arrangement*> all = arrangements_of(part);
    if (all.empty()) return 0;
    if (TRX::Instance* in = instance_of(instance)) {
        std::string used = instance_state(*in).arrangement;
        if (!used.empty())
            for (Arrangement* a : all)
                if (a->Name() == used) return a->Tag();
    }
    for (Arrangement* a : all)
        if (a->is_active) return a->Tag();
    return 0;
}

const double* position_in(tag_t arrangement, tag_t instance) {
    Arrangement* a = arrangement_of(arrangement);
    if (!a) return nullptr;
    for (const auto& p : a->positions)
        if (p.instance == instance) return p.transform;
    return nullptr;
}

const double* placed_position(const TRX::Instance& inst, tag_t parent_instance) {
    const double* own = position_in(arrangement_for(inst.OwningPart(), parent_instance), inst.Tag());
    return own ? own : inst.transform;
}

void set_placed_position(TRX::Instance* inst, tag_t parent_instance, const double transform[16]) {
    const tag_t a = arrangement_for(inst->OwningPart(), parent_instance);
    if (a && position_in(a, inst->Tag())) {
        CONFG_set_position(a, inst->Tag(), transform);
        return;
    }
    note_modify(inst);
    std::memcpy(inst->transform, transform, sizeof inst->transform);
}

void take_instance_place(tag_t from, tag_t to) {
    TRX::Instance* old = checked_instance(from);
    TRX::Instance* fresh = checked_instance(to);
    if (old->Extra(kStateKey)) set_instance_state(fresh, instance_state(*old));
    for (Arrangement* a : arrangements_of(old->OwningPart()))
        for (auto& p : a->positions)
            if (p.instance == from) {
                note_modify(a);
                p.instance = to;
            }
}

}  // namespace assy

using namespace assy;

void ASSY_register_expression_service(const ASSY_expression_service_s* service) { g_expressions = service; }

namespace {
// --- Storage of arrangements --------------------------------------------------

void write_arrangement(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& a = static_cast<const Arrangement&>(o);
    out.PutI32(1);
    out.PutBool(a.is_default);
    out.PutBool(a.is_active);
    out.PutI32(static_cast<int32_t>(a.positions.size()));
    for (const auto& p : a.positions) {
        out.PutRef(p.instance);
        for (double d : p.transform) out.PutF64(d);
    }
}
std::unique_ptr<TRX::OM::Object> read_arrangement(PART_STORE::Reader& in) {
    std::unique_ptr<Arrangement> a(new Arrangement);
    in.GetI32();
    a->is_default = in.GetBool();
    a->is_active = in.GetBool();
    int n = in.GetI32();
    if (n < 0) throw std::runtime_error("negative count");
    for (int i = 0; i < n; ++i) {
        Arrangement::Position p{};
        p.pid = in.GetRef();
        for (double& d : p.transform) d = in.GetF64();
        a->positions.push_back(p);
    }
    return a;
}
void resolve_arrangement(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& a = static_cast<Arrangement&>(o);
    std::vector<Arrangement::Position> kept;
    for (auto p : a.positions) {
        p.instance = pids.TagOf(p.pid);
        if (p.instance) kept.push_back(p);
    }
    a.positions = kept;
}
const bool arrange_registered = [] {
    PART_STORE::RegisterClass("Arrangement", write_arrangement, read_arrangement, resolve_arrangement);
    return true;
}();

int suppress(int count, const tag_t* instances, int* answers, int* failures, bool on) {
    *failures = 0;
    for (int i = 0; i < count; ++i) {
        TRX::Instance* in = instance_of(instances[i]);
        if (!in) {
            answers[i] = OM_ERR_bad_object;
            ++*failures;
            continue;
        }
        InstanceState st = instance_state(*in);
        if (st.suppressed != on) {
            st.suppressed = on;
            set_instance_state(in, st);
        }
        answers[i] = 0;
    }
    return *failures ? 1 : 0;
}

Arrangement* checked_arrangement(tag_t tag) {
    Arrangement* a = arrangement_of(tag);
    if (!a)
        ERROR_raise("assy", __LINE__, CONFG_ERR_not_arrangement, "Tag %u is not an arrangement", tag);
    return a;
}
}  // namespace

// --- Suppression ----------------------------------------------------------------

int ASSY_suppress_component(int count, const tag_t* instances, int* answers, int* failures) {
    return suppress(count, instances, answers, failures, true);
}
int ASSY_unsuppress_component(int count, const tag_t* instances, int* answers, int* failures) {
    return suppress(count, instances, answers, failures, false);
}

bool OCC_is_instance_suppressed(tag_t instance) { return instance_suppressed(*checked_instance(instance)); }
bool OCC_is_part_occ_suppressed(tag_t part_occ) { return checked_part_occ(part_occ)->suppressed; }
bool OCC_is_parent_part_occ_suppressed(tag_t part_occ) { return checked_part_occ(part_occ)->parent_suppressed; }

int OCC_create_instance_supp_exp(tag_t instance, const char* text, tag_t* expression) {
    TRX::Instance* in = checked_instance(instance);
    if (!g_expressions)
        ERROR_raise("assy", __LINE__, ASSY_ERR_no_expressions, "expressions are not available");
    if (!text || !*text) ERROR_raise("assy", __LINE__, ASSY_ERR_null_argument, "no expression text");
    InstanceState st = instance_state(*in);
    tag_t old = supp_exp_tag(*in, st);
    tag_t e = g_expressions->create(in->OwningPart(), text);  // a bad text raises before anything changed
    if (old) g_expressions->remove(old);
    st.supp_exp = TAG_ask_pointer_of_tag(e)->PersistentId();
    set_instance_state(in, st);
    if (expression) *expression = e;
    return 0;
}

int OCC_delete_instance_supp_exp(tag_t instance) {
    TRX::Instance* in = checked_instance(instance);
    InstanceState st = instance_state(*in);
    if (!st.supp_exp) return 0;
    if (tag_t e = supp_exp_tag(*in, st))
        if (g_expressions) g_expressions->remove(e);
    st.supp_exp = 0;
    set_instance_state(in, st);
    return 0;
}

tag_t OCC_ask_instance_supp_exp(tag_t instance) {
    TRX::Instance* in = checked_instance(instance);
    return supp_exp_tag(*in, instance_state(*in));
}

// --- Arrangements ------------------------------------------------------------------

tag_t OCC_ask_root_of_occ_part(tag_t part) {
    checked_part(part);
    const Tree* tree = tree_of(part);
    return tree ? tree->root : 0;
}

bool CONFG_is_config(tag_t tag) { return arrangement_of(tag) != nullptr; }

tag_t CONFG_ask_configuration(tag_t part_occ) {
    TRX::PartOccurrence* p = checked_part_occ(part_occ);
    tag_t part = part_of_file(p->file);
    return arrangement_for(part, p->instance);
}

int CONFG_change_configuration(tag_t part_occ, tag_t arrangement) {
    TRX::PartOccurrence* p = checked_part_occ(part_occ);
    Arrangement* a = checked_arrangement(arrangement);
    tag_t part = part_of_file(p->file);
    if (a->OwningPart() != part)
        ERROR_raise("assy", __LINE__, CONFG_ERR_wrong_part, "the arrangement is not of the component's part");
    if (TRX::Instance* in = instance_of(p->instance)) {
        InstanceState st = instance_state(*in);
        st.arrangement = a->Name();
        set_instance_state(in, st);
        return 0;
    }
    for (Arrangement* other : arrangements_of(part))
        if (other->is_active != (other == a)) {
            note_modify(other);
            other->is_active = other == a;
        }
    return 0;
}

tag_t CONFG_ask_default_configuration(tag_t part) {
    checked_part(part);
    for (Arrangement* a : arrangements_of(part))
        if (a->is_default) return a->Tag();
    return 0;
}

int CONFG_set_default_configuration(tag_t part, tag_t arrangement) {
    Arrangement* a = checked_arrangement(arrangement);
    for (Arrangement* other : arrangements_of(part))
        if (other->is_default != (other == a)) {
            note_modify(other);
            other->is_default = other == a;
        }
    return 0;
}

char* CONFG_ask_configuration_name(tag_t arrangement) {
    return SM_string_copy(checked_arrangement(arrangement)->Name().c_str());
}

void CONFG_ask_configurations(tag_t part, int* count, tag_t** arrangements) {
    checked_part(part);
    std::vector<tag_t> v;
    for (Arrangement* a : arrangements_of(part)) v.push_back(a->Tag());
    *count = static_cast<int>(v.size());
    *arrangements = host_tags(v);
}

void CONFG_ask_transform_in_configuration(tag_t occ, tag_t arrangement, double transform[16]) {
    sync();
    TRX::PartOccurrence* p = part_occ_of(occ);
    if (!p) {
        TRX::EntityOccurrence* e = entity_occ_of(occ);
        if (!e) TRX::OM::ThrowBadObjectError(occ, "TRX::PartOccurrence");
        p = part_occ_of(e->part_occ);
    }
    Arrangement* a = checked_arrangement(arrangement);
    if (a->OwningPart() != p->OwningPart())
        ERROR_raise("assy", __LINE__, CONFG_ERR_wrong_part, "the arrangement is not of the occurrence's root part");
    // The path from the root down, then each placement on it from the
    // arrangement that places it there: the given one at the root.
    std::vector<TRX::PartOccurrence*> path;
    for (; p && p->instance; p = part_occ_of(p->parent)) path.push_back(p);
    double t[16], step[16];
    identity(t);
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        TRX::PartOccurrence* up = part_occ_of((*it)->parent);
        tag_t placing = up && up->instance ? arrangement_for(PART__loaded_part_named(up->file), up->instance)
                                           : arrangement;
        const TRX::Instance* in = instance_of((*it)->instance);
        if (!in) TRX::OM::ThrowBadObjectError((*it)->instance, "TRX::Instance");
        const double* own = position_in(placing, in->Tag());
        multiply(t, own ? own : in->transform, step);
        std::memcpy(t, step, sizeof t);
    }
    std::memcpy(transform, t, sizeof t);
}

tag_t CONFG_create_configuration(tag_t part, const char* name) {
    checked_part(part);
    if (!name || !*name) ERROR_raise("assy", __LINE__, ASSY_ERR_null_argument, "no arrangement name");
    std::vector<Arrangement*> all = arrangements_of(part);
    for (Arrangement* a : all)
        if (a->Name() == name) ERROR_raise("assy", __LINE__, ASSY_ERR_cset_exists, "arrangement %s exists", name);
    Arrangement* a = OM_create<Arrangement>(part);
    a->SetName(name);
    if (all.empty()) a->is_default = a->is_active = true;
    return a->Tag();
}

void CONFG_set_position(tag_t arrangement, tag_t instance, const double transform[16]) {
    Arrangement* a = checked_arrangement(arrangement);
    TRX::Instance* in = checked_instance(instance);
    if (in->OwningPart() != a->OwningPart())
        ERROR_raise("assy", __LINE__, CONFG_ERR_wrong_part, "the instance is not of the arrangement's part");
    if (!MTX4_is_rigid(transform)) ERROR_raise("assy", __LINE__, ASSY_ERR_bad_placement, "not a rigid placement");
    note_modify(a);
    for (auto& p : a->positions)
        if (p.instance == instance) {
            std::memcpy(p.transform, transform, sizeof p.transform);
            return;
        }
    Arrangement::Position p{};
    p.instance = instance;
    std::memcpy(p.transform, transform, sizeof p.transform);
    a->positions.push_back(p);
}

// --- Instance intent -----------------------------------------------------------------

void ASSY_set_instance_intent(tag_t instance, const ASSY_intent_s& intent) {
    TRX::Instance* in = checked_instance(instance);
    InstanceState st = instance_state(*in);
    ASSY_intent_stored stored;
    if (intent.family) {
        FAM_family(intent.family);
        stored.family_file = FAM_family_file(intent.family);
        stored.family_pid = TAG_ask_pointer_of_tag(intent.family)->PersistentId();
    }
    for (size_t i = 0; i < intent.attributes.size(); ++i) {
        stored.attribute_names.push_back(FAM_attribute(intent.attributes[i])->Name());
        stored.values.push_back(i < intent.values.size() ? intent.values[i] : "");
    }
    st.intent = stored;
    set_instance_state(in, st);
}

ASSY_intent_s ASSY_ask_instance_intent(tag_t instance) {
    TRX::Instance* in = checked_instance(instance);
    InstanceState st = instance_state(*in);
    ASSY_intent_s out;
    out.family = FAM_find_family(st.intent.family_file, st.intent.family_pid);
    TRX::Family* f = out.family ? FAM_family(out.family) : nullptr;
    for (size_t i = 0; i < st.intent.attribute_names.size(); ++i) {
        tag_t attr = 0;
        if (f)
            for (tag_t a : f->attributes)
                if (FAM_is_attribute(a) && TAG_ask_pointer_of_tag(a)->Name() == st.intent.attribute_names[i]) attr = a;
        out.attributes.push_back(attr);
        out.values.push_back(st.intent.values[i]);
    }
    return out;
}

std::vector<int> ASSY_evaluate_instance_intent(tag_t instance, bool apply) {
    TRX::Instance* in = checked_instance(instance);
    InstanceState st = instance_state(*in);
    tag_t family = FAM_find_family(st.intent.family_file, st.intent.family_pid);
    if (!family) ERROR_raise("assy", __LINE__, FAM_ERR_family_gone, "the intent's family is not loaded");
    std::vector<int> rows;
    int rc = FAM_match_rows(family, st.intent.attribute_names, st.intent.values, &rows);
    if (rc) ERROR_raise("assy", __LINE__, rc, "the intent does not fit its family");
    if (apply && rows.size() == 1 && st.family_row != rows[0]) {
        st.family_row = rows[0];
        set_instance_state(in, st);
    }
    return rows;
}

int ASSY_ask_instance_row(tag_t instance) { return instance_state(*checked_instance(instance)).family_row; }

// --- Testing surface ---------------------------------------------------------------------

uint32_t HOST_TEST_create_arrangement(uint32_t part, const char* name) {
    try {
        return CONFG_create_configuration(part, name);
    } catch (...) {
        return 0;
    }
}
bool HOST_TEST_set_arrangement_position(uint32_t arrangement, uint32_t instance, const double transform[16]) {
    try {
        CONFG_set_position(arrangement, instance, transform);
        return true;
    } catch (...) {
        return false;
    }
}
