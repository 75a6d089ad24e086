// The user-defined-feature service: the UDF_DEF and UDF_INS kinds, the
// copy of features into the work part and the re-pointing of copies (see
// udf.h).
#include "host/udf/udf.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <stdexcept>

#include "host/assy/flex.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/parser.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/ffedit.h"
#include "host/feat/fset.h"
#include "host/feat/iset.h"
#include "host/feat/parms.h"
#include "host/feat/position.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

namespace {

void udf_put_pids(PART_STORE::Writer& out, const std::vector<uint64_t>& pids) {
    out.PutI32(static_cast<int32_t>(pids.size()));
    for (uint64_t p : pids) out.PutI64(static_cast<int64_t>(p));
}

std::vector<uint64_t> udf_get_pids(PART_STORE::Reader& in) {
    std::vector<uint64_t> out(FLEX_count(in, 8));
    for (uint64_t& p : out) p = static_cast<uint64_t>(in.GetI64());
    return out;
}

}  // namespace

namespace TRX {

struct UDFS_def_parms : FeatureData {
    std::vector<uint64_t> features;
    std::vector<FLEX_exp_stored> exps;
    std::vector<FLEX_ref> references;
    std::vector<std::string> texts;
    std::vector<int32_t> flags;
    std::string name;
    int32_t flag = 0;
};

struct UDFS_ins_parms : FeatureData {
    std::string definition_part;  // the file of the definition's part
    uint64_t definition_pid = 0;
    std::vector<uint64_t> features;
    std::vector<FLEX_ref> references;
    std::vector<int32_t> flags;
    std::vector<std::pair<uint64_t, uint64_t>> exps;  // offered (definition's part) -> copy
    std::string text;
};

}  // namespace TRX

namespace {

using TRX::UDFS_def_parms;
using TRX::UDFS_ins_parms;

const UDFS_def_parms* udf_def_of(const FEAT_record& f) {
    return f.type == UDFS_def_type ? dynamic_cast<const UDFS_def_parms*>(f.data.get()) : nullptr;
}
const UDFS_ins_parms* udf_ins_of(const FEAT_record& f) {
    return f.type == UDFS_ins_type ? dynamic_cast<const UDFS_ins_parms*>(f.data.get()) : nullptr;
}

void udf_def_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const UDFS_def_parms&>(data);
    udf_put_pids(out, d.features);
    FLEX_put_exps(out, d.exps);
    out.PutI32(static_cast<int32_t>(d.references.size()));
    for (size_t i = 0; i < d.references.size(); ++i) {
        FLEX_put_ref(out, d.references[i]);
        out.PutString(d.texts[i]);
        out.PutI32(d.flags[i]);
    }
    out.PutString(d.name);
    out.PutI32(d.flag);
}

TRX::FeatureDataPtr udf_def_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<UDFS_def_parms>();
    d->features = udf_get_pids(in);
    d->exps = FLEX_get_exps(in);
    const size_t n = FLEX_count(in, 9);
    for (size_t i = 0; i < n; ++i) {
        d->references.push_back(FLEX_get_ref(in));
        d->texts.push_back(in.GetString());
        d->flags.push_back(in.GetI32());
    }
    d->name = in.GetString();
    d->flag = in.GetI32();
    return d;
}

void udf_ins_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const UDFS_ins_parms&>(data);
    out.PutString(d.definition_part);
    out.PutI64(static_cast<int64_t>(d.definition_pid));
    udf_put_pids(out, d.features);
    out.PutI32(static_cast<int32_t>(d.references.size()));
    for (size_t i = 0; i < d.references.size(); ++i) {
        FLEX_put_ref(out, d.references[i]);
        out.PutI32(d.flags[i]);
    }
    out.PutI32(static_cast<int32_t>(d.exps.size()));
    for (const auto& e : d.exps) {
        out.PutI64(static_cast<int64_t>(e.first));
        out.PutI64(static_cast<int64_t>(e.second));
    }
    out.PutString(d.text);
}

