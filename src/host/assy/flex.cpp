// The flexible-part service: the DEFORMABLE_DEFINITION and DEFORMED_FEATURE
// kinds and the own solids of deformed components (see flex.h).
#include "host/assy/flex.h"

#include <algorithm>
#include <map>
#include <memory>

#include "host/assy/assy.h"
#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kFlexDefinitionType = "DEFORMABLE_DEFINITION";
constexpr const char* kFlexDeformedType = "DEFORMED_FEATURE";

// An object of a part kept across save and open: a body, face or edge by
// its persistent reference, any other object by its persistent id.
struct FlexRef {
    bool topo = false;
    TOPO_reference ref;
    uint64_t pid = 0;
};

FlexRef flex_ref_of(tag_t object) {
    FlexRef r;
    if (TOPO_ask_reference(object, &r.ref)) {
        r.topo = true;
        return r;
    }
    if (TRX::OM::Object* o = TAG_ask_pointer_of_tag(object)) r.pid = o->PersistentId();
    return r;
}

tag_t flex_object_of(tag_t part, const FlexRef& r) {
    if (!r.topo) return r.pid ? assy::tag_of_pid(part, r.pid) : 0;
    TOPO_outcome out;
    if (TOPO_resolve_reference(part, r.ref, &out) != 0 || out.tags.empty()) return 0;
    return out.tags.front();
}

void flex_put_ref(PART_STORE::Writer& out, const FlexRef& r) {
    out.PutBool(r.topo);
    if (r.topo)
        TOPO_put_reference(out, r.ref);
    else
        out.PutI64(static_cast<int64_t>(r.pid));
}

FlexRef flex_get_ref(PART_STORE::Reader& in) {
    FlexRef r;
    r.topo = in.GetBool();
    if (r.topo)
        r.ref = TOPO_get_reference(in);
    else
        r.pid = static_cast<uint64_t>(in.GetI64());
    return r;
}

// A count read from a payload: never more entries than bytes are left.
size_t flex_count(PART_STORE::Reader& in, size_t entry_bytes) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / entry_bytes)
        ERROR_raise("flex", __LINE__, PART_ERR_corrupt, "flexible part: bad count %d", n);
    return static_cast<size_t>(n);
}

// --- The definition ---------------------------------------------------------------

struct FlexExpStored {
    int kind = 0;
    uint64_t exp_pid = 0;
    std::string text;
    std::vector<std::string> options;
    std::string second_text, third_text;
    int32_t extra_value = 0;
};

struct FlexDefinitionData : TRX::FeatureData {
    std::vector<uint64_t> features;
    std::vector<FlexExpStored> exps;
    std::vector<FlexRef> references;
    std::vector<std::string> prompts;
    std::string name;
    std::string help_url;
    int32_t flag = 0;
};

const FlexDefinitionData* flex_definition_of(const FEAT_record& f) {
    return f.type == kFlexDefinitionType ? dynamic_cast<const FlexDefinitionData*>(f.data.get()) : nullptr;
}

void flex_definition_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FlexDefinitionData&>(data);
    out.PutI32(static_cast<int32_t>(d.features.size()));
    for (uint64_t p : d.features) out.PutI64(static_cast<int64_t>(p));
    out.PutI32(static_cast<int32_t>(d.exps.size()));
    for (const FlexExpStored& e : d.exps) {
        out.PutI32(e.kind);
        out.PutI64(static_cast<int64_t>(e.exp_pid));
        out.PutString(e.text);
        out.PutI32(static_cast<int32_t>(e.options.size()));
        for (const std::string& o : e.options) out.PutString(o);
        out.PutString(e.second_text);
        out.PutString(e.third_text);
        out.PutI32(e.extra_value);
    }
    out.PutI32(static_cast<int32_t>(d.references.size()));
    for (size_t i = 0; i < d.references.size(); ++i) {
        flex_put_ref(out, d.references[i]);
        out.PutString(i < d.prompts.size() ? d.prompts[i] : std::string());
    }
    out.PutString(d.name);
    out.PutString(d.help_url);
    out.PutI32(d.flag);
}

TRX::FeatureDataPtr flex_definition_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<FlexDefinitionData>();
    d->features.resize(flex_count(in, 8));
    for (uint64_t& p : d->features) p = static_cast<uint64_t>(in.GetI64());
    d->exps.resize(flex_count(in, 24));
    for (FlexExpStored& e : d->exps) {
        e.kind = in.GetI32();
        e.exp_pid = static_cast<uint64_t>(in.GetI64());
        e.text = in.GetString();
        e.options.resize(flex_count(in, 4));
        for (std::string& o : e.options) o = in.GetString();
        e.second_text = in.GetString();
        e.third_text = in.GetString();
        e.extra_value = in.GetI32();
    }
    const size_t n = flex_count(in, 8);
    for (size_t i = 0; i < n; ++i) {
        d->references.push_back(flex_get_ref(in));
        d->prompts.push_back(in.GetString());
    }
    d->name = in.GetString();
    d->help_url = in.GetString();
    d->flag = in.GetI32();
    return d;
}

