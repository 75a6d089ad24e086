// The flexible-part service: the DEFORMABLE_DEFINITION and DEFORMED_FEATURE
// kinds and the own solids of deformed components (see flex.h).
#include "host/assy/flex.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "host/assy/assy.h"
#include "host/assy/assy_internal.h"
#include "host/assy/occ_cache.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/units.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/om/om_gone.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_internal.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/testing_kept.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kFlexDefinitionType = "DEFORMABLE_DEFINITION";
constexpr const char* kFlexDeformedType = "DEFORMED_FEATURE";

// --- The definition ---------------------------------------------------------------


struct FlexDefinitionData : TRX::FeatureData {
    std::vector<uint64_t> features;
    std::vector<FLEX_exp_stored> exps;
    std::vector<FLEX_ref> references;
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
    FLEX_put_exps(out, d.exps);
    out.PutI32(static_cast<int32_t>(d.references.size()));
    for (size_t i = 0; i < d.references.size(); ++i) {
        FLEX_put_ref(out, d.references[i]);
        out.PutString(i < d.prompts.size() ? d.prompts[i] : std::string());
    }
    out.PutString(d.name);
    out.PutString(d.help_url);
    out.PutI32(d.flag);
}

TRX::FeatureDataPtr flex_definition_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<FlexDefinitionData>();
    d->features.resize(FLEX_count(in, 8));
    for (uint64_t& p : d->features) p = static_cast<uint64_t>(in.GetI64());
    d->exps = FLEX_get_exps(in);
    const size_t n = FLEX_count(in, 8);
    for (size_t i = 0; i < n; ++i) {
        d->references.push_back(FLEX_get_ref(in));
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
    std::vector<std::pair<FLEX_ref, ASSY_occ_ref>> refs;
    std::vector<FlexValue> values;
    int32_t units = -1;  // the units the values are in (-1: the piece part's)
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
        FLEX_put_ref(out, r.first);
        ASSY_put_occ_ref(out, r.second);
    }
    out.PutI32(static_cast<int32_t>(d.values.size()));
    for (const FlexValue& v : d.values) {
        out.PutI64(static_cast<int64_t>(v.exp_pid));
        out.PutString(v.text);
        out.PutF64(v.value);
    }
    out.PutI32(d.units);
}

TRX::FeatureDataPtr flex_deformed_read(PART_STORE::Reader& in, int version) {
    if (version != 1 && version != 2) return nullptr;
    auto d = std::make_shared<FlexDeformedData>();
    d->path.resize(FLEX_count(in, 8));
    for (uint64_t& p : d->path) p = static_cast<uint64_t>(in.GetI64());
    d->definition_pid = static_cast<uint64_t>(in.GetI64());
    const size_t n = FLEX_count(in, 12);
    for (size_t i = 0; i < n; ++i) {
        FLEX_ref a = FLEX_get_ref(in);
        d->refs.emplace_back(a, ASSY_get_occ_ref(in));
    }
    d->values.resize(FLEX_count(in, 20));
    for (FlexValue& v : d->values) {
        v.exp_pid = static_cast<uint64_t>(in.GetI64());
        v.text = in.GetString();
        v.value = in.GetF64();
    }
    if (version >= 2) d->units = in.GetI32();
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
    k.data_version = 2;  // 2: the units of the values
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


// What a deformation gives the rebuild of one of its component's bodies:
// the values of the piece's expressions (the changed ones and every one
// that depends on them, in the piece's units as they are now), the
// assembly solids that take the places of mapped tool bodies (in the
// piece's coordinates), and the factor from the piece's units to those the
// deformation was made in.
struct FlexInputs {
    std::map<tag_t, double> values;
    std::map<tag_t, KN::Body> bodies;
    double scale = 1.0;
    // What the mapped bodies were made from: each one's body and the kernel
    // id of the assembly solid that was moved into the piece's coordinates.
    std::vector<std::pair<tag_t, uint64_t>> sources;
};

bool flex_is_length(tag_t exp) {
    const TRX::EXP_expression* e = EXP::of_tag(exp);
    if (!e) return false;
    const EXP_unit_s* u = EXP_find_unit(e->unit);
    return e->unit.empty() || (u && std::string(u->measure) == "Length");
}

// Mapped tool bodies are solids of the assembly, which may be deformed
// themselves: the nesting is bounded, so that two components mapped onto
// each other cannot recurse for ever (past the bound the prototypes stand).
int flex_nesting = 0;

FlexInputs flex_inputs(const FEAT_record& deformed, const FlexDeformedData& d, tag_t piece, tag_t part_occ) {
    FlexInputs in;
    const int now = PART_ask_units(piece);
    const int made_in = d.units < 0 ? now : d.units;
    const double to_piece = FLEX_unit_factor(made_in, now);
    in.scale = FLEX_unit_factor(now, made_in);
    std::map<tag_t, double> given;
    for (const FlexValue& v : d.values)
        if (tag_t x = assy::tag_of_pid(piece, v.exp_pid)) given[x] = flex_is_length(x) ? v.value * to_piece : v.value;
    in.values = EXP::values_with(piece, given);
    if (d.refs.empty() || flex_nesting > 4) return in;
    // The component's placement, undone: assembly solids into the piece's
    // coordinates (and units).
    double t[16];
    OCC_ask_transform_of_part_occ(part_occ, t);
    const double k = 1.0 / in.scale;
    double inv[12];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) inv[4 * i + j] = k * t[4 * j + i];
        inv[4 * i + 3] = -k * (t[i] * t[3] + t[4 + i] * t[7] + t[8 + i] * t[11]);
    }
    const tag_t assembly = deformed.OwningPart();
    ++flex_nesting;
    try {
        for (const auto& r : d.refs) {
            const tag_t from = FLEX_object_of_ref(piece, r.first);
            if (!from || !OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(from))) continue;
            const tag_t to = ASSY_object_of_ref(assembly, r.second);
            if (!to) continue;
            const KN::Body solid = ASSY_ask_occurrence_body(to);
            in.sources.emplace_back(from, solid.Id());
            in.bodies[from] = KN::transformed(solid, inv).body;
        }
    } catch (...) {
        --flex_nesting;
        throw;
    }
    --flex_nesting;
    return in;
}