TRX::FeatureDataPtr udf_ins_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<UDFS_ins_parms>();
    d->definition_part = in.GetString();
    d->definition_pid = static_cast<uint64_t>(in.GetI64());
    d->features = udf_get_pids(in);
    const size_t n = FLEX_count(in, 5);
    for (size_t i = 0; i < n; ++i) {
        d->references.push_back(FLEX_get_ref(in));
        d->flags.push_back(in.GetI32());
    }
    d->exps.resize(FLEX_count(in, 16));
    for (auto& e : d->exps) {
        e.first = static_cast<uint64_t>(in.GetI64());
        e.second = static_cast<uint64_t>(in.GetI64());
    }
    d->text = in.GetString();
    return d;
}

// Neither kind builds anything: both are data.
void udf_solve(FEAT_record&) {}
std::string udf_fingerprint(const FEAT_record&) { return "udf"; }

const bool udf_registered = [] {
    FeatureKind k;
    k.data_version = 1;
    k.output = feature_output_assembly;
    k.solve = udf_solve;
    k.fingerprint = udf_fingerprint;
    k.type = UDFS_def_type;
    k.write = udf_def_write;
    k.read = udf_def_read;
    FEAT_register_kind(k);
    k.type = UDFS_ins_type;
    k.write = udf_ins_write;
    k.read = udf_ins_read;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* udf_feature_checked(tag_t tag) {
    FEAT_record* f = CM_ask_object_of_eid(tag);
    if (!f) ERROR_raise("udf", __LINE__, FEAT_ERR_no_object, "Tag %u names no feature", tag);
    return f;
}

std::shared_ptr<UDFS_def_parms> udf_def_data(const UDFS_definition& def, const std::string& name) {
    auto d = std::make_shared<UDFS_def_parms>();
    for (tag_t t : def.features) d->features.push_back(FLEX_pid_of(t));
    for (const UDFS_exp_t& e : def.exps) d->exps.push_back(FLEX_store_exp(e));
    for (size_t i = 0; i < def.references.size(); ++i) {
        d->references.push_back(FLEX_ref_of(def.references[i]));
        d->texts.push_back(i < def.texts.size() ? def.texts[i] : std::string());
        d->flags.push_back(i < def.flags.size() ? def.flags[i] : 0);
    }
    d->name = name;
    d->flag = def.flag;
    return d;
}

std::string udf_part_file(tag_t part) {
    char* name = PART_ask_filename_of_part(part);
    std::string out = name ? name : "";
    SM_free(name);
    return out;
}

std::shared_ptr<UDFS_ins_parms> udf_ins_data(const UDFS_instance& ins) {
    auto d = std::make_shared<UDFS_ins_parms>();
    if (FEAT_record* def = CM_ask_object_of_eid(ins.definition)) {
        d->definition_part = udf_part_file(def->OwningPart());
        d->definition_pid = def->PersistentId();
    }
    for (tag_t t : ins.features) d->features.push_back(FLEX_pid_of(t));
    for (size_t i = 0; i < ins.references.size(); ++i) {
        d->references.push_back(FLEX_ref_of(ins.references[i]));
        d->flags.push_back(i < ins.flags.size() ? ins.flags[i] : 0);
    }
    for (const auto& e : ins.exps) d->exps.emplace_back(FLEX_pid_of(e.first), FLEX_pid_of(e.second));
    d->text = ins.text;
    return d;
}

tag_t udf_definition_of(const UDFS_ins_parms& d) {
    const tag_t part = PART_ask_part_of_filename(d.definition_part.c_str());
    return part ? FLEX_object_of_pid(part, d.definition_pid) : 0;
}

// The text of a formula with every name of `names` replaced.
std::string udf_rewrite(const std::string& formula, const std::map<std::string, std::string>& names) {
    std::string out;
    size_t i = 0;
    while (i < formula.size()) {
        const unsigned char c = static_cast<unsigned char>(formula[i]);
        if (std::isalpha(c) || c == '_') {
            size_t j = i;
            while (j < formula.size() &&
                   (std::isalnum(static_cast<unsigned char>(formula[j])) || formula[j] == '_'))
                ++j;
            const std::string word = formula.substr(i, j - i);
            auto it = names.find(word);
            out += it == names.end() ? word : it->second;
            i = j;
        } else if (std::isdigit(c) || c == '.') {
            // A number, with its exponent: never a name.
            size_t j = i;
            while (j < formula.size() && (std::isdigit(static_cast<unsigned char>(formula[j])) || formula[j] == '.'))
                ++j;
            if (j < formula.size() && (formula[j] == 'e' || formula[j] == 'E')) {
                size_t k = j + 1;
                if (k < formula.size() && (formula[k] == '+' || formula[k] == '-')) ++k;
                if (k < formula.size() && std::isdigit(static_cast<unsigned char>(formula[k]))) {
                    j = k;
                    while (j < formula.size() && std::isdigit(static_cast<unsigned char>(formula[j]))) ++j;
                }
            }
            out += formula.substr(i, j - i);
            i = j;
        } else {
            out += formula[i++];
        }
    }
    return out;
}

// Copies an expression of the definition's part (what its formula names
// first) into the work part as a new system expression.
tag_t udf_copy_exp(tag_t source_part, tag_t work, tag_t exp, UDFS_copy_t& copy, int depth) {
    auto done = copy.exps.find(exp);
    if (done != copy.exps.end()) return done->second;
    TRX::EXP_expression& e = EXP::checked(exp);
    if (depth > 256) ERROR_raise("udf", __LINE__, EXP_ERR_cycle, "expression %s depends on itself", e.name.c_str());
    auto given = copy.values.find(exp);
    const std::string formula = given != copy.values.end() ? given->second : e.formula;
    std::map<std::string, std::string> names;
    std::shared_ptr<const EXP::Formula> parsed = EXP::parse(formula);
    for (const std::string& n : parsed->names)
        if (const tag_t x = EXP::find(source_part, n); x && x != exp)
            names[n] = EXP::checked(udf_copy_exp(source_part, work, x, copy, depth + 1)).name;
    const tag_t made = EXP::create_system(work, udf_rewrite(formula, names), e.unit);
    copy.exps[exp] = made;
    return made;
}

// An input of a copy: the object through the map, a face or edge by its
// mapped object, else on the mapped body by the same name.
TRX::FeatureInput udf_map_input(const TRX::FeatureInput& in, const std::map<tag_t, tag_t>& map) {
    if (in.kind == TRX::feature_input_face || in.kind == TRX::feature_input_edge) {
        const tag_t old = FEAT_object_of_input(in);
        auto it = old ? map.find(old) : map.end();
        if (it != map.end() && it->second) return FEAT_input_of_object(it->second);
    }
    TRX::FeatureInput out = in;
    auto it = map.find(in.object);
    if (it != map.end() && it->second) out.object = it->second;
    out.object_pid = 0;
    return out;
}

}  // namespace