// --- The deformation ----------------------------------------------------------------

struct FlexValue {
    uint64_t exp_pid = 0;
    std::string text;
    double value = 0;
};

struct FlexDeformedData : TRX::FeatureData {
    std::vector<uint64_t> path;    // the component's instance path from the assembly part
    uint64_t definition_pid = 0;   // in the component's part
    std::vector<std::pair<FlexRef, ASSY_occ_ref>> refs;
    std::vector<FlexValue> values;
};

const FlexDeformedData* flex_deformed_of(const FEAT_record& f) {
    return f.type == kFlexDeformedType ? dynamic_cast<const FlexDeformedData*>(f.data.get()) : nullptr;
}

void flex_deformed_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FlexDeformedData&>(data);
    out.PutI32(static_cast<int32_t>(d.path.size()));
    for (uint64_t p : d.path) out.PutI64(static_cast<int64_t>(p));
    out.PutI64(static_cast<int64_t>(d.definition_pid));
    out.PutI32(static_cast<int32_t>(d.refs.size()));
    for (const auto& r : d.refs) {
        flex_put_ref(out, r.first);
        ASSY_put_occ_ref(out, r.second);
    }
    out.PutI32(static_cast<int32_t>(d.values.size()));
    for (const FlexValue& v : d.values) {
        out.PutI64(static_cast<int64_t>(v.exp_pid));
        out.PutString(v.text);
        out.PutF64(v.value);
    }
}

TRX::FeatureDataPtr flex_deformed_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<FlexDeformedData>();
    d->path.resize(flex_count(in, 8));
    for (uint64_t& p : d->path) p = static_cast<uint64_t>(in.GetI64());
    d->definition_pid = static_cast<uint64_t>(in.GetI64());
    const size_t n = flex_count(in, 12);
    for (size_t i = 0; i < n; ++i) {
        FlexRef a = flex_get_ref(in);
        d->refs.emplace_back(a, ASSY_get_occ_ref(in));
    }
    d->values.resize(flex_count(in, 20));
    for (FlexValue& v : d->values) {
        v.exp_pid = static_cast<uint64_t>(in.GetI64());
        v.text = in.GetString();
        v.value = in.GetF64();
    }
    return d;
}

// Neither kind builds anything of its own: the definition is data, the
// deformation gives the component's bodies their solids when they are asked.
void flex_solve(FEAT_record&) {}
std::string flex_fingerprint(const FEAT_record&) { return "flex"; }

const bool flex_registered = [] {
    FeatureKind k;
    k.data_version = 1;
    k.output = feature_output_assembly;
    k.solve = flex_solve;
    k.fingerprint = flex_fingerprint;
    k.type = kFlexDefinitionType;
    k.write = flex_definition_write;
    k.read = flex_definition_read;
    FEAT_register_kind(k);
    k.type = kFlexDeformedType;
    k.write = flex_deformed_write;
    k.read = flex_deformed_read;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* flex_feature_checked(tag_t tag) {
    FEAT_record* f = CM_ask_object_of_eid(tag);
    if (!f) ERROR_raise("flex", __LINE__, FEAT_ERR_no_object, "Tag %u names no feature", tag);
    return f;
}

uint64_t flex_pid_of(tag_t t) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    return o ? o->PersistentId() : 0;
}

// The part occurrence a deformation names now, 0 when it is gone.
tag_t flex_occ_of(const FEAT_record& f, const FlexDeformedData& d) {
    const tag_t root = ASSY_ask_root_occurrence(f.OwningPart());
    return root ? ASSY_follow_path(root, d.path) : 0;
}

}  // namespace

tag_t FLEX_ask_definition(tag_t part) {
    if (!part) return 0;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (flex_definition_of(*f)) return f->Tag();
    return 0;
}

bool FLEX_is_definition(const FEAT_record* f) { return f && flex_definition_of(*f); }
bool FLEX_is_deformed(const FEAT_record* f) { return f && flex_deformed_of(*f); }

bool FLEX_feature_without_body(const std::vector<tag_t>& features) {
    for (tag_t t : features) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (f && (!f->body || !OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(f->body)))) return true;
    }
    return false;
}