// A body of the piece rebuilt for the deformation, in the piece's
// coordinates and the deformation's units.
KN::Body flex_rebuild(tag_t body, const FlexInputs& in) {
    KN::Body own = FEAT_build_body_with(body, in.values, in.bodies);
    if (in.scale == 1.0) return own;
    const double m[12] = {in.scale, 0, 0, 0, 0, in.scale, 0, 0, 0, 0, in.scale, 0};
    return KN::transformed(own, m).body;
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
    for (const FLEX_exp_entry& e : def.exps) d->exps.push_back(FLEX_store_exp(e));
    for (size_t i = 0; i < def.references.size(); ++i) {
        d->references.push_back(FLEX_ref_of(def.references[i]));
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
    for (const FLEX_exp_stored& s : d->exps) out.exps.push_back(FLEX_load_exp(part, s));
    for (const FLEX_ref& r : d->references) out.references.push_back(FLEX_object_of_ref(part, r));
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
        d->refs.emplace_back(FLEX_ref_of(r.first), to);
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
    d->units = PART_ask_units(piece);
    // The copy of the definition's features: each is offered to the
    // positioning check in history order.
    const std::vector<tag_t> features = FLEX_ask_definition_data(definition).features;
    if (in.check_positioning)
        for (FEAT_record* f : FEAT_ask_features(piece))
            if (std::find(features.begin(), features.end(), f->Tag()) != features.end()) {
                int status = 0;
                in.check_positioning(f->Tag(), &status);
            }
    FEAT_record* made = FEAT_create_curve_feature(assembly, kFlexDeformedType, d, {}, 0);
    HOST__check_fault("FLEX_deform");
    // Build the deformed solids now, so that a deformation that cannot be
    // made is refused here rather than when it is first measured.
    const FlexInputs inputs = flex_inputs(*made, *d, piece, in.part_occ);
    std::vector<tag_t> bodies;
    for (tag_t feature_tag : features)
        if (FEAT_record* f = CM_ask_object_of_eid(feature_tag); f && f->body &&
                                                                std::find(bodies.begin(), bodies.end(), f->body) == bodies.end())
            bodies.push_back(f->body);
    for (tag_t b : bodies) flex_rebuild(b, inputs);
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
    if (dd) out.definition = def;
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

namespace {

// The own solids of deformed components, filed under their body
// occurrences (see occ_cache.h) and keyed by everything their rebuild reads:
// the prototype's kernel body (a change of the piece rebuilds it), the
// values, the units' factor, the mapped solids and the placement.  Asked
// again unchanged, a component answers the same solid (and kernel id); any
// change makes another key, which replaces the occurrence's entry.
OccCache<KN::Body>& flex_solids() {
    static auto& m = *new OccCache<KN::Body>(1);
    return m;
}

std::string flex_solid_key(const KN::Body& prototype, const FlexInputs& in, const double t[16]) {
    std::string key = std::to_string(prototype.Id());
    char buf[48];
    for (const auto& [exp, value] : in.values) {
        std::snprintf(buf, sizeof buf, "|%u=%.17g", static_cast<unsigned>(exp), value);
        key += buf;
    }
    std::snprintf(buf, sizeof buf, "|s%.17g", in.scale);
    key += buf;
    for (const auto& [from, id] : in.sources) key += "|b" + std::to_string(from) + ":" + std::to_string(id);
    for (int i = 0; i < 12; ++i) {
        std::snprintf(buf, sizeof buf, ",%.17g", t[i]);
        key += buf;
    }
    return key;
}

void flex_reset() { flex_solids().clear(); }
const HOST_reset_registration flex_reset_registration{{"deformed solids", HOST_RESET_service, nullptr, flex_reset}};
const bool flex_gone_registered =
    (OM_register_gone_hook("deformed solids", [](const tag_t* t, size_t n) { flex_solids().forget(t, n); }), true);

}  // namespace

int HOST_TEST_deformed_solids_kept() { return static_cast<int>(flex_solids().size()); }

bool FLEX__own_solid(tag_t body_occ, KN::Body* out) {
    TRX::EntityOccurrence* e = assy::entity_occ_of(body_occ);
    if (!e || !OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(e->prototype))) return false;
    const tag_t deformed = FLEX_ask_displayed_deformation(e->part_occ);
    FEAT_record* f = deformed ? CM_ask_object_of_eid(deformed) : nullptr;
    const FlexDeformedData* d = f ? flex_deformed_of(*f) : nullptr;
    if (!d) return false;
    const tag_t piece = TAG_ask_pointer_of_tag(e->prototype)->OwningPart();
    try {
        const FlexInputs in = flex_inputs(*f, *d, piece, e->part_occ);
        double t[16];
        OCC_ask_transform_of_occurrence(body_occ, t);
        const std::string key = flex_solid_key(FEAT_ask_body_shape(e->prototype), in, t);
        *out = flex_solids().get(body_occ, key, [&] { return KN::transformed(flex_rebuild(e->prototype, in), t).body; });
    } catch (const TRX::Error::Exception&) {
        return false;  // the deformation cannot be built now: the prototype stands
    }
    return true;
}

// --- The unit converter ---------------------------------------------------------------

double FLEX_unit_factor(int from, int to) {
    if (from == to) return 1.0;
    return from == 1 ? 25.4 : 1.0 / 25.4;
}

bool FLEX_is_read_only(tag_t part) {
    TRX::Part* p = PART__part_of_tag(part);
    return p && p->read_only;
}

uint64_t FLEX_pid_of(tag_t object) { return flex_pid_of(object); }
tag_t FLEX_object_of_pid(tag_t part, uint64_t pid) { return pid ? assy::tag_of_pid(part, pid) : 0; }

int FLEX_save_part(tag_t part) {
    if (int code = HOST__fault_code("FLEX_save_part")) return code;
    return PART__save(part);
}

int FLEX_convert_units(tag_t part, int units, std::vector<FLEX_unit_warning>* warnings) {
    TRX::Part* p = PART__part_of_tag(part);
    if (!p || (units != 0 && units != 1)) return FLEX_ERR_unit_conversion;
    if (p->units == units) return 0;
    if (int code = HOST__fault_code("FLEX_convert_units")) return code;
    const double factor = FLEX_unit_factor(p->units, units);
    std::vector<FLEX_unit_warning> found;
    try {
        std::vector<tag_t> kept;
        EXP::convert_lengths(part, factor, units == 0 ? "mm" : "in", &kept);
        for (tag_t t : kept) {
            const TRX::EXP_expression* x = EXP::of_tag(t);
            found.push_back({1, static_cast<int32_t>(t),
                             "Expression " + (x ? x->name : std::string()) + " keeps the numbers of its formula",
                             flex_pid_of(t)});
        }
        for (FEAT_record* f : FEAT_ask_features(part)) {
            if (const FEAT_primitive_data* prim = FEAT_ask_primitive(*f)) {
                auto scaled = std::make_shared<FEAT_primitive_data>(*prim);
                for (double& c : scaled->point) c *= factor;
                FEAT_set_feature_data(f, scaled);
            } else if (f->data && !FLEX_is_definition(f) && !dynamic_cast<const FEAT_boolean_data*>(f->data.get())) {
                found.push_back({2, static_cast<int32_t>(f->Tag()), "Feature " + f->AskTypeName() + " keeps its placement",
                                 f->PersistentId()});
            }
        }
        OM_note_modify(p);
        PART__part_of_tag(part)->units = units;
        FEAT_rebuild_part(part);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode() ? e.askCode() : FLEX_ERR_unit_conversion;
    }
    if (warnings) warnings->insert(warnings->end(), found.begin(), found.end());
    return 0;
}

// --- Persistent references and offered expressions ------------------------------------

FLEX_ref FLEX_ref_of(tag_t object) {
    FLEX_ref r;
    if (TOPO_ask_reference(object, &r.ref)) {
        r.topo = true;
        return r;
    }
    if (TRX::OM::Object* o = TAG_ask_pointer_of_tag(object)) r.pid = o->PersistentId();
    return r;
}

tag_t FLEX_object_of_ref(tag_t part, const FLEX_ref& r) {
    if (!r.topo) return r.pid ? assy::tag_of_pid(part, r.pid) : 0;
    // A body is itself, even one a boolean consumed (a tool of the history).
    if (r.ref.kind == KN::entity_body) return assy::tag_of_pid(part, r.ref.body_pid);
    TOPO_outcome out;
    if (TOPO_resolve_reference(part, r.ref, &out) != 0 || out.tags.empty()) return 0;
    return out.tags.front();
}

void FLEX_put_ref(PART_STORE::Writer& out, const FLEX_ref& r) {
    out.PutBool(r.topo);
    if (r.topo)
        TOPO_put_reference(out, r.ref);
    else
        out.PutI64(static_cast<int64_t>(r.pid));
}

FLEX_ref FLEX_get_ref(PART_STORE::Reader& in) {
    FLEX_ref r;
    r.topo = in.GetBool();
    if (r.topo)
        r.ref = TOPO_get_reference(in);
    else
        r.pid = static_cast<uint64_t>(in.GetI64());
    return r;
}

size_t FLEX_count(PART_STORE::Reader& in, size_t entry_bytes) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / entry_bytes)
        ERROR_raise("flex", __LINE__, PART_ERR_corrupt, "flexible part: bad count %d", n);
    return static_cast<size_t>(n);
}