int UDFS_enter_function() { return 0; }

bool UDFS_is_definition(const FEAT_record* f) { return f && udf_def_of(*f); }
bool UDFS_is_instance(const FEAT_record* f) { return f && udf_ins_of(*f); }

FEAT_record* UDFS_create_def(tag_t part, const UDFS_definition& def) {
    return FEAT_create_curve_feature(part, UDFS_def_type, udf_def_data(def, def.name), {}, 0);
}

int UDFS_redefine_def(FEAT_record* f, const UDFS_definition& def) {
    const UDFS_def_parms* old = f ? udf_def_of(*f) : nullptr;
    if (!old) ERROR_raise("udf", __LINE__, FEAT_ERR_not_a_feature, "not a user-defined feature definition");
    FEAT_set_feature_data(f, udf_def_data(def, old->name));
    return 0;
}

UDFS_definition UDFS_ask_definition(tag_t udf) {
    FEAT_record* f = udf_feature_checked(udf);
    if (const UDFS_ins_parms* ins = udf_ins_of(*f)) {
        const tag_t def = udf_definition_of(*ins);
        if (!def) ERROR_raise("udf", __LINE__, FEAT_ERR_no_object, "the definition of instance %u is not loaded", udf);
        f = udf_feature_checked(def);
    }
    const UDFS_def_parms* d = udf_def_of(*f);
    if (!d) ERROR_raise("udf", __LINE__, FEAT_ERR_not_a_feature, "Tag %u is no user-defined feature", udf);
    const tag_t part = f->OwningPart();
    UDFS_definition out;
    for (uint64_t p : d->features) out.features.push_back(FLEX_object_of_pid(part, p));
    for (const FLEX_exp_stored& s : d->exps) out.exps.push_back(FLEX_load_exp(part, s));
    for (const FLEX_ref& r : d->references) out.references.push_back(FLEX_object_of_ref(part, r));
    out.texts = d->texts;
    out.flags.assign(d->flags.begin(), d->flags.end());
    out.name = d->name;
    out.flag = d->flag;
    return out;
}