bool FLEX_has_instantiations(tag_t part) {
    if (!part) return false;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (flex_deformed_of(*f)) return true;
    return false;
}

FEAT_record* FLEX_create_definition(tag_t part, const FLEX_definition& def) {
    auto d = std::make_shared<FlexDefinitionData>();
    for (tag_t t : def.features) d->features.push_back(flex_pid_of(t));
    for (const FLEX_exp_entry& e : def.exps) {
        FlexExpStored s;
        s.kind = e.kind;
        s.exp_pid = flex_pid_of(e.exp);
        s.text = e.text;
        s.options = e.options;
        s.second_text = e.second_text;
        s.third_text = e.third_text;
        s.extra_value = e.extra_value;
        d->exps.push_back(std::move(s));
    }
    for (size_t i = 0; i < def.references.size(); ++i) {
        d->references.push_back(flex_ref_of(def.references[i]));
        d->prompts.push_back(i < def.prompts.size() ? def.prompts[i] : std::string());
    }
    d->name = def.name;
    d->help_url = def.help_url;
    d->flag = def.flag;
    return FEAT_create_curve_feature(part, kFlexDefinitionType, d, {}, 0);
}

FLEX_definition FLEX_ask_definition_data(tag_t definition) {
    FEAT_record* f = flex_feature_checked(definition);
    const FlexDefinitionData* d = flex_definition_of(*f);
    if (!d) ERROR_raise("flex", __LINE__, FEAT_ERR_not_a_feature, "Tag %u is no deformable definition", definition);
    const tag_t part = f->OwningPart();
    FLEX_definition out;
    for (uint64_t p : d->features) out.features.push_back(assy::tag_of_pid(part, p));
    for (const FlexExpStored& s : d->exps) {
        FLEX_exp_entry e;
        e.kind = s.kind;
        e.exp = assy::tag_of_pid(part, s.exp_pid);
        e.text = s.text;
        e.options = s.options;
        e.second_text = s.second_text;
        e.third_text = s.third_text;
        e.extra_value = s.extra_value;
        out.exps.push_back(std::move(e));
    }
    for (const FlexRef& r : d->references) out.references.push_back(flex_object_of(part, r));
    out.prompts = d->prompts;
    out.name = d->name;
    out.help_url = d->help_url;
    out.flag = d->flag;
    return out;
}

FEAT_record* FLEX_deform(tag_t definition, const FLEX_deformation& in) {
    FEAT_record* def = flex_feature_checked(definition);
    if (!flex_definition_of(*def))
        ERROR_raise("flex", __LINE__, FEAT_ERR_not_a_feature, "Tag %u is no deformable definition", definition);
    TRX::PartOccurrence* occ = assy::part_occ_of(in.part_occ);
    if (!occ || !occ->instance)
        ERROR_raise("flex", __LINE__, FLEX_ERR_not_flexible, "Tag %u is no component", in.part_occ);
    const tag_t assembly = occ->OwningPart();
    const tag_t piece = def->OwningPart();
    auto d = std::make_shared<FlexDeformedData>();
    d->path = ASSY_ask_path_of_part_occ(in.part_occ);
    d->definition_pid = def->PersistentId();
    for (const auto& r : in.refs) {
        ASSY_occ_ref to;
        if (!ASSY_ref_of_object(assembly, r.second, &to))
            ERROR_raise("flex", __LINE__, FEAT_ERR_bad_input, "Tag %u is not of the assembly", r.second);
        d->refs.emplace_back(flex_ref_of(r.first), to);
    }
    for (const auto& v : in.values) {
        TRX::EXP_expression* e = EXP::of_tag(v.first);
        if (!e || e->OwningPart() != piece)
            ERROR_raise("flex", __LINE__, FEAT_ERR_bad_input, "Tag %u is no expression of the part", v.first);
        FlexValue fv;
        fv.exp_pid = e->PersistentId();
        fv.text = v.second;
        fv.value = EXP::evaluate(piece, v.second);
        if (fv.value <= 0 && !e->features.empty())
            ERROR_raise("flex", __LINE__, FEAT_ERR_bad_size, "the value %s of %s is no size", v.second.c_str(),
                        e->name.c_str());
        d->values.push_back(std::move(fv));
    }
    // A component shows one deformation: a new one takes the old one's place.
    if (tag_t old = FLEX_ask_displayed_deformation(in.part_occ)) {
        int error = 0;
        ui_delete_feature({old}, &error);
        if (error) ERROR_raise("flex", __LINE__, error, "the old deformation cannot be removed");
    }
    FEAT_record* made = FEAT_create_curve_feature(assembly, kFlexDeformedType, d, {}, 0);
    HOST__check_fault("FLEX_deform");
    // Build the deformed solids now, so that a deformation that cannot be
    // made is refused here rather than when it is first measured.
    std::map<tag_t, double> values;
    for (const FlexValue& v : d->values) values[assy::tag_of_pid(piece, v.exp_pid)] = v.value;
    for (tag_t feature_tag : FLEX_ask_definition_data(definition).features)
        if (FEAT_record* f = CM_ask_object_of_eid(feature_tag); f && f->body)
            FEAT_build_body_with_values(f->body, values);
    return made;
}