FLEX_exp_stored FLEX_store_exp(const FLEX_exp_entry& e) {
    FLEX_exp_stored s;
    s.kind = e.kind;
    s.exp_pid = FLEX_pid_of(e.exp);
    s.text = e.text;
    s.options = e.options;
    s.second_text = e.second_text;
    s.third_text = e.third_text;
    s.extra_value = e.extra_value;
    return s;
}

FLEX_exp_entry FLEX_load_exp(tag_t part, const FLEX_exp_stored& s) {
    FLEX_exp_entry e;
    e.kind = s.kind;
    e.exp = assy::tag_of_pid(part, s.exp_pid);
    e.text = s.text;
    e.options = s.options;
    e.second_text = s.second_text;
    e.third_text = s.third_text;
    e.extra_value = s.extra_value;
    return e;
}

void FLEX_put_exps(PART_STORE::Writer& out, const std::vector<FLEX_exp_stored>& exps) {
    out.PutI32(static_cast<int32_t>(exps.size()));
    for (const FLEX_exp_stored& e : exps) {
        out.PutI32(e.kind);
        out.PutI64(static_cast<int64_t>(e.exp_pid));
        out.PutString(e.text);
        out.PutI32(static_cast<int32_t>(e.options.size()));
        for (const std::string& o : e.options) out.PutString(o);
        out.PutString(e.second_text);
        out.PutString(e.third_text);
        out.PutI32(e.extra_value);
    }
}

std::vector<FLEX_exp_stored> FLEX_get_exps(PART_STORE::Reader& in) {
    std::vector<FLEX_exp_stored> exps(FLEX_count(in, 24));
    for (FLEX_exp_stored& e : exps) {
        e.kind = in.GetI32();
        e.exp_pid = static_cast<uint64_t>(in.GetI64());
        e.text = in.GetString();
        e.options.resize(FLEX_count(in, 4));
        for (std::string& o : e.options) o = in.GetString();
        e.second_text = in.GetString();
        e.third_text = in.GetString();
        e.extra_value = in.GetI32();
    }
    return exps;
}