std::vector<tag_t> UDFS_ask_udf_features(tag_t udf) {
    FEAT_record* f = udf_feature_checked(udf);
    if (const UDFS_ins_parms* ins = udf_ins_of(*f)) {
        std::vector<tag_t> out;
        for (uint64_t p : ins->features)
            if (tag_t t = FLEX_object_of_pid(f->OwningPart(), p)) out.push_back(t);
        return out;
    }
    return UDFS_ask_definition(udf).features;
}

FEAT_record* UDFS_create_inst_feature(tag_t part, const UDFS_instance& ins) {
    return FEAT_create_curve_feature(part, UDFS_ins_type, udf_ins_data(ins), {}, 0);
}

UDFS_instance UDFS_ask_instance(tag_t instance) {
    FEAT_record* f = udf_feature_checked(instance);
    const UDFS_ins_parms* d = udf_ins_of(*f);
    if (!d) ERROR_raise("udf", __LINE__, UDFS_ERR_not_instance, "Tag %u is no user-defined feature instance", instance);
    const tag_t part = f->OwningPart();
    UDFS_instance out;
    out.definition = udf_definition_of(*d);
    for (uint64_t p : d->features) out.features.push_back(FLEX_object_of_pid(part, p));
    for (const FLEX_ref& r : d->references) out.references.push_back(FLEX_object_of_ref(part, r));
    out.flags.assign(d->flags.begin(), d->flags.end());
    const tag_t def_part = PART_ask_part_of_filename(d->definition_part.c_str());
    for (const auto& e : d->exps)
        out.exps.emplace_back(def_part ? FLEX_object_of_pid(def_part, e.first) : 0, FLEX_object_of_pid(part, e.second));
    out.text = d->text;
    return out;
}

void UDFS_set_instance(FEAT_record* f, const UDFS_instance& ins) {
    if (!f || !udf_ins_of(*f)) ERROR_raise("udf", __LINE__, UDFS_ERR_not_instance, "not a user-defined feature instance");
    FEAT_set_feature_data(f, udf_ins_data(ins));
}

int UDFS_explode_udf(FEAT_record* f) {
    if (!f || !udf_ins_of(*f)) return UDFS_ERR_not_instance;
    int error = 0;
    ui_delete_feature({f->Tag()}, &error);
    return error;
}

std::vector<tag_t> FEATURE_MAPPING_get_mapset(const std::vector<tag_t>& features) {
    std::set<tag_t> own;  // the bodies the features make
    for (tag_t t : features)
        if (FEAT_record* f = CM_ask_object_of_eid(t); f && f->sign == 0 && f->body) own.insert(f->body);
    std::vector<tag_t> out;
    auto add = [&](tag_t object) {
        if (object && std::find(out.begin(), out.end(), object) == out.end()) out.push_back(object);
    };
    for (tag_t t : features) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (!f) continue;
        for (const TRX::FeatureInput& in : f->inputs) {
            if (in.kind != TRX::feature_input_face && in.kind != TRX::feature_input_edge) continue;
            if (own.count(in.object)) continue;
            add(FEAT_object_of_input(in));
        }
    }
    return out;
}