bool FLEX_ask_component(tag_t part_occ, tag_t* piece, tag_t* assembly, std::string* file) {
    TRX::PartOccurrence* occ = assy::part_occ_of(part_occ);
    if (!occ || !occ->instance) return false;
    *piece = assy::part_of_file(occ->file);
    *assembly = occ->OwningPart();
    *file = occ->file;
    return true;
}

tag_t FLEX_ask_displayed_deformation(tag_t part_occ) {
    TRX::PartOccurrence* occ = assy::part_occ_of(part_occ);
    if (!occ || !occ->instance) return 0;
    const std::vector<uint64_t> path = ASSY_ask_path_of_part_occ(part_occ);
    for (FEAT_record* f : FEAT_ask_features(occ->OwningPart())) {
        const FlexDeformedData* d = flex_deformed_of(*f);
        if (d && d->path == path && FEAT_is_active(*f)) return f->Tag();
    }
    return 0;
}

FLEX_deformed_info FLEX_ask_deformed_info(tag_t deformed) {
    FEAT_record* f = flex_feature_checked(deformed);
    const FlexDeformedData* d = flex_deformed_of(*f);
    if (!d) ERROR_raise("flex", __LINE__, FEAT_ERR_not_a_feature, "Tag %u is no deformed feature", deformed);
    FLEX_deformed_info out;
    out.part_occ = flex_occ_of(*f, *d);
    const tag_t assembly = f->OwningPart();
    TRX::PartOccurrence* occ = assy::part_occ_of(out.part_occ);
    const tag_t piece = occ ? assy::part_of_file(occ->file) : 0;
    const tag_t def = piece ? assy::tag_of_pid(piece, d->definition_pid) : 0;
    const FlexDefinitionData* dd = def ? flex_definition_of(*flex_feature_checked(def)) : nullptr;
    for (const auto& r : d->refs) {
        out.references.push_back(ASSY_object_of_ref(assembly, r.second));
        std::string prompt;
        if (dd)
            for (size_t i = 0; i < dd->references.size(); ++i)
                if (dd->references[i].topo == r.first.topo && dd->references[i].pid == r.first.pid &&
                    dd->references[i].ref.body_pid == r.first.ref.body_pid &&
                    dd->references[i].ref.name == r.first.ref.name && i < dd->prompts.size())
                    prompt = dd->prompts[i];
        out.prompts.push_back(prompt);
    }
    for (const FlexValue& v : d->values) {
        const tag_t e = piece ? assy::tag_of_pid(piece, v.exp_pid) : 0;
        out.exps.push_back(e);
        TRX::EXP_expression* x = EXP::of_tag(e);
        out.exp_names.push_back(x ? x->name : std::string());
    }
    if (dd) out.help_url = dd->help_url;
    return out;
}

bool FLEX__own_solid(tag_t body_occ, KN::Body* out) {
    TRX::EntityOccurrence* e = assy::entity_occ_of(body_occ);
    if (!e || !OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(e->prototype))) return false;
    const tag_t deformed = FLEX_ask_displayed_deformation(e->part_occ);
    FEAT_record* f = deformed ? CM_ask_object_of_eid(deformed) : nullptr;
    const FlexDeformedData* d = f ? flex_deformed_of(*f) : nullptr;
    if (!d) return false;
    const tag_t piece = e->prototype ? TAG_ask_pointer_of_tag(e->prototype)->OwningPart() : 0;
    std::map<tag_t, double> values;
    for (const FlexValue& v : d->values)
        if (tag_t x = assy::tag_of_pid(piece, v.exp_pid)) values[x] = v.value;
    try {
        KN::Body own = FEAT_build_body_with_values(e->prototype, values);
        double t[16];
        OCC_ask_transform_of_occurrence(body_occ, t);
        *out = KN::transformed(own, t).body;
    } catch (const TRX::Error::Exception&) {
        return false;  // the deformation cannot be built now: the prototype stands
    }
    return true;
}