namespace {

// The object standing for `object` in the copy: the mapped one, else the
// object itself.
tag_t udf_mapped(const std::map<tag_t, tag_t>& map, tag_t object) {
    auto it = map.find(object);
    return it != map.end() && it->second ? it->second : object;
}

// The body a copy of `f` changes or combines with: its mapped target, else
// the body a mapped face or edge of the feature on that body lies on, else
// the target itself when it is a body of the work part (kept).
tag_t udf_copy_target(const FEAT_record& f, tag_t work, UDFS_copy_t& copy) {
    auto target = copy.map.find(f.body);
    if (target == copy.map.end() || !target->second) {
        for (const TRX::FeatureInput& in : f.inputs) {
            if (in.object != f.body) continue;
            const TRX::FeatureInput mapped = udf_map_input(in, copy.map);
            if (mapped.object != in.object) {
                copy.map[f.body] = mapped.object;
                break;
            }
        }
        target = copy.map.find(f.body);
    }
    if (target != copy.map.end() && target->second) return target->second;
    const TRX::OM::Object* body = TAG_ask_pointer_of_tag(f.body);
    if (body && body->OwningPart() == work) return f.body;
    ERROR_raise("udf", __LINE__, UDFS_ERR_bad_reference, "no object stands for the target of %s", f.type.c_str());
}

// `name` with each whole name part `from` (a feature's prefix and its
// colon) made `to`.
std::string udf_replace_prefix(std::string name, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = name.find(from, at)) != std::string::npos;) {
        if (at != 0 && name[at - 1] != ':') {
            ++at;
            continue;
        }
        name.replace(at, from.size(), to);
        at += to.size();
    }
    return name;
}

// A copy of a curve kind's output object (its own tag and persistent id),
// which the copy's solve gives its geometry.
tag_t udf_copy_output(tag_t output, tag_t work) {
    const TRX::OM::Object* o = output ? TAG_ask_pointer_of_tag(output) : nullptr;
    if (!o) return 0;
    std::unique_ptr<TRX::OM::Object> twin = o->Clone();
    TRX::OM::SetPersistentId(*twin, 0);
    TRX::OM::SetVersions(*twin, 0, 0);
    return OM_add_object(std::move(twin), work);
}

// Makes the copy of one feature; its sizes are expression names.
FEAT_record* udf_copy_one(const FEAT_record& f, const FeatureKind& kind, tag_t work,
                          const std::vector<TRX::UString>& sizes, const std::vector<TRX::FeatureInput>& inputs,
                          UDFS_copy_t& copy) {
    FEAT_record* made = nullptr;
    int rc = 0;
    switch (kind.output) {
        case feature_output_tool:
            if (f.sign == 0)
                rc = FEAT_create_signed_feature(f.type.c_str(), 0, f.data, sizes, inputs, &made);
            else
                rc = FEAT_create_tool_feature(f.type.c_str(), f.sign, udf_copy_target(f, work, copy), f.data, sizes,
                                              inputs, &made);
            break;
        case feature_output_modify:
            rc = FEAT_create_tool_feature(f.type.c_str(), f.sign >= 1 && f.sign <= 3 ? f.sign : 1,
                                          udf_copy_target(f, work, copy), f.data, sizes, inputs, &made);
            break;
        case feature_output_combine: {
            const tag_t target = udf_copy_target(f, work, copy);
            std::vector<tag_t> tools;
            bool keep = false;
            for (const TRX::FeatureInput& in : inputs) {
                if (in.kind != TRX::feature_input_tool_body && in.kind != TRX::feature_input_kept_body) continue;
                keep = keep || in.kind == TRX::feature_input_kept_body;
                tools.push_back(in.object);
            }
            for (const TRX::FeatureInput& in : f.inputs)
                if (in.kind == TRX::feature_input_tool_body && udf_mapped(copy.map, in.object) == in.object)
                    ERROR_raise("udf", __LINE__, UDFS_ERR_bad_reference, "no object stands for tool %u of %s",
                                in.object, f.type.c_str());
            rc = f.type == FEAT_sew_type ? FEAT_create_sew(target, tools, &made)
                                         : FEAT_create_boolean(f.sign, target, tools, &made, keep, f.data);
            break;
        }
        default: {
            std::vector<tag_t> exps;
            for (const TRX::UString& s : sizes) exps.push_back(EXP::find(work, s.ToUtf8()));
            made = FEAT_create_curve_feature(work, f.type.c_str(), f.data, inputs, udf_copy_output(f.body, work),
                                             exps);
            break;
        }
    }
    if (rc != 0) ERROR_raise("udf", __LINE__, rc, "the copy of a %s failed", f.type.c_str());
    return made;
}

}  // namespace

bool UDFS_frec_is_a_group(const FEAT_record& f) { return udf_def_of(f) || udf_ins_of(f); }

bool UDF_frec_is_a_udf_component(const FEAT_record& f) {
    const uint64_t pid = f.PersistentId();
    for (const FEAT_record* g : FEAT_ask_features(f.OwningPart()))
        if (const UDFS_ins_parms* ins = udf_ins_of(*g))
            if (std::find(ins->features.begin(), ins->features.end(), pid) != ins->features.end()) return true;
    return false;
}

bool FMA_can_be_copied(const FEAT_record& f) {
    const FeatureKind* k = FEAT_find_kind(f.type);
    if (!k || !f.unread_data.empty() || k->resolve || k->source_parts) return false;
    for (const char* refused : {BREP_feature_type, "SKETCH", "SKETCH_EXTRACT", UDFS_def_type, UDFS_ins_type,
                                ISET_instance_type})
        if (f.type == refused) return false;
    switch (k->output) {
        case feature_output_tool:
        case feature_output_modify:
        case feature_output_curve:
            return true;
        case feature_output_combine:
            return f.type == "BOOLEAN" || f.type == FEAT_sew_type;
        case feature_output_assembly:
            return f.type == FSET_feature_type;
        default:
            return false;
    }
}

int FREC_copy_features(const std::vector<tag_t>& features, UDFS_copy_t* copy) {
    const tag_t work = CONTEXT_ask_work_part();
    if (!work) ERROR_raise("udf", __LINE__, EXP_ERR_no_part, "no work part");
    std::vector<FEAT_record*> records;
    for (tag_t t : features) records.push_back(udf_feature_checked(t));
    if (!copy->keep_order) {
        std::sort(records.begin(), records.end(),
                  [](const FEAT_record* a, const FEAT_record* b) { return a->time_stamp < b->time_stamp; });
        records.erase(std::unique(records.begin(), records.end()), records.end());
    }
    std::vector<std::pair<std::string, std::string>> prefixes;  // name prefix of an original -> of its copy
    for (FEAT_record* f : records) {
        if (copy->check && copy->check(f->Tag()) != 0) return -3;
        const FeatureKind* kind = FEAT_find_kind(f->type);
        if (!kind || !FMA_can_be_copied(*f))
            ERROR_raise("udf", __LINE__, UDFS_ERR_cannot_copy, "a feature of type %s cannot be copied", f->type.c_str());
        const tag_t source = f->OwningPart();
        std::vector<TRX::UString> sizes;
        for (tag_t s : f->sizes) {
            const tag_t e = copy->share_exps ? EXP::create_system(work, EXP::checked(s).name)
                                             : udf_copy_exp(source, work, s, *copy, 0);
            if (copy->share_exps) copy->exps[s] = e;
            sizes.push_back(TRX::UString::FromUtf8(EXP::checked(e).name.c_str()));
        }
        std::vector<TRX::FeatureInput> inputs;
        for (const TRX::FeatureInput& in : f->inputs) {
            TRX::FeatureInput out = udf_map_input(in, copy->map);
            // A face or edge an earlier copy's original made is the copy's
            // entity of the same label.
            if (out.object != in.object && !out.entity.empty() && out.entity == in.entity)
                for (const auto& p : prefixes) out.entity = udf_replace_prefix(out.entity, p.first, p.second);
            inputs.push_back(std::move(out));
        }
        FEAT_record* made = udf_copy_one(*f, *kind, work, sizes, inputs, *copy);
        prefixes.emplace_back(FEAT_name_prefix(*f) + ":", FEAT_name_prefix(*made) + ":");
        // Later copies follow this one: its body (a body of its own), its
        // output object, the feature itself.
        copy->map[f->Tag()] = made->Tag();
        if ((kind->output == feature_output_tool && f->sign == 0) || kind->output == feature_output_curve)
            if (f->body && made->body) copy->map[f->body] = made->body;
        copy->copies.push_back(made->Tag());
        if (copy->position) {
            int status = -2;
            copy->position(made->Tag(), &status);
            if (status == -3) return -3;
        }
    }
    return 0;
}

void UDFS_replace_parents(FEAT_record* instance, const std::map<tag_t, tag_t>& map) {
    UDFS_instance ins = UDFS_ask_instance(instance->Tag());
    for (tag_t t : ins.features) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (!f) continue;
        if (f->sign != 0) {
            auto it = map.find(f->body);
            if (it != map.end() && it->second && it->second != f->body) {
                OM_note_modify(f);
                f->body = it->second;
                UPDATE_log_object_to_update(f);
            }
        }
        std::vector<TRX::FeatureInput> inputs;
        for (const TRX::FeatureInput& in : f->inputs) inputs.push_back(udf_map_input(in, map));
        FEAT_set_inputs(f, inputs);
    }
    for (tag_t& r : ins.references) {
        auto it = map.find(r);
        if (it != map.end() && it->second) r = it->second;
    }
    UDFS_set_instance(instance, ins);
}

namespace {

void udf_traverse(tag_t object, CM_traverse_fn first, CM_traverse_fn second, void* data, std::set<tag_t>& seen,
                  bool* stop) {
    if (*stop || !object || !seen.insert(object).second) return;
    CM_traverse_data_s visit{object, data};
    if (first(&visit) || (second && second(&visit))) {
        *stop = true;
        return;
    }
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return;
    if (FEAT_record* f = CM_ask_object_of_eid(object)) {
        std::vector<PARMS_entry> entries;
        FMI_invoke_ask_exps(*f, &entries);
        for (const PARMS_entry& e : entries) udf_traverse(e.slot.exp, first, second, data, seen, stop);
        for (tag_t c : FEAT_ask_constraints(*f)) udf_traverse(c, first, second, data, seen, stop);
    } else if (auto* c = OM_cast<TRX::FEATURE_CONSTRAINT>(o)) {
        udf_traverse(c->parms, first, second, data, seen, stop);
    } else if (auto* d = OM_cast<TRX::DIM_CONSTRAINT_PARMS>(o)) {
        udf_traverse(d->expression, first, second, data, seen, stop);
    } else if (auto* x = OM_cast<TRX::EXP_expression>(o)) {
        std::shared_ptr<const EXP::Formula> parsed = x->parsed ? x->parsed : EXP::parse(x->formula);
        for (const std::string& n : parsed->names)
            udf_traverse(EXP::find(x->OwningPart(), n), first, second, data, seen, stop);
    }
}

}  // namespace

void CM_traverse_object(tag_t object, CM_traverse_fn first, CM_traverse_fn second, void* data) {
    std::set<tag_t> seen;
    bool stop = false;
    udf_traverse(object, first, second, data, seen, &stop);
}
